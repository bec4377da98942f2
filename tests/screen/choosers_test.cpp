/*
 * Plays key scripts into the chooser menus and checks the returned choice, the cancel flag, the
 * tones and the drawn bar. The case tables run a whole visit, up to a key that closes the chooser.
 * Tests that inspect a menu while it is open let the script run out instead, so that ScriptEnded
 * leaves the screen as it stood at the wait. Calls on one Session share state: the cursor says
 * where buttons go, MenuItems holds the labels, and ClassChooserLine keeps the bar's place between
 * visits to the class list.
 */
#include "screen/choosers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "screen/boxes.hpp"
#include "screen/menus.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

struct ChoiceCase {
  const char* keys;
  bool first;
};
void PrintTo(const ChoiceCase& k, std::ostream* out) {
  *out << k.keys;
}

class YesNoKeys : public testing::TestWithParam<ChoiceCase> {};

TEST_P(YesNoKeys, EndWithTheChoice) {
  Session s(GetParam().keys);
  s.p().screen.GotoXY(10, 7);
  EXPECT_EQ(YesNoChooser(s.p()), GetParam().first);
  EXPECT_EQ(s.terminal().Tones(), 0);  // the chooser never beeps
  EXPECT_TRUE(s.terminal().Empty());
}

// Plain H, K, M and P act as arrows because their character codes 72, 75, 77 and 80 equal the scan
// codes of Up, Left, Right and Down. With two buttons a step in either direction flips the bar, so
// "{Left}{Enter}" gives NO and "PP{Enter}" comes back to YES. Y and N choose at once, without
// Enter.
INSTANTIATE_TEST_SUITE_P(
    Scripts, YesNoKeys,
    testing::Values(ChoiceCase{"{Enter}", true}, ChoiceCase{"n", false}, ChoiceCase{"N", false},
                    ChoiceCase{"y", true}, ChoiceCase{"{Right}y", true},  // wherever the bar is
                    ChoiceCase{"{Right}{Enter}", false}, ChoiceCase{"{Left}{Enter}", false},
                    ChoiceCase{"{Up}{Down}{Enter}", true}, ChoiceCase{"M{Enter}", false},
                    ChoiceCase{"K{Enter}", false}, ChoiceCase{"H{Enter}", false},
                    ChoiceCase{"PP{Enter}", true},
                    ChoiceCase{"q3 {F2}{Esc}{Tab}{Home}{Enter}", true}));  // ignored, silently

TEST(ChoiceChooser, DrawsTwoButtonsAtTheCursorAndFollowsTheBar) {
  Session s("{Right}");
  // A leftover from a longer menu, in a slot that the two buttons do not use; the chooser has to
  // empty it.
  s.p().menus.MenuItems[7] = "stale";
  s.p().screen.GotoXY(10, 7);
  EXPECT_THROW(YesNoChooser(s.p()), ScriptEnded);
  const Screen& screen = s.p().screen;
  // " YES " fills columns 10 to 14, a blank follows, and " NO " fills 16 to 19. The attribute
  // checks below rest on these columns: after Right the bar covers 16 to 19 and the cursor stands
  // on 16.
  EXPECT_EQ(screen.Text(7, 10, 11), " YES   NO  ");
  EXPECT_EQ(screen.At(7, 10).attr, NormalAttr);
  EXPECT_EQ(screen.At(7, 16).attr, HighlightAttr);
  EXPECT_EQ(screen.At(7, 19).attr, HighlightAttr);
  EXPECT_EQ(screen.At(7, 20).attr, NormalAttr);
  EXPECT_EQ(screen.WhereX(), 16);
  EXPECT_EQ(screen.WhereY(), 7);
  EXPECT_EQ(s.p().menus.MenuItems[1], " YES ");
  EXPECT_EQ(s.p().menus.MenuItems[2], " NO ");
  EXPECT_TRUE(s.p().menus.MenuItems[7].Empty());
}

TEST(ChoiceChooser, StartsOnTheFirstButtonWithTheCursorOnIt) {
  Session s;
  s.p().screen.GotoXY(20, 14);
  EXPECT_THROW(FinishInputChooser(s.p()), ScriptEnded);
  const Screen& screen = s.p().screen;
  EXPECT_EQ(screen.Text(14, 20, 42), " TYPE SAIL NUMBERS     FULL SCREEN OPTION ");
  EXPECT_EQ(screen.At(14, 20).attr, HighlightAttr);
  // The first button is 19 characters wide, columns 20 to 38. Three blanks separate it from the
  // second, whose first cell is column 42.
  EXPECT_EQ(screen.At(14, 38).attr, HighlightAttr);
  EXPECT_EQ(screen.At(14, 42).attr, NormalAttr);
  EXPECT_EQ(screen.WhereX(), 20);
  EXPECT_EQ(screen.WhereY(), 14);
}

