#include "screen/menus.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Five items as a main menu lays them out: digits, a letter item and the exit item.
SelectionMenuSpec FiveItems() {
  SelectionMenuSpec spec;
  spec.rows = {4, 5, 8, 20, 21};
  spec.texts = {" 1. First ", " 2. Second ", " 3. Third ", " C. Configure ", " X. EXIT "};
  spec.keys = {'1', '2', '3', 'C', 'X'};
  spec.draw_fixed = [](ScreenContext& c) {
    c.screen.WriteAt("TITLE", 1, 1, NormalAttr);
    c.screen.WriteAt("Or Type in the number: ", 24, 1, NormalAttr);
  };
  return spec;
}

const std::vector<int> kFiveRows = {4, 5, 8, 20, 21};

struct SelectionCase {
  const char* keys;
  int start;
  int chosen;
  const char* indicator;
  int tones;
};

void PrintTo(const SelectionCase& k, std::ostream* out) {
  *out << k.keys;
}

class SelectionMenuKeys : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionMenuKeys, MoveTheBarAndConfirmWithEnter) {
  const SelectionCase& k = GetParam();
  Session s(k.keys);
  int current = k.start;
  EXPECT_EQ(SelectionMenu(s.p(), FiveItems(), current), k.chosen);
  EXPECT_EQ(current, k.chosen);
  EXPECT_EQ(s.terminal().Tones(), k.tones);
  EXPECT_TRUE(s.terminal().Empty());
  // Only the chosen item carries the bar; the indicator shows its key and holds the cursor.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(s.p().screen.At(kFiveRows[static_cast<size_t>(i - 1)], 7).attr,
              i == k.chosen ? HighlightAttr : NormalAttr)
        << "item " << i;
  EXPECT_EQ(s.p().screen.Text(24, 61, 3), k.indicator);
  EXPECT_EQ(s.p().screen.At(24, 61).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.WhereX(), 61);
  EXPECT_EQ(s.p().screen.WhereY(), 24);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SelectionMenuKeys,
    testing::Values(SelectionCase{"{Enter}", 1, 1, " 1 ", 0},
                    SelectionCase{"3{Enter}", 1, 3, " 3 ", 0},
                    SelectionCase{"c{Enter}", 1, 4, " C ", 0},
                    SelectionCase{"C{Enter}", 1, 4, " C ", 0},
                    SelectionCase{"x{Enter}", 1, 5, " X ", 0},
                    SelectionCase{"{Up}{Enter}", 1, 5, " X ", 0},     // wraps to the exit item
                    SelectionCase{"X{Down}{Enter}", 1, 1, " 1 ", 0},  // and back to the first
                    SelectionCase{"{Down}{Down}{Enter}", 1, 3, " 3 ", 0},
                    SelectionCase{"H{Enter}", 1, 5, " X ", 0},         // a plain "H" is Up
                    SelectionCase{"PP{Enter}", 1, 3, " 3 ", 0},        // a plain "P" is Down
                    SelectionCase{"{Enter}", 3, 3, " 3 ", 0},          // starts on the current item
                    SelectionCase{"{Enter}", 9, 1, " 1 ", 0},          // a stale item starts on 1
                    SelectionCase{"2#{Enter}", 1, 2, " 2 ", 0},        // "#" goes on reading
                    SelectionCase{"{F1};{Enter}", 1, 1, " 1 ", 0},     // accepted, does nothing
                    SelectionCase{"04h{Esc}{Enter}", 2, 2, " 2 ", 4},  // unknown keys beep
                    SelectionCase{"{Left}{F2}{CtrlJ}{Enter}", 1, 1, " 1 ", 3}));

TEST(SelectionMenu, DrawsOnAClearScreen) {
  Session s("2");
  s.p().screen.WriteAt("leftover", 12, 30, HighlightAttr);
  s.p().menus.MenuItems[15] = "stale";
  int current = 1;
  EXPECT_THROW(SelectionMenu(s.p(), FiveItems(), current), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(1), "TITLE");
  EXPECT_EQ(s.TrimmedRow(12), "");
  EXPECT_EQ(s.TrimmedRow(4), "       1. First");
  EXPECT_EQ(s.TrimmedRow(21), "       X. EXIT");
  EXPECT_EQ(s.p().screen.Text(24, 1, 23), "Or Type in the number: ");
  EXPECT_EQ(s.p().screen.Text(24, 61, 3), " 2 ");
  // A key moves the bar at once; nothing is chosen until Enter.
  EXPECT_EQ(s.p().screen.At(4, 7).attr, NormalAttr);
  EXPECT_EQ(s.p().screen.At(5, 17).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(5, 18).attr, NormalAttr);  // the bar is as wide as the text
  EXPECT_EQ(current, 2);
  EXPECT_EQ(s.p().menus.MenuItems[3], " 3. Third ");
  EXPECT_TRUE(s.p().menus.MenuItems[15].Empty());
}

TEST(SelectionMenu, HashShowsTheVersionOverThePrompt) {
  Session s("#");
  int current = 1;
  EXPECT_THROW(SelectionMenu(s.p(), FiveItems(), current), ScriptEnded);
  EXPECT_EQ(std::string(VersionLine), "            Version 8.1c  --  June, 1996           ");
  EXPECT_EQ(s.p().screen.Text(24, 1, 51), VersionLine);
  EXPECT_EQ(s.p().screen.Text(24, 61, 3), " 1 ");
  EXPECT_EQ(s.terminal().Tones(), 0);
}

