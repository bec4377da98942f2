/*
 * Drives an in-memory text screen of 25 rows by 80 columns through its public calls and reads the
 * cells back to see what changed. Two kinds of call are covered: those that take absolute, 1-based
 * screen positions and leave the cursor alone, and console calls that write at the cursor inside
 * the current window in TextAttr. Most tests start from a screen with a different letter and
 * attribute in each row, so a cell that moved, or should not have moved, shows its origin. Row and
 * Text give characters only; At also gives the attribute.
 */
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kx {
namespace {

std::string Spaces(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// Fills every row with its own letter (row 1 'A' ...) in an attribute that names the row, so a
// test sees where every cell came from.
Screen Lettered() {
  Screen s;
  // Each string is exactly one row long, so nothing runs over into the next; row 25 ends up as 'Y'
  // in attribute 25.
  for (int row = 1; row <= Screen::Rows; ++row)
    s.WriteAt(std::string(Screen::Cols, static_cast<char>('A' + row - 1)), row, 1,
              static_cast<uint8_t>(row));
  return s;
}

TEST(ScreenAttributes, BlinkBitIsDropped) {
  // The background takes the high four bits: 15 would give 0xF0 (240), and without the top bit
  // 0x70 (112) remains. The foreground is the low four bits, so 14 on 1 is 0x1E.
  EXPECT_EQ(MakeAttr(0, 15), 112);
  EXPECT_EQ(HighlightAttr, 112);
  EXPECT_EQ(NormalAttr, 7);
  EXPECT_EQ(BrightAttr, 15);
  EXPECT_EQ(MakeAttr(14, 1), 0x1E);
}

TEST(ScreenWriteAt, RunsOnToTheNextRowAndStopsAtTheEnd) {
  Screen s;
  s.GotoXY(10, 5);
  // 85 characters fill the 80 columns of row 1 and leave five for row 2.
  s.WriteAt(std::string(85, 'x'), 1, 1, HighlightAttr);
  EXPECT_EQ(s.Row(1), std::string(80, 'x'));
  EXPECT_EQ(s.Row(2), "xxxxx" + Spaces(75));
  EXPECT_EQ(s.At(2, 5).attr, HighlightAttr);
  EXPECT_EQ(s.At(2, 6), Cell{});
  // No cursor move.
  EXPECT_EQ(s.WhereX(), 10);
  EXPECT_EQ(s.WhereY(), 5);

  Screen end = Lettered();
  // Only columns 78 to 80 are left in the last row, so "123" fits and "45" is dropped.
  end.WriteAt("12345", 25, 78, 9);
  EXPECT_EQ(end.Row(25), std::string(77, 'Y') + "123");
  EXPECT_EQ(end.Row(1), std::string(80, 'A'));  // nothing came round to the top
  EXPECT_EQ(end.At(25, 80), (Cell{'3', 9}));
}

TEST(ScreenWriteAt, EmptyOrOffScreenWritesNothing) {
  const Screen before = Lettered();
  Screen s = before;
  s.WriteAt("", 3, 3, 9);
  // Row 0, row 26 and column 81 each lie one step outside the screen. Writing there is silently
  // ignored, while reading such a cell with At throws.
  s.WriteAt("zz", 0, 1, 9);
  s.WriteAt("zz", 26, 1, 9);
  s.WriteAt("zz", 1, 81, 9);
  for (int row = 1; row <= Screen::Rows; ++row) EXPECT_EQ(s.Row(row), before.Row(row));
  EXPECT_THROW(s.At(0, 1), std::out_of_range);
  EXPECT_THROW(s.At(1, 81), std::out_of_range);
}

TEST(ScreenSaveRestore, WholeScreenAndRectangle) {
  Screen s = Lettered();
  ScreenBuffer whole{};
  // The corners are given as left, top, right, bottom. Every cell takes two bytes, character first
  // and then attribute, so a row is 160 bytes and the whole screen 4000.
  s.SaveScreen(1, 1, 80, 25, whole);
  EXPECT_EQ(whole[0], 'A');
  EXPECT_EQ(whole[1], 1);
  // 160 bytes for row 1 plus 4 for two cells make index 164, the character of row 2, column 3.
  EXPECT_EQ(whole[(2 - 1) * 160 + (3 - 1) * 2], 'B');  // cell (2, 3)
  EXPECT_EQ(whole[3999], 25);

  // A rectangle is packed row by row.
  ScreenBuffer part{};
  s.SaveScreen(79, 3, 80, 4, part);
  const uint8_t expected[] = {'C', 3, 'C', 3, 'D', 4, 'D', 4};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(part[i], expected[i]) << i;

  // Blanking first makes sure that the letters found below come from the buffer and not from the
  // old screen.
  s.ClrScr();
  s.RestoreScreen(79, 3, 80, 4, part);
  EXPECT_EQ(s.Row(3), Spaces(78) + "CC");
  EXPECT_EQ(s.Row(4), Spaces(78) + "DD");
  EXPECT_EQ(s.Row(5), Spaces(80));

  s.RestoreScreen(1, 1, 80, 25, whole);
  const Screen lettered = Lettered();
  for (int row = 1; row <= Screen::Rows; ++row) {
    EXPECT_EQ(s.Row(row), lettered.Row(row));
    EXPECT_EQ(s.At(row, 40).attr, row);
  }
}

TEST(ScreenScrollRegion, UpAndDownIncludeBothCorners) {
  // Columns 3..6 (left 3, width 3) of rows 2..5 (top 2, height 3).
  Screen up = Lettered();
  // After the attribute come left, top, width and height, and the far edges are left + width and
  // top + height: 3 + 3 is column 6, 2 + 3 is row 5. A width of 3 therefore moves four columns.
  up.ScrollRegion(ScrollDirection::Up, 1, HighlightAttr, 3, 2, 3, 3);
  EXPECT_EQ(up.Row(1).substr(0, 8), "AAAAAAAA");
  EXPECT_EQ(up.Row(2).substr(0, 8), "BBCCCCBB");
  EXPECT_EQ(up.Row(4).substr(0, 8), "DDEEEEDD");
  EXPECT_EQ(up.Row(5).substr(0, 8), "EE    EE");
  EXPECT_EQ(up.Row(6).substr(0, 8), "FFFFFFFF");
  // Attributes travel with their characters: this cell came from row 3. Only the row that was
  // freed at the bottom takes the attribute passed in.
  EXPECT_EQ(up.At(2, 3).attr, 3);
  EXPECT_EQ(up.At(5, 6).attr, HighlightAttr);
  EXPECT_EQ(up.At(5, 7).attr, 5);

  Screen down = Lettered();
  // Two lines down, rows 2 and 3 land on rows 4 and 5, the old rows 4 and 5 are lost, and the two
  // freed rows at the top are blanked in 0x1F.
  down.ScrollRegion(ScrollDirection::Down, 2, 0x1F, 3, 2, 3, 3);
  EXPECT_EQ(down.Row(2).substr(0, 8), "BB    BB");
  EXPECT_EQ(down.Row(3).substr(0, 8), "CC    CC");
  EXPECT_EQ(down.Row(4).substr(0, 8), "DDBBBBDD");
  EXPECT_EQ(down.Row(5).substr(0, 8), "EECCCCEE");
  EXPECT_EQ(down.At(3, 4).attr, 0x1F);
}

TEST(ScreenScrollRegion, TooManyOrNoLinesBlankTheRectangle) {
  // The rectangle covers rows 1 to 4, so 4 lines are its full height and 30 are more than it has;
  // 0 is a request to clear, not to do nothing.
  for (int lines : {0, 4, 30}) {
    Screen s = Lettered();
    s.ScrollRegion(ScrollDirection::Up, lines, 7, 1, 1, 79, 3);
    EXPECT_EQ(s.Row(1), Spaces(80)) << lines;
    EXPECT_EQ(s.Row(4), Spaces(80)) << lines;
    EXPECT_EQ(s.Row(5), std::string(80, 'E')) << lines;
  }
  // The whole list area of a pick list, clipped at the screen's edge.
  Screen s = Lettered();
  // Top 20 and height 10 would reach row 30, and width 80 column 81. Clipped to rows 20 to 25, the
  // scroll brings the 'X' of row 24 into row 25.
  s.ScrollRegion(ScrollDirection::Down, 1, 7, 1, 20, 80, 10);
  EXPECT_EQ(s.Row(20), Spaces(80));
  EXPECT_EQ(s.Row(25), std::string(80, 'X'));
}

// Gives each test a lettered screen with a small window in the middle, so that output straying
// over any edge of the window would overwrite a known letter.
class ConsoleWindow : public testing::Test {
 protected:
  void SetUp() override {
    s = Lettered();
    s.Window(11, 5, 20, 7);  // 10 columns, 3 rows
  }
  // Takes a screen row (5 to 7 for this window), not a window row, and returns just the window's
  // ten columns.
  std::string Inside(int row) const { return s.Text(row, 11, 10); }
  Screen s;
};

TEST_F(ConsoleWindow, ClrScrFillsOnlyTheWindowInTextAttr) {
  s.TextAttr = 0x1E;
  // Moves the cursor off the window's first cell, so the checks below show that ClrScr brings it
  // home.
  s.GotoXY(4, 2);
  s.ClrScr();
  EXPECT_EQ(s.Row(5), std::string(10, 'E') + Spaces(10) + std::string(60, 'E'));
  EXPECT_EQ(s.Row(8), std::string(80, 'H'));
  EXPECT_EQ(s.At(7, 20), (Cell{' ', 0x1E}));
  // This 7 is the attribute that row 7 was lettered with, which shows that the fill stopped at
  // column 20.
  EXPECT_EQ(s.At(7, 21).attr, 7);
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 1);
  EXPECT_EQ(s.CursorCol(), 11);
  EXPECT_EQ(s.CursorRow(), 5);
}

TEST_F(ConsoleWindow, WriteWrapsAndScrollsInsideTheWindow) {
  s.TextAttr = 0x70;
  s.ClrScr();
  s.WriteLine("one");
  s.Write("twotwotwotwo");  // 12 characters: wraps after 10
  EXPECT_EQ(Inside(5), "one       ");
  EXPECT_EQ(Inside(6), "twotwotwot");
  EXPECT_EQ(Inside(7), "wo        ");
  EXPECT_EQ(s.WhereX(), 3);
  EXPECT_EQ(s.WhereY(), 3);
  // The cursor is already on the window's last row, so this line end scrolls the window and "one"
  // is lost off the top.
  s.WriteLine();
  s.Write("three");
  EXPECT_EQ(Inside(5), "twotwotwot");
  EXPECT_EQ(Inside(6), "wo        ");
  EXPECT_EQ(Inside(7), "three     ");
  EXPECT_EQ(s.At(7, 20).attr, 0x70);          // the scrolled-in row is in TextAttr
  EXPECT_EQ(s.Row(4), std::string(80, 'D'));  // outside the window nothing moved
  EXPECT_EQ(s.Row(8), std::string(80, 'H'));
  EXPECT_EQ(s.Text(6, 1, 10), std::string(10, 'F'));
  EXPECT_EQ(s.Text(6, 21, 10), std::string(10, 'F'));
}

TEST_F(ConsoleWindow, ControlCharacters) {
  s.ClrScr();
  // Backspace moves the cursor without erasing; the 'c' goes only because 'X' is written over it.
  s.Write("abc\bX");
  EXPECT_EQ(Inside(5), "abX       ");
  s.Write("\rZ");
  EXPECT_EQ(Inside(5), "ZbX       ");
  s.Write("\nq");  // LF keeps the column
  EXPECT_EQ(Inside(6), " q        ");
  s.Write("\r\b\b!");  // BS stops at the window's edge
  EXPECT_EQ(Inside(6), "!q        ");
  EXPECT_EQ(s.PendingBells, 0);
  // A bell adds to the count and leaves the cells as they are.
  s.Write("\a\a");
  EXPECT_EQ(s.PendingBells, 2);
  EXPECT_EQ(Inside(6), "!q        ");
}

TEST_F(ConsoleWindow, GotoXYIsWindowRelativeAndIgnoresPlacesOutside) {
  s.GotoXY(10, 3);
  EXPECT_EQ(s.CursorCol(), 20);
  EXPECT_EQ(s.CursorRow(), 7);
  // With 10 columns and 3 rows, 11 and 4 are the first values too large, and 0 is too small in a
  // 1-based window. The cursor stays where it was.
  for (auto [col, row] : {std::pair{11, 1}, {1, 4}, {0, 1}, {1, 0}}) {
    s.GotoXY(col, row);
    EXPECT_EQ(s.WhereX(), 10);
    EXPECT_EQ(s.WhereY(), 3);
  }
  // A bad window is ignored; the whole screen again works.
  s.Window(50, 1, 40, 25);
  EXPECT_EQ(s.WindowLeft(), 11);
  s.Window(1, 1, 81, 25);
  EXPECT_EQ(s.WindowRight(), 20);
  s.Window(1, 1, 80, 25);
  s.GotoXY(80, 25);
  EXPECT_EQ(s.CursorCol(), 80);
  EXPECT_EQ(s.CursorRow(), 25);
}

TEST(ScreenConsole, WritingTheLastCellOfTheScreenScrollsIt) {
  Screen s = Lettered();
  s.GotoXY(79, 25);
  // 'z' fills column 80 of the last row, and the wrap that follows scrolls at once, without
  // waiting for another character. That is why "yz" is found in row 24.
  s.Write("yz");
  EXPECT_EQ(s.Row(23), std::string(80, 'X'));
  EXPECT_EQ(s.Row(24), std::string(78, 'Y') + "yz");
  EXPECT_EQ(s.Row(25), Spaces(80));
  EXPECT_EQ(s.Row(1), std::string(80, 'B'));
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 25);
}

TEST(ScreenConsole, VideoModesAndText) {
  Screen s;
  s.ReverseVideo();
  EXPECT_EQ(s.TextAttr, HighlightAttr);
  s.NormalVideo();
  EXPECT_EQ(s.TextAttr, NormalAttr);
  s.WriteAt("hello", 25, 79, 7);
  EXPECT_EQ(s.Text(25, 79, 10), "he");
  // Text reads on into the next row, here for its second character, but stops at the end of the
  // screen, so ten characters from row 25, column 79 come back as two.
  EXPECT_EQ(s.Text(1, 80, 2), "  ");
  EXPECT_EQ(s.Text(1, 1, 0), "");
}

}  // namespace
}  // namespace kx