TEST(ChoiceChooser, TakesTheCursorRelativeToTheWindow) {
  Session s("{Down}");
  s.p().screen.Window(11, 6, 70, 20);
  s.p().screen.GotoXY(5, 3);  // screen column 15, row 8
  // The last argument is the distance from the first button to the second: 15 + 4 = 19 on the
  // screen, and 5 + 4 = 9 in the window's own columns, which WhereX reports.
  EXPECT_THROW(ChoiceChooser(s.p(), " A ", " B ", 4), ScriptEnded);
  EXPECT_EQ(s.p().screen.Text(8, 15, 8), " A   B  ");
  EXPECT_EQ(s.p().screen.At(8, 19).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.WhereX(), 9);
  EXPECT_EQ(s.p().screen.WhereY(), 3);
}

TEST(ChoiceChooser, FinishInputChoice) {
  // One script serves three calls: Enter ends the first, Right and Enter the second, Y the third.
  // The second result also shows that the bar starts on the first button again.
  Session s("{Enter}{Right}{Enter}Y");
  EXPECT_TRUE(FinishInputChooser(s.p()));
  EXPECT_FALSE(FinishInputChooser(s.p()));
  EXPECT_TRUE(FinishInputChooser(s.p()));
}

struct FirstPlaceCase {
  const char* keys;
  // Number of the chosen button as text, not the points it offers: "1" means the left button, 3/4
  // Point, and "2" means 1 Point.
  const char* result;
};
void PrintTo(const FirstPlaceCase& k, std::ostream* out) {
  *out << k.keys;
}

class FirstPlaceKeys : public testing::TestWithParam<FirstPlaceCase> {};

TEST_P(FirstPlaceKeys, DigitsChooseDirectly) {
  Session s(GetParam().keys);
  s.p().screen.GotoXY(30, 12);
  EXPECT_EQ(FirstPlaceChooser(s.p()), GetParam().result);
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(s.p().screen.Text(12, 30, 24), " 3/4 Point     1 Point  ");
}

INSTANTIATE_TEST_SUITE_P(Scripts, FirstPlaceKeys,
                         testing::Values(FirstPlaceCase{"1", "1"}, FirstPlaceCase{"2", "2"},
                                         FirstPlaceCase{"{Right}1", "1"},
                                         FirstPlaceCase{"{Enter}", "1"},
                                         FirstPlaceCase{"{Right}{Enter}", "2"},
                                         FirstPlaceCase{"n{Enter}", "1"},  // no Y/N here
                                         FirstPlaceCase{"{Right}y{Enter}", "2"}));

// Builds the twelve designations with "_" in the slots of classes not in use. Class numbers count
// from 1, so {3, "Lasers"} lands at index 2.
std::array<std::string, 12> Classes(std::initializer_list<std::pair<int, const char*>> in_use) {
  std::array<std::string, 12> designations;
  designations.fill("_");
  for (const auto& [k, name] : in_use) designations[static_cast<size_t>(k - 1)] = name;
  return designations;
}

// A line of the wide box as the chooser leaves it: frame, a blank column, the text.
std::string InWideBox(std::string text) {
  // The blank goes in before the resize, so that it counts among the 25 inner cells.
  text.insert(0, " ");
  text.resize(25, ' ');
  return "\xB3" + text + "\xB3";
}

struct ClassCase {
  const char* keys;
  // Class number, 0 for CANCEL, or -1 when the chooser is left without a choice.
  int result;
  bool cancel;
  int tones = 0;
};
void PrintTo(const ClassCase& k, std::ostream* out) {
  *out << k.keys;
}

class ClassChooserKeys : public testing::TestWithParam<ClassCase> {};

TEST_P(ClassChooserKeys, ThreeClassesInUse) {
  Session s(GetParam().keys);
  EXPECT_EQ(ClassChooser(s.p(), Classes({{1, "Spinnaker"}, {2, "Cruising"}, {3, "Lasers"}})),
            GetParam().result);
  EXPECT_EQ(s.p().menus.CancelFlag, GetParam().cancel);
  EXPECT_EQ(s.terminal().Tones(), GetParam().tones);
  EXPECT_TRUE(s.terminal().Empty());
}

