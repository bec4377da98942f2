#pragma once
// Main menu item 8: the handicap menu, its record form and the list of yacht types to modify.

#include "screen/grid_state.hpp"

namespace kx {

struct Program;

// The menu of main menu item 8; returns after one action. The list is loaded first; what the
// load, save and sort could not do is told in a message box. A new record beyond the list's
// capacity is refused with a message, and what was entered before it is still saved.
void HandicapMenu(Program& p);

// Shows the record form for slot k (1..HandicapListMax) and stores what was typed back into the
// slot (the yacht type cut to 15 characters, each number to 6). Neither changes HandicapCount
// nor writes the file.
void EditHandicapRecord(Program& p, GridState& g, int slot);

// The boxed list of yacht types of slots 1..HandicapCount, 14 lines a page. Returns the chosen
// slot, or 0 when the user aborted with F2 or Ctrl+Enter. With an empty list the bar stays on
// the empty first line, and Enter there returns 1.
int HandicapClassPicker(Program& p);

}  // namespace kx
