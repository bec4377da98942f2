#pragma once
// Main menu item 6: the skipper file options (add or modify, delete, the update of the regatta
// from the skipper file, the registration printouts and the sort menu).

namespace kx {

struct Program;

// The menu; runs one item and returns.
void SkipperOptions(Program& p);

}  // namespace kx
