// Placeholders until the printouts are written; the engine already calls them in order.
#include "scoring/printouts.hpp"

namespace kx {

void PrintRaceResults(Program&, ScoringRunState&) {}
void PrintStandings(Program&, ScoringRunState&) {}

}  // namespace kx