TEST(SelectionMenu, HashUsesTheInstancesRowAndIndicatorCell) {
  Session s("#{Down}");
  SelectionMenuSpec spec = FiveItems();
  spec.version_row = 22;
  spec.indicator_row = 23;
  spec.indicator_col = 70;
  int current = 1;
  EXPECT_THROW(SelectionMenu(s.p(), spec, current), ScriptEnded);
  EXPECT_EQ(s.p().screen.Text(22, 1, 51), VersionLine);
  EXPECT_EQ(s.p().screen.Text(23, 70, 3), " 2 ");
  EXPECT_EQ(s.p().screen.WhereX(), 70);
  EXPECT_EQ(s.p().screen.WhereY(), 23);
}

// A small bar menu like the output choice: four items, the last is the quit item.
BarMenuSpec FourBars() {
  BarMenuSpec spec;
  spec.rows = {12, 13, 14, 17};
  spec.texts = {" 1. Screen ", " 2. Printer ", " 3. File ", " X. Quit "};
  spec.hash_text = "Press any key: ";
  spec.draw_fixed = [](ScreenContext& c) { c.screen.WriteAt("OUTPUT", 3, 20, BrightAttr); };
  return spec;
}

struct BarCase {
  const char* keys;
  int chosen;
  bool cancel;
  int tones = 0;
  bool preset_cancel = false;
  bool clear_cancel = true;
  bool quit_sets_cancel = true;
};

void PrintTo(const BarCase& k, std::ostream* out) {
  *out << k.keys;
}

class BarMenuKeys : public testing::TestWithParam<BarCase> {};

TEST_P(BarMenuKeys, ChooseWithTheBarOnly) {
  const BarCase& k = GetParam();
  Session s(k.keys);
  s.p().menus.CancelFlag = k.preset_cancel;
  BarMenuSpec spec = FourBars();
  spec.clear_cancel = k.clear_cancel;
  spec.quit_sets_cancel = k.quit_sets_cancel;
  EXPECT_EQ(BarMenu(s.p(), spec), k.chosen);
  EXPECT_EQ(s.p().menus.CancelFlag, k.cancel);
  EXPECT_EQ(s.terminal().Tones(), k.tones);
  EXPECT_TRUE(s.terminal().Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BarMenuKeys,
    testing::Values(BarCase{"{Enter}", 1, false}, BarCase{"{Down}{Down}{Enter}", 3, false},
                    BarCase{"PP{Enter}", 3, false}, BarCase{"PPH{Enter}", 2, false},
                    BarCase{"{Up}{Enter}", 0, true},  // wraps to the quit item
                    BarCase{"X{Enter}", 0, true}, BarCase{"x{Enter}", 0, true},
                    BarCase{"x{Down}{Enter}", 1, false},  // and from it to the first
                    BarCase{"#a", 0, false},              // "#" and a key leave without a choice
                    BarCase{"#{Enter}", 0, true, 0, true, false},  // nor touch the flag
                    BarCase{"12c{Left}{Enter}", 1, false, 4},      // items are not chosen by key
                    BarCase{"{Enter}", 1, false, 0, true},         // the flag is cleared first
                    BarCase{"{Enter}", 1, true, 0, true, false},   // unless the menu keeps it
                    BarCase{"X{Enter}", 0, false, 0, false, true, false}));  // quit only leaves

TEST(BarMenu, DrawsItemsOverTheFixedTextsWithoutClearing) {
  Session s("{Down}{Down}");
  s.p().screen.WriteAt("kept", 1, 1, NormalAttr);
  s.p().menus.MenuItems[9] = "stale";
  EXPECT_THROW(BarMenu(s.p(), FourBars()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(1), "kept");
  EXPECT_EQ(s.p().screen.Text(3, 20, 6), "OUTPUT");
  EXPECT_EQ(s.p().screen.Text(12, 15, 11), " 1. Screen ");
  EXPECT_EQ(s.p().screen.Text(17, 15, 9), " X. Quit ");
  EXPECT_EQ(s.p().screen.At(12, 15).attr, NormalAttr);
  EXPECT_EQ(s.p().screen.At(14, 15).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(14, 23).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(14, 24).attr, NormalAttr);
  // The cursor follows the bar at the item column.
  EXPECT_EQ(s.p().screen.WhereX(), 15);
  EXPECT_EQ(s.p().screen.WhereY(), 14);
  EXPECT_TRUE(s.p().menus.MenuItems[9].Empty());
  EXPECT_EQ(s.p().menus.MenuItems[4], " X. Quit ");
}

TEST(BarMenu, FirstItemStartsHighlightedWithTheCursorOnIt) {
  Session s;
  EXPECT_THROW(BarMenu(s.p(), FourBars()), ScriptEnded);
  EXPECT_EQ(s.p().screen.At(12, 15).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(17, 15).attr, NormalAttr);
  EXPECT_EQ(s.p().screen.WhereX(), 15);
  EXPECT_EQ(s.p().screen.WhereY(), 12);
}

TEST(BarMenu, HashWritesItsTextWithALineEndThenWaits) {
  Session s("#");
  BarMenuSpec spec = FourBars();
  spec.hash_text = VersionLine;
  EXPECT_THROW(BarMenu(s.p(), spec), ScriptEnded);  // still waiting for its key
  EXPECT_EQ(s.p().screen.Text(23, 1, 51), VersionLine);
  EXPECT_EQ(s.p().screen.WhereX(), 1);
  EXPECT_EQ(s.p().screen.WhereY(), 24);
}

}  // namespace
}  // namespace kx
