/*
 * Updates a shadow copy from a screen several times and records which cells it hands to the
 * callback: the whole screen at first, then the differences, and the whole screen again once
 * invalidated.
 */
#include "screen/cell_shadow.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kx {
namespace {

struct Drawn {
  int row, col;
  Cell cell;
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

TEST(CellShadow, DrawsOnlyWhatChanged) {
  CellShadow shadow;
  Screen s;
  std::vector<Drawn> drawn;
  auto record = [&](int row, int col, const Cell& cell) { drawn.push_back({row, col, cell}); };

  // 25 rows of 80 cells make 2000.
  EXPECT_EQ(shadow.Update(s, record), 2000);
  ASSERT_EQ(drawn.size(), 2000u);
  EXPECT_EQ(drawn.front(), (Drawn{1, 1, Cell{}}));
  EXPECT_EQ(drawn.back(), (Drawn{25, 80, Cell{}}));

  drawn.clear();
  EXPECT_EQ(shadow.Update(s, record), 0);

  s.WriteAt("ab", 25, 79, HighlightAttr);
  s.At(3, 4).attr = 0x1E;  // an attribute change alone is a change
  s.At(5, 5).ch = ' ';     // writing what is there already is not
  EXPECT_EQ(shadow.Update(s, record), 3);
  // Cells arrive row by row, not in the order they were written: (3, 4) precedes the earlier write
  // at (25, 79).
  EXPECT_EQ(drawn, (std::vector<Drawn>{{3, 4, Cell{' ', 0x1E}},
                                       {25, 79, Cell{'a', HighlightAttr}},
                                       {25, 80, Cell{'b', HighlightAttr}}}));

  shadow.Invalidate();
  EXPECT_EQ(shadow.Update(s, [](int, int, const Cell&) {}), 2000);
}

}  // namespace
}  // namespace kx
