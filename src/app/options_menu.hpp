#pragma once
// Main menu item "C": the configuration menu and its settings screens. Every change is written
// to the settings file at once.

namespace kx {

struct Program;

void OptionsMenu(Program& p);

}  // namespace kx
