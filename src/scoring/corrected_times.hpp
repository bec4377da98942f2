#pragma once
// Corrected times by the class's handicap method, and the two faults that stop the program
// because no fair result can be computed.

#include <string_view>

#include "scoring/scoring_state.hpp"

namespace kx {

// Per finisher of the race being scored, by the class's letter:
//   H  ElapsedTime - DistanceValue x HandicapUsed (seconds per unit of distance)
//   C  ElapsedTime x HandicapUsed
//   R  ElapsedTime / (HandicapUsed / 100)
//   T  FinishSeconds
// then the race counts and every penalised entry's sort value (SetPenaltySortValues).
// A Portsmouth number below 1 or a TCF number of 0 or less stops the program (MissingHandicap
// Stop), as does a class letter that is none of H, C, R, T (ScoringProtocolStop).
void ComputeCorrectedTimes(Program& p, ScoringRunState& s);

// The message screens of the two stops; both end the program with exit code 0 after a key.
// Scoring writes no file, so the regatta is left as it was.
[[noreturn]] void MissingHandicapStop(Program& p, std::string_view racer_name,
                                      std::string_view number_kind);
[[noreturn]] void ScoringProtocolStop(Program& p);

}  // namespace kx
