/*
 * Pins down which indexes the one-based Array1 and GridArea's cells accept, and which run-time
 * error the others end in. ErrorOf turns a thrown RuntimeError into a short text, so one
 * comparison checks both its number and its place. Reads through a const reference are tested
 * beside the writes, and good indexes are shown to reach separate items.
 */
#include "base/array1.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/errors.hpp"
#include "screen/grid_area.hpp"

namespace kx {
namespace {

// Runs `index` and says which run-time error it ended with; "none" when it did not throw.
template <typename Index>
std::string ErrorOf(Index index) {
  try {
    index();
  } catch (const RuntimeError& e) {
    return std::to_string(e.number) + " at " + e.where;
  }
  return "none";
}

TEST(Array1, AnIndexOutsideOneToNIsTheRangeCheckError) {
  Array1<int, 5> a;
  const Array1<int, 5>& read_only = a;
  // 0 and 6 are the nearest misses on either side of 1 to 5.
  for (const int index : {0, 6, -1, -100000, 1000000}) {
    EXPECT_EQ(ErrorOf([&] { a[index] = 1; }), "201 at Array1") << index;
    EXPECT_EQ(ErrorOf([&] { (void)read_only[index]; }), "201 at Array1") << index;
  }
  for (const int value : a) EXPECT_EQ(value, 0);  // nothing was written anywhere
}

TEST(Array1, IndexesOneToNReachTheirOwnItems) {
  Array1<int, 5> a;
  for (int i = 1; i <= 5; ++i) a[i] = i * 10;
  const Array1<int, 5>& read_only = a;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(read_only[i], i * 10);
  int expected = 10;
  for (const int value : a) {  // index 1 is the first item
    EXPECT_EQ(value, expected);
    expected += 10;
  }
}

TEST(Array1, TheReportReadsAsTheProgramPrintsIt) {
  Array1<char, 3> a;
  try {
    a[4] = 'x';
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Runtime error 201 at Array1.");
  }
}

TEST(GridAreaCell, ARowOrFieldOutsideTheGridIsTheRangeCheckError) {
  struct Case {
    int row, field;
  };
  // Each coordinate needs its own check: counted as row * 7 + field, {0, 8} and {1, 1} both give
  // 8.
  const Case cases[] = {{-1, 1}, {25, 1}, {0, 0}, {0, 8}, {24, 8}, {-1, 0}, {25, 8}, {1, -3}};
  GridArea grid;
  const GridArea& read_only = grid;
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { grid.Cell(c.row, c.field).width = 1; }), "201 at GridArea::Cell")
        << c.row << "," << c.field;
    EXPECT_EQ(ErrorOf([&] { (void)read_only.Cell(c.row, c.field); }), "201 at GridArea::Cell")
        << c.row << "," << c.field;
    // Text is expected to report Cell as the place.
    EXPECT_EQ(ErrorOf([&] { grid.Text(c.row, c.field) = "x"; }), "201 at GridArea::Cell");
  }
}

TEST(GridAreaCell, RowsZeroToTwentyFourAndFieldsOneToSevenAreTheirOwnCells) {
  GridArea grid;
  // Each cell gets a width of its own, such as 13 for row 1, field 3, so a mix-up of cells shows
  // in the second pass.
  for (int row = 0; row <= GridArea::Rows; ++row)
    for (int field = 1; field <= GridArea::Fields; ++field)
      grid.Declare(row, field, row, field, row * 10 + field);
  const GridArea& read_only = grid;
  for (int row = 0; row <= GridArea::Rows; ++row)
    for (int field = 1; field <= GridArea::Fields; ++field) {
      EXPECT_EQ(read_only.Cell(row, field).width, row * 10 + field);
      EXPECT_EQ(&read_only.Cell(row, field), &grid.Cell(row, field));
    }
}

}  // namespace
}  // namespace kx
