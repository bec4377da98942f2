/*
 * Runs the message and frame routines on a scripted terminal, then reads characters and attributes
 * back from the screen buffer. The checks that measure a frame first fill the 25 by 80 screen with
 * dots, so that a cell cleared or overwritten by mistake stands out. The printer problem box waits
 * for a key, so its tests push one beforehand; with an empty script the wait ends in ScriptEnded,
 * which one test uses to leave the box early. Case tables hold the inputs, and PrintTo gives them
 * readable names in failure output.
 */
#include "screen/boxes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "screen/script_terminal.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

TEST(ShowWorking, ClearsTheScreenAndShowsItAtOnce) {
  Session s;
  s.p().screen.WriteAt("old menu", 4, 7, HighlightAttr);
  // The count is taken just before the call and compared as a difference, so presents made earlier
  // do not matter.
  const int presents = s.terminal().Presents();
  ShowWorking(s.p());
  EXPECT_EQ(s.TrimmedRow(4), "");
  EXPECT_EQ(s.TrimmedRow(10), std::string(31, ' ') + "Working!");
  EXPECT_EQ(s.p().screen.WhereX(), 35);
  EXPECT_EQ(s.p().screen.WhereY(), 12);
  EXPECT_EQ(s.terminal().Presents(), presents + 1);  // no key is read before the long work
}

struct FrameCase {
  const char* name;
  std::function<void(ScreenContext&)> draw;
  // Width between the side borders; the whole frame is two columns wider, 27 for the wide box and
  // 12 for the narrow one.
  int inner;
};
void PrintTo(const FrameCase& k, std::ostream* out) {
  *out << k.name;
}

class Frames : public testing::TestWithParam<FrameCase> {};

TEST_P(Frames, SingleLineFrameFromColumn50) {
  Session s;
  for (int row = 1; row <= 25; ++row) s.p().screen.WriteAt(std::string(80, '.'), row, 1, 0x1E);
  GetParam().draw(s.p());
  const Screen& screen = s.p().screen;
  const auto inner = static_cast<size_t>(GetParam().inner);
  // Column of the right border: 50 + 25 + 1 = 76 for the wide box, 50 + 10 + 1 = 61 for the narrow
  // one.
  const int right = 50 + GetParam().inner + 1;
  EXPECT_EQ(screen.Text(4, 50, GetParam().inner + 2), "\xDA" + std::string(inner, '\xC4') + "\xBF");
  // The frame's height is the same for both widths: 14 inner rows between the borders in rows 4
  // and 19.
  for (int row = 5; row <= 18; ++row)
    EXPECT_EQ(screen.Text(row, 50, GetParam().inner + 2), "\xB3" + std::string(inner, ' ') + "\xB3")
        << "row " << row;
  EXPECT_EQ(screen.Text(19, 50, GetParam().inner + 2),
            "\xC0" + std::string(inner, '\xC4') + "\xD9");
  // Column 60 is the last inner column of the narrow box (51 to 60) and also lies inside the wide
  // one, so the same cell serves both cases.
  EXPECT_EQ(screen.At(10, 60).attr, NormalAttr);
  // Nothing outside the frame changes.
  for (int row : {3, 20}) EXPECT_EQ(screen.Text(row, 50, 10), "..........");
  for (int row : {4, 12, 19}) {
    EXPECT_EQ(screen.Text(row, 49, 1), ".");
    EXPECT_EQ(screen.Text(row, right + 1, 1), ".");
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, Frames,
                         testing::Values(FrameCase{"wide", DrawWideBox, 25},
                                         FrameCase{"narrow", DrawNarrowBox, 10}));

TEST(PrinterReady, AsksTheChannelWithoutPrintingAnything) {
  Session s;
  EXPECT_TRUE(PrinterReady(s.p()));
  // Turning the printer off between two calls shows that the answer is asked for afresh and not
  // remembered from the first call.
  s.printer().ready = false;
  EXPECT_FALSE(PrinterReady(s.p()));
  EXPECT_EQ(s.printer().text, "");
}

// A scripted terminal that can act while the dialog waits for its key: it notes the cursor
// and can bring the printer back, as a user does before pressing the key.
class WaitingTerminal : public ScriptTerminal {
 public:
  using ScriptTerminal::ScriptTerminal;
  // The hook runs before the base class takes a key, so it sees the state during the wait even if
  // the script is empty and the read then throws. The test for an empty hook is needed because
  // calling an empty std::function throws.
  Key ReadKey() override {
    if (on_key) on_key();
    return ScriptTerminal::ReadKey();
  }
  std::function<void()> on_key;
};

struct ProblemCase {
  const char* keys;
  bool comes_back;  // the printer is ready again when the key is pressed
  bool cancel_before;
  bool cancel_after;
};
void PrintTo(const ProblemCase& k, std::ostream* out) {
  *out << k.keys << (k.comes_back ? ", printer back" : ", printer off");
}

class PrinterProblem : public testing::TestWithParam<ProblemCase> {
 protected:
  WaitingTerminal t;
  MemoryPrinter printer;
  // Must stay below t and printer: members are constructed in declaration order, and this one is
  // built from both.
  ScreenContext c{t, printer};
};

TEST_P(PrinterProblem, QAbortsAndAPrinterStillOffCancels) {
  const ProblemCase& k = GetParam();
  t.Push(k.keys);
  printer.ready = false;
  c.menus.CancelFlag = k.cancel_before;
  // The printer is off when the box opens and changes, if at all, at the moment of the key press.
  // A box that judged the printer before the wait would fail the cases where it comes back.
  t.on_key = [&] { printer.ready = k.comes_back; };
  PrinterProblemBox(c);
  EXPECT_EQ(c.menus.CancelFlag, k.cancel_after);
  EXPECT_TRUE(t.Empty());
  EXPECT_EQ(t.Tones(), 0);
  EXPECT_EQ(printer.text, "");
}

// Q cancels even with the printer back, while other keys cancel only if it is still off. The last
// case enters with the flag already set, so recovery must leave it alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, PrinterProblem,
    testing::Values(ProblemCase{"Q", false, false, true}, ProblemCase{"q", true, false, true},
                    ProblemCase{"a", false, false, true},  // still off: cancelled too
                    ProblemCase{"{Enter}", false, false, true},
                    ProblemCase{"a", true, false, false},  // back: go on printing
                    ProblemCase{"{F2}", true, false, false},
                    ProblemCase{"a", true, true, true}));  // and nothing is cleared

