#pragma once
// The race results and standings printouts. They read the run's state as the engine leaves it:
// race order, RaceScore and RacePenaltyCode, HandicapUsed, ElapsedTime and CorrectedTime,
// DistanceValue, PrintLabel; in the standings SeriesTotal for the order and shared positions,
// CountedTotal for the printed totals.

#include "scoring/scoring_state.hpp"

namespace kx {

// After a race of a handicap class has been ordered and scored.
void PrintRaceResults(Program& p, ScoringRunState& s);
// Once per ScoringRun, after the standings have been sorted (and tie-broken).
void PrintStandings(Program& p, ScoringRunState& s);

}  // namespace kx
