#include "app/features.hpp"

#include "shell/program.hpp"

namespace kx {

// Screens that are still to come return at once; the menu redraws as after any item.
void RunClassesScreen(Program&) {}
void RunRegistration(Program&) {}
void RunStartDataItem(Program&) {}
void RunFinishItem(Program&) {}
void RunScoringMenu(Program& p) { p.menus.CancelFlag = true; }
void RunSkipperOptions(Program&) {}
void RunPrintForms(Program&) {}
void RunHandicapWork(Program&) {}
void RunConfiguration(Program&) {}

}  // namespace kx