// An inner line of the 59-column problem box.
std::string Boxed(std::string text) {
  // Pads or cuts to 57 characters, the 59 columns less the two borders.
  text.resize(57, ' ');
  return "\xB3" + text + "\xB3";
}

// Uses the parameterized fixture without a parameter, so GetParam must not be called here.
TEST_F(PrinterProblem, DrawsTheBoxInItsWindowAndPutsTheWindowBack) {
  for (int row = 1; row <= 25; ++row) c.screen.WriteAt(std::string(80, '.'), row, 1, 0x1E);
  int key_row = 0, key_col = 0;
  // The cursor is noted during the wait, because the box puts the window back before it returns.
  t.on_key = [&] {
    key_row = c.screen.CursorRow();
    key_col = c.screen.CursorCol();
  };
  t.Push("a");
  PrinterProblemBox(c);

  const Screen& s = c.screen;
  const std::string border(57, '\xC4');
  EXPECT_EQ(s.Text(8, 10, 59), "\xDA" + border + "\xBF");
  // The first dash is a leftover of the plain title, which begins in column 25; the bright one
  // covers columns 26 to 50.
  EXPECT_EQ(s.Text(9, 10, 59), Boxed("              ---  WE HAVE A PROBLEM  --"));
  EXPECT_EQ(s.Text(10, 10, 59), Boxed(""));
  EXPECT_EQ(s.Text(11, 10, 59), Boxed("      Your printer is not responding.  Please check:"));
  EXPECT_EQ(s.Text(12, 10, 59), Boxed("         1.  Is your printer turned on?"));
  EXPECT_EQ(s.Text(13, 10, 59), Boxed("         2.  Does the printer have enough paper?"));
  EXPECT_EQ(s.Text(14, 10, 59), Boxed("         3.  Is the printer on line?"));
  EXPECT_EQ(s.Text(15, 10, 59), Boxed("         4.  Is the printer cable connected?"));
  EXPECT_EQ(s.Text(16, 10, 59), Boxed(""));
  EXPECT_EQ(s.Text(17, 10, 59), Boxed("      When you have remedied the problem,"));
  EXPECT_EQ(s.Text(18, 10, 59), Boxed("         Press \"Q\" to abort this procedure;"));
  EXPECT_EQ(s.Text(19, 10, 59), Boxed("         Press any other key to continue:"));
  EXPECT_EQ(s.Text(20, 10, 59), "\xC0" + border + "\xD9");
  // The bright title is written over the plain one, one column to the right.
  EXPECT_EQ(s.At(9, 25).attr, NormalAttr);
  EXPECT_EQ(s.At(9, 26).attr, BrightAttr);
  EXPECT_EQ(s.At(9, 50).attr, BrightAttr);
  EXPECT_EQ(s.At(9, 51).attr, NormalAttr);
  // The window was cleared, and nothing outside it.
  EXPECT_EQ(s.Text(21, 10, 61), std::string(61, ' '));
  // The box ends in column 68, but its window reaches column 70 and down to row 21, so these cells
  // are blank and not dots.
  EXPECT_EQ(s.Text(12, 69, 2), "  ");
  EXPECT_EQ(s.Text(7, 10, 61), std::string(61, '.'));
  EXPECT_EQ(s.Text(22, 10, 61), std::string(61, '.'));
  EXPECT_EQ(s.Text(12, 9, 1), ".");
  EXPECT_EQ(s.Text(12, 71, 1), ".");
  // The key is read with the cursor at window column 45, row 12.
  EXPECT_EQ(key_row, 19);
  // The window starts at column 10, row 8: 10 + 45 - 1 = 54 and 8 + 12 - 1 = 19.
  EXPECT_EQ(key_col, 54);
  EXPECT_EQ(s.WindowLeft(), 1);
  EXPECT_EQ(s.WindowTop(), 1);
  EXPECT_EQ(s.WindowRight(), 80);
  EXPECT_EQ(s.WindowBottom(), 25);
}

TEST_F(PrinterProblem, TheWindowComesBackEvenWhenTheWaitIsCutShort) {
  // No key was pushed, so the exception passes through the box, which must restore the window on
  // that path too.
  EXPECT_THROW(PrinterProblemBox(c), ScriptEnded);
  EXPECT_EQ(c.screen.WindowLeft(), 1);
  EXPECT_EQ(c.screen.WindowBottom(), 25);
}

}  // namespace
}  // namespace kx
