#pragma once
// Boats for the scoring tests, registered as the registration grid would leave them and written
// to the entries file by the program's own writer.

#include <string>
#include <utility>
#include <vector>

#include "shell/program.hpp"

namespace kx::test {

struct FleetBoat {
  int cls;
  std::string name;                   // racer name; the sail number is "US " + name
  std::string handicap;               // as typed in the registration grid
  std::vector<std::string> finishes;  // per race, as typed
  std::vector<std::pair<int, std::string>> race_handicaps = {};
};

// Loads the regatta's entries file with every class, adds the boats after what it holds and
// saves it; false when the save was refused.
bool SaveFleet(Program& p, const std::vector<FleetBoat>& boats);

}  // namespace kx::test
