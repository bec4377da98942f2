// The penalty table's cursor rules, on a table laid out as the configuration screen would.

#include "entry/penalty_table_mode.hpp"

#include <gtest/gtest.h>

#include "support/session.hpp"

namespace kx {
namespace {

constexpr int kFirstLine = 5;  // row r is on screen line r + 4

struct Table {
  explicit Table(std::string_view keys)
      : s(keys),
        mode({"DNF", "DNS", "DSQ", "DNC", "PMS", "RET"},
             {"zero", "one", "two", "three", "four", "five"}) {
    for (int r = 1; r <= 6; ++r) {
      g.grid.Declare(r, 1, r + kFirstLine - 1, 30, 1);
      g.grid.Declare(r, 2, r + kFirstLine - 1, 33, 30);
      g.grid.Declare(r, 3, r + kFirstLine - 1, 65, 2);
      g.grid.Declare(r, 4, r + kFirstLine - 1, 70, 2);
      g.grid.Text(r, 1) = "2";
      g.grid.Text(r, 4) = "1";
    }
    g.grid.Text(2, 1) = "5";  // row 2 uses the extra value
  }
  void Run(int row, int field) {
    g.editor.CurrentRow = row;
    g.editor.CurrentField = field;
    try {
      RunGrid(s.p(), g, mode, 4, 6);
    } catch (const ScriptEnded&) {
    }
  }
  test::Session s;
  PenaltyTableMode mode;
  GridState g;
};

struct PenaltyMoveCase {
  int row, field;
  const char* keys;
  int to_row, to_field;
  int tones;
};

class PenaltyTableMoves : public testing::TestWithParam<PenaltyMoveCase> {};

TEST_P(PenaltyTableMoves, FollowThePenaltyTableRules) {
  const PenaltyMoveCase& c = GetParam();
  Table t(c.keys);
  t.Run(c.row, c.field);
  EXPECT_EQ(t.g.editor.CurrentRow, c.to_row) << c.keys;
  EXPECT_EQ(t.g.editor.CurrentField, c.to_field) << c.keys;
  EXPECT_EQ(t.s.terminal().Tones(), c.tones) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PenaltyTableMoves,
    testing::Values(
        // Enter in the option field reaches the extra value only with option 5.
        PenaltyMoveCase{1, 1, "{Enter}", 1, 4, 0}, PenaltyMoveCase{2, 1, "{Enter}", 2, 3, 0},
        PenaltyMoveCase{2, 3, "{Enter}", 2, 4, 0}, PenaltyMoveCase{1, 4, "{Enter}", 2, 1, 0},
        PenaltyMoveCase{6, 4, "{Enter}", 1, 1, 0}, PenaltyMoveCase{1, 1, "{Left}", 1, 4, 0},
        PenaltyMoveCase{2, 4, "{Left}", 2, 3, 0}, PenaltyMoveCase{1, 4, "{Left}", 1, 1, 0},
        PenaltyMoveCase{2, 3, "{Right}{Right}", 2, 4, 0},
        PenaltyMoveCase{1, 4, "{Right}{Right}", 1, 1, 0}, PenaltyMoveCase{1, 4, "{Up}", 1, 4, 0},
        PenaltyMoveCase{3, 4, "{Up}", 2, 1, 0}, PenaltyMoveCase{6, 1, "{Down}", 6, 1, 0},
        PenaltyMoveCase{3, 1, "{Down}", 4, 1, 0},
        // The option is 0 to 5; the other fields take digits.
        PenaltyMoveCase{1, 1, "6", 1, 1, 1}, PenaltyMoveCase{1, 4, "x", 1, 4, 1}));

TEST(PenaltyTable, ShowsTheRowWithItsLabelDescriptionAndAlignedPoints) {
  Table t("5{Down}");
  t.g.grid.Text(1, 3) = "12";
  t.Run(1, 1);
  EXPECT_EQ(t.s.p().screen.Text(5, 7, 3), "DNF");
  EXPECT_EQ(t.s.p().screen.Text(5, 30, 1), "5");
  EXPECT_EQ(t.s.p().screen.Text(5, 33, 4), "five");
  EXPECT_EQ(t.s.p().screen.Text(5, 65, 2), "12");
  EXPECT_EQ(t.s.p().screen.Text(5, 70, 2), " 1");
  EXPECT_EQ(t.s.p().screen.At(5, 30).attr, NormalAttr);
  // The row entered is highlighted: option, then points (no extra value with option 2).
  EXPECT_EQ(t.s.p().screen.At(6, 30).attr, HighlightAttr);
  EXPECT_EQ(t.s.p().screen.At(6, 70).attr, HighlightAttr);
}

TEST(PenaltyTable, PointsAreRightAlignedInTwoColumns) {
  EXPECT_EQ(PenaltyTableMode::PointsText("3"), " 3");
  EXPECT_EQ(PenaltyTableMode::PointsText("3 "), " 3");
  EXPECT_EQ(PenaltyTableMode::PointsText("12"), "12");
}

}  // namespace
}  // namespace kx
