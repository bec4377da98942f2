#pragma once
// Main menu item 7 (and skipper options item 4): the race committee worksheets, the
// registration printouts, the mailing list, the skipper field listing and the sort menu.

namespace kx {

struct Program;

// The menu; returns to its caller after one item.
void PrintFormsMenu(Program& p);

}  // namespace kx
