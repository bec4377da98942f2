#pragma once
// A boxed message in the middle of the screen that waits for a key and then puts back what was
// under it. Used where a file or a request cannot be honoured, so nothing is lost silently.

#include <string>
#include <vector>

#include "screen/context.hpp"

namespace kx {

// Each line is a row of the box; a line wider than the box (74 columns of text) is wrapped at
// its spaces. A message longer than the screen shows what fits, ending in "...".
void ShowMessage(ScreenContext& c, const std::vector<std::string>& lines);

}  // namespace kx
