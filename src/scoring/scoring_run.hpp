#pragma once
// The scoring engine in its fixed order of steps, for one class (ScoringRun, SingleRaceRun) or
// every class in turn (AllClassesRun). The dialogs that collect the choices come before it.
// Scoring reloads the class's entries from the entries file, works on that copy only and never
// writes a regatta file.
//
// Ways a run ends early: ProgramExit after the message screen of a stop (a class without a
// scoring method, a boat without its Portsmouth or TCF number); UnknownPenaltyCode, checked
// before anything is printed, for a result that is none of the nine codes; OutputFailed from
// the printouts.

#include <functional>

#include "scoring/scoring_state.hpp"

namespace kx {

// Scores races 1..RacesToScore of the selected class (positions for an "F" class), printing the
// race results of a handicap class unless StandingsOnly is set, then the standings with
// throw-outs and, for a handicap class with the tiebreaker on, the tie-break. Returns the
// run's state as the standings printout saw it. A class without entries ends at its first race
// with nothing printed.
ScoringRunState ScoringRun(Program& p, const ScoringChoices& choices);

// Scores and prints race ScoredRace of the selected class alone; no standings, and the points
// of other races are not touched. The single-race dialog never offers an "F" class; given one,
// the race is scored by position and nothing is printed.
ScoringRunState SingleRaceRun(Program& p, const ScoringChoices& choices);

// A ScoringRun for every class in use, 1 to 12 in order, with after_class (the key prompt)
// after each one. Classes not in use are passed over; the first class in use whose letter is
// none of H, C, R, T, F ends the series. Full printouts are switched off when the run has gone
// through class 12. Returns whether it did.
bool AllClassesRun(Program& p, const ScoringChoices& choices,
                   const std::function<void()>& after_class);

// The highest race with a finish in the first or second record of the entries file: what the
// races question offers. 0 for an empty or missing file.
int ApparentRaceCount(const Program& p);

}  // namespace kx
