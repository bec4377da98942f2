#pragma once
// The scoring menu (main menu item 5) and the dialogs that collect a run's choices: the class,
// the number of races (or the one race), the throw-outs and the output destination. The runs
// themselves are the engine's (scoring_run.hpp).

#include <string_view>

#include "scoring/results_publisher.hpp"
#include "scoring/scoring_state.hpp"

namespace kx {

struct Program;

// Runs one action, or none when the user quits or presses "#" (CancelFlag is then set, so the
// main menu has nothing of the visit to close). A run abandoned because a printout could not be
// written or a result is not a known code ends with a message, and the visit returns normally;
// the scoring stops (ProgramExit) pass through. An ASCII file whose name asks for a web page or
// a CSV table gets the page of a publisher made by `publisher` for the run.
void ScoringMenu(Program& p, const ResultsPublisherFactory& publisher = {});

// Items 1 and 3 (standings_only), 2 and 4 of the menu.
void ScoreClassByClass(Program& p, bool standings_only,
                       const ResultsPublisherFactory& publisher = {});
void ScoreSingleRace(Program& p, const ResultsPublisherFactory& publisher = {});
void ScoreAllClasses(Program& p, const ResultsPublisherFactory& publisher = {});

// The class to score, in the class chooser with its bar on the first line. False, with
// CancelFlag set, when none was chosen.
bool ChooseScoringClass(Program& p);
// Offers choices.ApparentRaceCount and sets RacesToScore: that count, or the number typed.
void RacesDialog(Program& p, ScoringChoices& choices);
// Sets ThrowOutCount. False, with CancelFlag set, on Quit.
bool ThrowOutDialog(Program& p, ScoringChoices& choices);
// Clears the screen and runs the output menu; says "Working!" when a destination was chosen.
bool ScoringDestination(Program& p);

// Writes prompt at column 10, row 10 and reads a whole number typed after it, asking again while
// the answer is not a number or is below `lowest`; a number above 24 gives 24.
int AskRaceNumber(Program& p, std::string_view prompt, int lowest);

}  // namespace kx
