#pragma once
// Boats for the scoring menu tests, in a shorter table than support/regatta_fixture.hpp's, which
// writes them.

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

// Adds the boats after what the regatta's entries file holds (AddEntries); false when the program
// refused to load or save it.
bool SaveFleet(Program& p, const std::vector<FleetBoat>& boats);

}  // namespace kx::test
