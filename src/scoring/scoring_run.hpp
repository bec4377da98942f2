#pragma once
// The scoring engine in its fixed order of steps, for one class (ScoringRun, SingleRaceRun) or
// every class in turn (AllClassesRun). The dialogs that collect the choices come before it.
// Scoring reloads the class's entries from the entries file, works on that copy only and never
// writes a regatta file.
//
// Under the Appendix A rules a run also reads the regatta's scoring adjustments (DPI, SCP, ZFP,
// RDG) once and applies them to each race as it is scored, the RDG averages once every race is;
// a damaged file is told of (AdjustmentsNotice) and the run scores without any of it. Under the
// classic rules the file is never read.
//
// The runs ask and tell the user only through the prompts they are given (scoring_prompts.hpp).
// Ways a run ends early: ScoringStopped after the prompts were told of a stop (a class without
// a scoring method, a boat without its Portsmouth or TCF number; the scoring menu's prompts end
// the program there instead); UnknownPenaltyCode, checked before anything is printed, for a
// result that is none of the nine codes; OutputFailed from the printouts.

#include "scoring/scoring_prompts.hpp"
#include "scoring/scoring_state.hpp"

namespace kx {

// Scores races 1..RacesToScore of the selected class (positions for an "F" class), printing the
// race results of a handicap class unless StandingsOnly is set, then the standings with
// throw-outs and, for a handicap class with the tiebreaker on, the tie-break. Returns the
// run's state as the standings printout saw it. A class without entries ends at its first race
// with nothing printed.
ScoringRunState ScoringRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts);

// Scores and prints race ScoredRace of the selected class alone; no standings, and the points
// of other races are not touched. The single-race dialog never offers an "F" class; given one,
// the race is scored by position and nothing is printed.
ScoringRunState SingleRaceRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts);

// A ScoringRun for every class in use, 1 to 12 in order, telling the prompts (ClassScored)
// after each one. Classes not in use are passed over; the first class in use without a scoring
// system ends the series. Full printouts are switched off when the run has gone through class
// 12. Returns whether it did.
bool AllClassesRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts);

// The highest race with a finish in the first or second record of the entries file: what the
// races question offers. 0 for an empty or missing file.
int ApparentRaceCount(const Program& p);

}  // namespace kx
