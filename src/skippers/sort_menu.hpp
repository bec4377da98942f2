#pragma once
// The sort menu (configuration item 6, print menu item 7) and the mailing-list sort of the
// skipper file.

namespace kx {

struct Program;

// The menu; sets CancelFlag when QUIT is chosen. Runs one sort and returns.
void SortMenu(Program& p);
// Sorts the skipper file by last name and first name, upper-cased (the mailing list order).
void SortMailList(Program& p);

}  // namespace kx