// The list has four lines, CANCEL and three classes, and wraps at both ends. X in either case
// moves the bar to CANCEL but still needs Enter, so a Down after it lands on class 1. In "#z" the
// second key ends the wait that "#" begins. The last case gets a tone each for "2", Left and Esc,
// keys that the YES/NO chooser ignores silently.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ClassChooserKeys,
    testing::Values(ClassCase{"{Enter}", 0, true},            // CANCEL
                    ClassCase{"{Down}{Enter}", 1, false},     // the first class
                    ClassCase{"PPP{Enter}", 3, false},        // a plain "P" is Down
                    ClassCase{"{Up}{Enter}", 3, false},       // Up on CANCEL: the third class
                    ClassCase{"H{Enter}", 3, false},          // a plain "H" is Up
                    ClassCase{"{Up}{Down}{Enter}", 0, true},  // and back round to CANCEL
                    ClassCase{"{Down}{Down}x{Enter}", 0, true},
                    ClassCase{"{Down}X{Down}{Enter}", 1, false},
                    ClassCase{"#z", -1, false},  // leaves without a choice
                    ClassCase{"2{Left}{Esc}{Down}{Enter}", 1, false, 3}));

TEST(ClassChooser, ListsCancelAndTheClassesInUseInsideTheWideBox) {
  Session s;
  // Set beforehand to show that the chooser clears an old cancel when it opens, before a key is
  // read.
  s.p().menus.CancelFlag = true;
  s.p().menus.MenuItems[20] = "stale";
  DrawWideBox(s.p());
  EXPECT_THROW(ClassChooser(s.p(), Classes({{1, "Spinnaker"}, {2, "Cruising"}, {3, "Lasers"}})),
               ScriptEnded);
  const Screen& screen = s.p().screen;
  EXPECT_EQ(screen.Text(5, 50, 27), InWideBox("  CANCEL "));
  EXPECT_EQ(screen.Text(6, 50, 27), InWideBox(" 1. Spinnaker"));
  EXPECT_EQ(screen.Text(7, 50, 27), InWideBox(" 2. Cruising"));
  EXPECT_EQ(screen.Text(8, 50, 27), InWideBox(" 3. Lasers"));
  EXPECT_EQ(screen.Text(9, 50, 27), InWideBox(""));
  EXPECT_EQ(screen.At(5, 52).attr, HighlightAttr);
  // The bar is as long as the label: "  CANCEL " has nine characters, columns 52 to 60.
  EXPECT_EQ(screen.At(5, 60).attr, HighlightAttr);
  EXPECT_EQ(screen.At(5, 61).attr, NormalAttr);
  EXPECT_EQ(screen.At(6, 52).attr, NormalAttr);
  EXPECT_EQ(screen.WhereX(), 52);
  EXPECT_EQ(screen.WhereY(), 5);
  EXPECT_FALSE(s.p().menus.CancelFlag);
  EXPECT_TRUE(s.p().menus.MenuItems[20].Empty());
}

TEST(ClassChooser, ClassesAfterAnUnusedOneKeepTheirLabels) {
  Session s("{Down}{Down}{Enter}{Down}{Enter}");  // two visits
  const auto designations = Classes({{1, "Big"}, {3, "Small"}, {12, "Last"}});
  EXPECT_EQ(ClassChooser(s.p(), designations), 3);
  EXPECT_EQ(s.p().screen.Text(7, 52, 9), " 3. Small");
  // Class 12 gets the one-character label C, which keeps the names aligned.
  EXPECT_EQ(s.p().screen.Text(8, 52, 8), " C. Last");
  EXPECT_EQ(s.p().screen.Text(9, 52, 4), "    ");
  EXPECT_EQ(ClassChooser(s.p(), designations), 12);  // the bar was left on line 3
}

TEST(ClassChooser, TheBarStartsWhereItWasLeft) {
  Session s("{Down}{Down}{Enter}{Enter}");  // two visits
  const auto designations = Classes({{1, "One"}, {2, "Two"}, {3, "Three"}});
  EXPECT_EQ(ClassChooser(s.p(), designations), 2);
  EXPECT_EQ(s.p().menus.ClassChooserLine, 3);
  // Wiped so that the highlight checked below can come only from the second visit.
  s.p().screen.ClrScr();
  EXPECT_EQ(ClassChooser(s.p(), designations), 2);
  EXPECT_EQ(s.p().screen.At(7, 52).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(5, 52).attr, NormalAttr);
}

TEST(ClassChooser, ALineNoLongerListedStartsOnCancel) {
  Session s("{Enter}");
  s.p().menus.ClassChooserLine = 4;
  EXPECT_EQ(ClassChooser(s.p(), Classes({{1, "One"}, {2, "Two"}})), 0);
  EXPECT_TRUE(s.p().menus.CancelFlag);
  EXPECT_EQ(s.p().menus.ClassChooserLine, 1);
}

