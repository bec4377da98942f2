#pragma once
// Main menu item "C": the configuration menu and its settings screens. Every change is written
// to the settings file at once.

namespace kx {

struct Program;

void OptionsMenu(Program& p);

// The settings screens of the menu. Each stores what the user chose into the settings block and
// rewrites the settings file before it returns.
void ConfigurePenalties(Program& p);
void ConfigureClock(Program& p);
void ConfigureFirstPlace(Program& p);
void ConfigureTiebreaker(Program& p);

}  // namespace kx
