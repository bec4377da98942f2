#include "support/fleet.hpp"

#include "shell/regatta_files.hpp"

namespace kx::test {

bool SaveFleet(Program& p, const std::vector<FleetBoat>& boats) {
  auto& m = p.model;
  m.LoadAllClasses = true;
  if (!LoadEntriesFile(p).Notice.Empty()) return false;
  for (const FleetBoat& b : boats) {
    Entry& e = m.Entries[++m.EntryCount];
    e.RacerName = b.name;
    e.EntryClass = b.cls;
    e.SailNumber = "US " + b.name;
    e.HandicapText = b.handicap;
    for (size_t r = 0; r < b.finishes.size(); ++r)
      e.FinishEntry[static_cast<int>(r) + 1] = b.finishes[r];
    for (const auto& [race, number] : b.race_handicaps) e.RaceHandicap[race] = number;
  }
  return SaveEntriesFile(p).Written;
}

}  // namespace kx::test
