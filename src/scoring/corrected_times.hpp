#pragma once
// Corrected times by the class's handicap method, and the two faults that stop the run because
// no fair result can be computed.

#include <string_view>

#include "scoring/scoring_prompts.hpp"
#include "scoring/scoring_state.hpp"

namespace kx {

// Per finisher of the race being scored, by the class's scoring system:
//   time on distance  ElapsedTime - DistanceValue x HandicapUsed (seconds per unit of distance)
//   time on time      ElapsedTime x HandicapUsed
//   Portsmouth        ElapsedTime / (HandicapUsed / 100)
//   one-design        FinishSeconds
// then the race counts and every penalised entry's sort value (SetPenaltySortValues).
// A Portsmouth number below 1 or a TCF number of 0 or less stops the run (MissingHandicap), as
// does a class without a timed scoring system (NoScoringSystem): the prompts are told, then
// ScoringStopped is thrown. A corrected time below zero or above 99:59:59 is told to the prompts
// (CorrectedTimeOutOfRange) and scored as it is.
void ComputeCorrectedTimes(Program& p, ScoringRunState& s, ScoringPrompts& prompts);

// Tells the prompts of the stop and ends the run with ScoringStopped.
[[noreturn]] void StopScoring(ScoringPrompts& prompts, ScoringStopped stop);

}  // namespace kx