TEST(ClassChooser, HashShowsTheVersionAndWaitsForAKey) {
  Session s("#");
  // The script holds nothing after "#", so the exception comes from the wait that follows the
  // version line.
  EXPECT_THROW(ClassChooser(s.p(), Classes({{1, "One"}})), ScriptEnded);
  EXPECT_EQ(s.p().screen.Text(23, 1, 51), VersionLine);
}

TEST(ClassChooser, NoClassInUseListsOnlyCancel) {
  // With a single line, Down and Up both wrap back to CANCEL.
  Session s("{Down}{Up}{Enter}");
  EXPECT_EQ(ClassChooser(s.p(), Classes({})), 0);
  EXPECT_TRUE(s.p().menus.CancelFlag);
  EXPECT_EQ(s.p().screen.Text(6, 52, 4), "    ");
}

TEST(ClassChooser, ALongDesignationStopsAtTheFrame) {
  Session s;
  DrawWideBox(s.p());
  // The temporary string lives until the end of the full expression, and Classes copies its text
  // before then.
  EXPECT_THROW(ClassChooser(s.p(), Classes({{1, std::string(40, 'W').c_str()}})), ScriptEnded);
  // The label takes 4 cells and 20 letters fit after it, columns 52 to 75; the 25th character read
  // is the border in column 76.
  EXPECT_EQ(s.p().screen.Text(6, 52, 25), " 1. " + std::string(20, 'W') + "\xB3");
}

struct NumberCase {
  const char* keys;
  int result;
  bool cancel;
  int tones = 0;
};
void PrintTo(const NumberCase& k, std::ostream* out) {
  *out << k.keys;
}

class NumberChooserKeys : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberChooserKeys, ThreeLines) {
  Session s(GetParam().keys);
  // The caller fills MenuItems from 1 to n before the call; the chooser itself adds Quit in slot n
  // + 1.
  for (int i = 1; i <= 3; ++i) s.p().menus.MenuItems[i] = "Race " + std::to_string(i);
  EXPECT_EQ(NumberChooser(s.p(), 3), GetParam().result);
  EXPECT_EQ(s.p().menus.CancelFlag, GetParam().cancel);
  EXPECT_EQ(s.terminal().Tones(), GetParam().tones);
  EXPECT_TRUE(s.terminal().Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, NumberChooserKeys,
    testing::Values(NumberCase{"{Enter}", 1, false}, NumberCase{"{Down}{Down}{Enter}", 3, false},
                    NumberCase{"{Up}{Enter}", 0, true},  // line 1 up is Quit
                    NumberCase{"PPP{Enter}", 0, true}, NumberCase{"x{Enter}", 0, true},
                    NumberCase{"X{Down}{Enter}", 1, false},  // Quit down is line 1
                    NumberCase{"PH{Enter}", 1, false},
                    NumberCase{"#k", 3, false},  // "#" returns n without cancelling
                    NumberCase{"2{Esc}{Down}{Enter}", 2, false, 2}));

TEST(NumberChooser, ListsTheLinesAndQuitTwoRowsBelow) {
  Session s;
  DrawNarrowBox(s.p());
  for (int i = 1; i <= 3; ++i) s.p().menus.MenuItems[i] = "Race " + std::to_string(i);
  EXPECT_THROW(NumberChooser(s.p(), 3), ScriptEnded);
  const Screen& screen = s.p().screen;
  EXPECT_EQ(screen.Text(5, 50, 12), "\xB3 Race 1   \xB3");
  EXPECT_EQ(screen.Text(7, 50, 12), "\xB3 Race 3   \xB3");
  EXPECT_EQ(screen.Text(8, 50, 12), "\xB3          \xB3");
  // Line i stands in row 4 + i and Quit in row n + 6, which is 9 for three lines.
  EXPECT_EQ(screen.Text(9, 50, 12), "\xB3 Quit     \xB3");
  EXPECT_EQ(screen.At(5, 52).attr, HighlightAttr);
  EXPECT_EQ(screen.At(9, 52).attr, NormalAttr);
  EXPECT_EQ(s.p().menus.MenuItems[4], "Quit");
}

TEST(NumberChooser, TwelveLinesFillTheNarrowBox) {
  Session s("{Up}");
  for (int i = 1; i <= 12; ++i) s.p().menus.MenuItems[i] = std::to_string(i);
  EXPECT_THROW(NumberChooser(s.p(), 12), ScriptEnded);
  EXPECT_EQ(s.p().screen.Text(16, 52, 2), "12");
  // With twelve lines Quit falls in row 12 + 6 = 18, the last inner row of the box, so a longer
  // list would not fit.
  EXPECT_EQ(s.p().screen.Text(18, 52, 4), "Quit");
  EXPECT_EQ(s.p().screen.At(18, 52).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.WhereY(), 18);
}

}  // namespace
}  // namespace kx
