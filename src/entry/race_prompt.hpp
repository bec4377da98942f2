#pragma once
// The question that comes before the start data and the finishes: which race to work with.

#include "screen/context.hpp"

namespace kx {

// Asks for the race number until a whole number from 1 to MaxRaces is typed, and returns it:
// no screen ever works on a race that does not exist. Esc leaves the question instead, for a
// user who chose the menu item by mistake: it returns 0 with CancelFlag set (CancelFlag is clear
// when a race is returned).
int RacePrompt(ScreenContext& c);

}  // namespace kx
