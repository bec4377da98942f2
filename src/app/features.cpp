#include "app/features.hpp"

#include "entry/entry_screens.hpp"
#include "handicaps/handicap_screens.hpp"
#include "scoring/scoring_menu.hpp"
#include "shell/program.hpp"
#include "skippers/registration_grid.hpp"

namespace kx {

// Screens that are still to come return at once; the menu redraws as after any item.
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
  ScoringMenu(p);
}
void RunSkipperOptions(Program&) {}
void RunPrintForms(Program&) {}
void RunHandicapWork(Program& p) {
  HandicapMenu(p);
}
void RunConfiguration(Program&) {}

}  // namespace kx
