#pragma once
// The features the main menu dispatches to. Each runs to completion and returns; the menu then
// redraws itself.

namespace kx {
struct Program;

void RunClassesScreen(Program& p);   // item 1
void RunRegistration(Program& p);    // item 2
void RunStartDataItem(Program& p);   // item 3
void RunFinishItem(Program& p);      // item 4
void RunScoringMenu(Program& p);     // item 5, inside the visit's own steps
void RunSkipperOptions(Program& p);  // item 6
void RunPrintForms(Program& p);      // item 7
void RunHandicapWork(Program& p);    // item 8
void RunConfiguration(Program& p);   // item "C"

}  // namespace kx
