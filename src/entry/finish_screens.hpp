#pragma once
// The two ways to enter the finishes of a race: the full-screen grid of every entry, 20 a page,
// and finish entry by sail number, one finisher at a time, picked from the list of sail numbers.

#include "screen/grid_editor.hpp"

namespace kx {

struct Program;

// "Which option do you wish to use?": true for " TYPE SAIL NUMBERS ", false for the grid.
bool FinishInputChoice(Program& p);

// The finish grid of `race`: writes the entries file and the event file when F2 ends it.
void FinishGridScreen(Program& p, GridState& g, int race);

// Finish entry by sail number for `race`: writes the entries file when " RETURN" ends it.
void SailNumberScreen(Program& p, GridState& g, int race);

// Picks a racer by name from the entries file (sorted by name first, and loaded in that order).
// Returns the entry number, 0 for " RETURN" or no choice.
int RacerPick(Program& p, GridState& g);

}  // namespace kx
