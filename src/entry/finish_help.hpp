#pragma once
// The help screens of the finish screens (F1): what the special handicap field is for, and how
// times and penalties are typed. Each puts the screen and the cursor back as they were.

#include "screen/context.hpp"

namespace kx {

void SpecialHandicapHelp(ScreenContext& c);
void PenaltyHelp(ScreenContext& c);

}  // namespace kx
