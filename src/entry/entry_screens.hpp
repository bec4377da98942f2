#pragma once
// What the main menu runs for the event set-up and the data entry of a regatta.

#include "screen/grid_state.hpp"

namespace kx {

struct Program;

// Item 1: the classes and handicap method screen (the menu has cleared the screen).
void ClassesScreen(Program& p);
// Item 3: the race prompt, then the start data of that race; the screen is cleared after.
void StartDataItem(Program& p);
// Item 4: the race prompt, the choice of input method, then the finish grid or finish entry by
// sail number.
void FinishItem(Program& p);

// The same on a given editor state (the one the program keeps for every form).
void ClassesScreen(Program& p, GridState& g);
void StartDataItem(Program& p, GridState& g);
void FinishItem(Program& p, GridState& g);

}  // namespace kx
