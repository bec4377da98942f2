/*
 * Plays scripted keys into the main menu and checks the screen, the tones and the exit code they
 * lead to. MenuSession first queues the keys that choose a regatta, and Run adds a test's own keys
 * and starts the menu. Running out of keys stops the menu where it waits, so the screen can be
 * inspected as the user would see it at that moment.
 */
#include "app/main_menu.hpp"

#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "screen/script_terminal.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// A session past the regatta choice of an existing regatta "club".
struct MenuSession : Session {
  // The two empty files make the regatta exist. These keys are queued first, so the first Run uses
  // them up before its own.
  MenuSession() {
    WriteFile("club.rac", {});
    WriteFile("club.fin", {});
    Keys("{Down}{Down}{Enter}");
  }
  // Runs the menu on the keys; returns the exit code, or -1 when the keys ran out first.
  int Run(std::string_view keys) {
    Keys(keys);
    try {
      MainMenu(p());
    } catch (const ProgramExit& e) {
      return e.code;
    } catch (const ScriptEnded&) {
    }
    return -1;
  }
  std::string Indicator() const { return p_const().screen.Text(24, 61, 3); }
  // p() is not const, so the cast lets the const helpers read the screen; they change nothing
  // through it.
  const Program& p_const() const { return const_cast<MenuSession*>(this)->p(); }
  // Finds the bar by its highlight in column 8. Screen rows count from 1, so 0 can stand for no
  // bar.
  int BarRow() const {
    for (int row = 4; row <= 21; ++row)
      if (p_const().screen.At(row, 8).attr == HighlightAttr) return row;
    return 0;
  }
};

TEST(MainMenu, DrawsEveryRowAndStartsOnItemOne) {
  MenuSession s;
  s.Run("");
  EXPECT_EQ(s.TrimmedRow(1), "            KELMORIX!  REGATTA SCORING PROGRAM");
  EXPECT_EQ(s.TrimmedRow(4), "       1. Enter the Racing CLASSES and Handicap Method");
  EXPECT_EQ(s.TrimmedRow(21), "       X. EXIT from this program");
  EXPECT_EQ(s.TrimmedRow(23), "Use arrow keys to move cursor and Press ENTER to select");
  EXPECT_EQ(s.Row(24).substr(0, 60),
            "Or Type in the number of the option chosen and press Enter: ");
  EXPECT_EQ(s.Indicator(), " 1 ");
  EXPECT_EQ(s.p().screen.At(24, 61).attr, HighlightAttr);
  EXPECT_EQ(s.BarRow(), 4);
  EXPECT_EQ(s.p().screen.CursorRow(), 24);
  EXPECT_EQ(s.p().screen.CursorCol(), 61);
}

TEST(MainMenu, KeysMoveTheBarAndNothingRunsBeforeEnter) {
  struct Case {
    const char* keys;
    const char* indicator;
    int bar_row;
    int tones;
  };
  // The bar wraps both ways: Up from 1 lands on X in row 21, and Down from X returns to 1. H acts
  // as Up and P as Down, so "9P" ends on C. The keys 0, Z and F3 sound a tone and leave the bar
  // alone.
  const std::vector<Case> cases = {
      {"5", " 5 ", 12, 0},           {"{Up}", " X ", 21, 0},
      {"{Up}{Down}", " 1 ", 4, 0},   {"c", " C ", 20, 0},
      {"x{Down}", " 1 ", 4, 0},      {"H", " X ", 21, 0},
      {"9P", " C ", 20, 0},          {"0", " 1 ", 4, 1},
      {"{F1};", " 1 ", 4, 0},        {"Z{F3}", " 1 ", 4, 2},
      {"{Down}{Down}", " 3 ", 8, 0},
  };
  for (const auto& c : cases) {
    MenuSession s;
    EXPECT_EQ(s.Run(c.keys), -1) << c.keys;
    EXPECT_EQ(s.Indicator(), c.indicator) << c.keys;
    EXPECT_EQ(s.BarRow(), c.bar_row) << c.keys;
    EXPECT_EQ(s.terminal().Tones(), c.tones) << c.keys;
  }
}

TEST(MainMenu, VersionLineOverwritesThePromptAndTheNextKeyStillWorks) {
  MenuSession s;
  s.Run("#");
  EXPECT_EQ(s.Row(24).substr(0, 51), "            Version 8.1c  --  June, 1996           ");
  s.Run("3");
}

TEST(MainMenu, AfterAnItemRunsTheMenuIsRedrawnWithTheBarOnIt) {
  MenuSession s;
  // The handicap menu, left by its QUIT item at once.
  s.Run("8{Enter}X{Enter}");
  EXPECT_EQ(s.Indicator(), " 8 ");
  EXPECT_EQ(s.BarRow(), 17);
  EXPECT_EQ(s.TrimmedRow(1), "            KELMORIX!  REGATTA SCORING PROGRAM");
}

TEST(MainMenu, XEndsWithCodeZeroAndItemNineCancelEndsToo) {
  MenuSession a;
  EXPECT_EQ(a.Run("X{Enter}"), 0);
  MenuSession b;
  EXPECT_EQ(b.Run("9{Enter}{Enter}"), 0);  // item 9, then CANCEL in the list
}

// Quitting the scoring menu must end that visit only, so CancelFlag has to be clear once the main
// menu is back.
TEST(MainMenu, TheScoringVisitAlwaysLeavesTheModelLoadingAllClasses) {
  MenuSession s;
  s.Run("5{Enter}X{Enter}");  // the scoring menu, quit at once
  EXPECT_TRUE(s.model().LoadAllClasses);
  EXPECT_FALSE(s.p().menus.CancelFlag);
  EXPECT_EQ(s.Indicator(), " 5 ");
}

}  // namespace
}  // namespace kx
