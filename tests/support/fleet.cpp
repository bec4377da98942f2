/*
 * Turns the short boat table into full regatta entries and adds them through AddEntries; a
 * std::runtime_error from there becomes a false return, while other exceptions pass on to the
 * test.
 */
#include "support/fleet.hpp"

#include <stdexcept>

#include "support/regatta_fixture.hpp"

namespace kx::test {

bool SaveFleet(Program& p, const std::vector<FleetBoat>& boats) {
  std::vector<RegattaEntry> entries;
  for (const FleetBoat& b : boats) {
    entries.push_back({.racer = b.name,
                       .cls = b.cls,
                       .sail = "US " + b.name,
                       .handicap = b.handicap,
                       .finishes = b.finishes,
                       .race_handicaps = b.race_handicaps});
  }
  try {
    AddEntries(p, entries);
  } catch (const std::runtime_error&) {
    return false;
  }
  return true;
}

}  // namespace kx::test
