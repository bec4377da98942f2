#pragma once
// The question that comes before the start data and the finishes: which race to work with.

#include "screen/context.hpp"

namespace kx {

// Asks for the race number until a whole number from 1 to MaxRaces is typed, and returns it:
// no screen ever works on a race that does not exist.
int RacePrompt(ScreenContext& c);

}  // namespace kx
