#pragma once
// The help screens of the finish screens (F1): what the special handicap field is for, and how
// times and penalties are typed. Each puts the screen and the cursor back as they were.

#include "screen/context.hpp"
#include "shell/settings.hpp"

namespace kx {

void SpecialHandicapHelp(ScreenContext& c);
// The codes the rules in force take: the nine classic ones, or the Appendix A list.
void PenaltyHelp(ScreenContext& c, ScoringRules rules = ScoringRules::Classic);

}  // namespace kx
