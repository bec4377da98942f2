/*
 * Passes each main menu item on to the screen or menu that does the work, so that the menu needs
 * none of their headers. Registration also gets the grid state kept in the Program, and scoring
 * gets the factory for the results pages.
 */
#include "app/features.hpp"

#include "app/options_menu.hpp"
#include "entry/entry_screens.hpp"
#include "handicaps/handicap_screens.hpp"
#include "publish/results_pages.hpp"
#include "scoring/scoring_menu.hpp"
#include "shell/program.hpp"
#include "skippers/print_forms.hpp"
#include "skippers/registration_grid.hpp"
#include "skippers/skipper_maintenance.hpp"

namespace kx {

void RunClassesScreen(Program& p) {
  ClassesScreen(p);
}
void RunRegistration(Program& p) {
  RegistrationScreen(p, p.grid_state);
}
void RunStartDataItem(Program& p) {
  StartDataItem(p);
}
void RunFinishItem(Program& p) {
  FinishItem(p);
}
void RunScoringMenu(Program& p) {
  ScoringMenu(p, ResultsPages::Factory());
}
void RunSkipperOptions(Program& p) {
  SkipperOptions(p);
}
void RunPrintForms(Program& p) {
  PrintFormsMenu(p);
}
void RunHandicapWork(Program& p) {
  HandicapMenu(p);
}
void RunConfiguration(Program& p) {
  OptionsMenu(p);
}

}  // namespace kx
