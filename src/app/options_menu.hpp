#pragma once
// Main menu item "C": the configuration menu and its settings screens. Every change is written
// to the settings file at once.

namespace kx {

struct Program;

void OptionsMenu(Program& p);

// The settings screens of the menu. Under the Appendix A rules the penalty screen shows their
// fixed points and asks for A5.2 or A5.3 and the TCF formula's A and B. Each stores what the user
// chose into the settings block and rewrites the settings file before it returns.
void ConfigurePenalties(Program& p);
void ConfigureClock(Program& p);
// Asks the first-place points, then the scoring rules (ConfigureRules).
void ConfigureFirstPlace(Program& p);
// Classic rules or Appendix A, stored at once.
void ConfigureRules(Program& p);
void ConfigureTiebreaker(Program& p);

}  // namespace kx
