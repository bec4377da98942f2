/*
 * Checks the message box by reading it back from the screen. ShownBox runs ShowMessage without any
 * key, so the box is still open when the script ends, then finds its corners and collects its text
 * rows. The first test compares a whole box column by column and then, with a key, that the old
 * screen returns. The wrapping cases compare just the text rows and the limits of the box.
 */
#include "screen/message_box.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

const std::string kH = "\xC4", kV = "\xB3";

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The box as it stands while it waits for its key (the script has none to give it).
struct Box {
  // Rows and columns count from 1, so a top of 0 means that no box was found.
  int top = 0, bottom = 0, left = 0, right = 0;
  std::vector<std::string> texts;  // each text row inside the borders, trailing spaces trimmed
};

Box ShownBox(Session& s, const std::vector<std::string>& lines) {
  EXPECT_THROW(ShowMessage(s.p(), lines), ScriptEnded);
  const Screen& screen = s.p().screen;
  Box box;
  // The break leaves only the column loop; the test of box.top in the row loop's condition stops
  // the search at the first corner.
  for (int row = 1; row <= Screen::Rows && box.top == 0; ++row)
    for (int col = 1; col <= Screen::Cols; ++col)
      if (screen.At(row, col).ch == 0xDA) {
        box.top = row;
        box.left = col;
        break;
      }
  if (box.top == 0) return box;
  // Follows the top border to its right corner, and the next loop follows the left border down.
  // Without a corner they stop at the last column or row.
  for (box.right = box.left + 1; box.right < Screen::Cols; ++box.right)
    if (screen.At(box.top, box.right).ch == 0xBF) break;
  for (box.bottom = box.top + 1; box.bottom < Screen::Rows; ++box.bottom)
    if (screen.At(box.bottom, box.left).ch == 0xC0) break;
  for (int row = box.top + 1; row < box.bottom; ++row) {
    // Skips the border and the blank after it. With borders at columns 17 and 64 it reads the 45
    // columns 19..63.
    std::string text = screen.Text(row, box.left + 2, box.right - box.left - 2);
    // For a row of spaces find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    box.texts.push_back(text);
  }
  return box;
}

// The longer line has 44 characters; a blank on each side and the borders make 48 columns, leaving
// 16 on either side. The cursor waits at column 46, one blank after the prompt's colon at 44.
TEST(MessageBox, AShortMessageIsCentredAndPutsBackTheScreenAfterAKey) {
  Session s;
  s.p().screen.WriteAt("underneath", 12, 30, NormalAttr);
  s.p().screen.GotoXY(5, 3);
  const std::vector<std::string> lines = {"The printer did not take the whole printout.",
                                          "Check the printer, then print again."};
  ShownBox(s, lines);
  const Screen& screen = s.p().screen;
  const std::string pad16(16, ' ');
  EXPECT_EQ(s.Row(10), pad16 + "\xDA" + Repeat(kH, 46) + "\xBF" + pad16);
  EXPECT_EQ(s.Row(11), pad16 + kV + " The printer did not take the whole printout. " + kV + pad16);
  EXPECT_EQ(s.Row(12), pad16 + kV + " Check the printer, then print again.         " + kV + pad16);
  EXPECT_EQ(s.Row(13), pad16 + kV + std::string(46, ' ') + kV + pad16);
  EXPECT_EQ(s.Row(14), pad16 + kV + " Press any key to continue:                   " + kV + pad16);
  EXPECT_EQ(s.Row(15), pad16 + "\xC0" + Repeat(kH, 46) + "\xD9" + pad16);
  EXPECT_EQ(screen.At(10, 17).attr, BrightAttr);
  EXPECT_EQ(screen.WhereX(), 46);
  EXPECT_EQ(screen.WhereY(), 14);

  // Starts again from the same screen with a key in the script, so that ShowMessage returns and
  // the screen can be compared with the copy taken before.
  Session after("{Enter}");
  after.p().screen.WriteAt("underneath", 12, 30, NormalAttr);
  after.p().screen.GotoXY(5, 3);
  const Screen before = after.p().screen;
  ShowMessage(after.p(), lines);
  for (int row = 1; row <= Screen::Rows; ++row) EXPECT_EQ(after.Row(row), before.Row(row));
  EXPECT_EQ(after.p().screen.WhereX(), 5);
  EXPECT_EQ(after.p().screen.WhereY(), 3);
}

struct WrapCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> shown;  // the text rows, before the blank row and the prompt
};
// GoogleTest calls this to print a case by its name in messages.
void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kLong =
    "The entries file AUTUMN26.ENT holds 412 entries, more than the 400 that one regatta can "
    "take; the rest are left out.";
const std::string kWord = std::string(80, 'W');

class MessageWrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(MessageWrapping, KeepsEveryLineInsideTheBox) {
  Session s;
  const Box box = ShownBox(s, GetParam().lines);
  ASSERT_GT(box.top, 0) << "no box drawn";
  EXPECT_GE(box.left, 1);
  EXPECT_LE(box.right, Screen::Cols);
  // Two borders and two blanks surround the text, so a text of 74 makes a box of 78 columns.
  EXPECT_LE(box.right - box.left - 3, 74);  // the text's width
  EXPECT_LE(box.bottom, Screen::Rows);
  std::vector<std::string> expected = GetParam().shown;
  expected.push_back("");
  expected.push_back("Press any key to continue:");
  EXPECT_EQ(box.texts, expected);
  // Nothing is written past the right border.
  for (int row = box.top; row <= box.bottom; ++row)
    for (int col = box.right + 1; col <= Screen::Cols; ++col)
      EXPECT_EQ(s.p().screen.At(row, col).ch, ' ') << "row " << row << " col " << col;
}

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("Line " + std::to_string(i));
  return lines;
}

std::vector<std::string> NumberedCut(int shown) {
  std::vector<std::string> lines = Numbered(shown);
  lines.back() += "...";
  return lines;
}

// The 80-letter word is cut after 74 letters, and its last six share a row with the words that
// follow. The limit of 21 lines comes from the height: with the blank row, the prompt and two
// borders they take 25 rows. The names given by the lambda must be unique and hold no spaces, as
// they become test names.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageWrapping,
    testing::Values(
        WrapCase{"LongLineWrapsAtASpace",
                 {kLong, "Nothing was changed."},
                 {"The entries file AUTUMN26.ENT holds 412 entries, more than the 400 that",
                  "one regatta can take; the rest are left out.", "Nothing was changed."}},
        WrapCase{"AWordLongerThanTheBoxIsBroken",
                 {"File " + kWord + " is missing."},
                 {"File", kWord.substr(0, 74), kWord.substr(74) + " is missing."}},
        WrapCase{"ALineOfExactlyTheWidthIsKept",
                 {std::string(74, 'x'), "  indented"},
                 {std::string(74, 'x'), "  indented"}},
        WrapCase{"TooManyLinesEndWithAnEllipsis", Numbered(30), NumberedCut(21)},
        WrapCase{"AsManyLinesAsFitAreShownWhole", Numbered(21), Numbered(21)}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
