#pragma once
// Series standings: throw-outs, totals, the order by total and the count-back tie-break.

#include "scoring/scoring_state.hpp"

namespace kx {

// Each entry's Choices.ThrowOutCount worst results become 0; among equal worst results the
// earliest race goes. A "DND" result is never discarded.
void DiscardThrowOuts(Program& p, ScoringRunState& s);

// SeriesTotal := the sum of the race points of races 1..RacesToScore, in race order. The same
// sum is kept in CountedTotal, which the tie-break leaves alone.
void ComputeSeriesTotals(Program& p, ScoringRunState& s);

// Orders the entries by SeriesTotal, low first, then clears the screen.
void SortStandings(Program& p, ScoringRunState& s);

// Count-back: within each run of equal totals, the entry with more first places (pass 1), then
// more second places (pass 2), and so on, gets a slightly lower SeriesTotal, and the standings
// are sorted again after each pass. Stops after a pass that met no tie, or after EntryCount + 1
// passes; entries still tied then keep equal totals. CountedTotal is not changed.
void BreakTies(Program& p, ScoringRunState& s);

}  // namespace kx
