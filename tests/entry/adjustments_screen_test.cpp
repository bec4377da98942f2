// The scoring adjustments screen of a race: what it shows, adding, changing and deleting
// adjustments, what it refuses where it is typed, and that it leaves the screen it was opened
// from as it was.

#include "entry/adjustments_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "entry/entry_fixture.hpp"
#include "screen/grid_editor.hpp"
#include "shell/program.hpp"
#include "shell/score_adjustments.hpp"
#include "support/golden_screen.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::RunScreen;
using test::Session;

constexpr const char* kFile = "club.adj";

ScoreAdjustment Record(std::string_view racer, int race, AdjustmentCode code, double value,
                       bool average = false) {
  return {StrN<15>(racer), race, code, value, average};
}

// Race 2 has three adjustments, one of a racer no longer entered; race 1 has one.
const std::vector<ScoreAdjustment> kStored = {
    Record("Larson", 1, AdjustmentCode::DPI, 1),
    Record("Woods", 2, AdjustmentCode::ZFP, 20),
    Record("Costa", 2, AdjustmentCode::RDG, 0, true),
    Record("Gone", 2, AdjustmentCode::DPI, 2),
};

class AdjustmentsScreenTest : public testing::Test {
 protected:
  explicit AdjustmentsScreenTest(ScoringRules rules = ScoringRules::AppendixA) {
    s.p().settings.RulesByte = static_cast<uint8_t>(rules);
    test::RegattaTable regatta{.name = "club", .classes = {{1, "Lasers", "F"}}};
    for (const char* racer : {"Woods", "Braverman", "Siljander", "Costa", "Larson", "Charles"})
      regatta.entries.push_back({.racer = racer});
    test::MakeRegatta(s, regatta);
    if (rules == ScoringRules::AppendixA) {
      EXPECT_TRUE(SaveAdjustments(s.p(), kStored));
    }
  }
  // Opens race 2; false when the keys ran out first.
  bool Run(std::string_view keys, int race = 2) {
    s.Keys(keys);
    return RunScreen([&] { AdjustmentsScreen(s.p(), race); });
  }
  std::vector<ScoreAdjustment> Stored() {
    const AdjustmentsLoad load = LoadAdjustments(s.p());
    EXPECT_TRUE(load.Trusted);
    return load.Records;
  }
  // The line's columns left of the legend.
  std::string FormLine(int row) {
    std::string text = s.p().screen.Text(row, 1, 48);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  bool OnScreen(std::string_view text) const {
    for (int row = 1; row <= 25; ++row)
      if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
  }

  Session s;
};

TEST_F(AdjustmentsScreenTest, ShowsTheRacesAdjustments) {
  EXPECT_FALSE(Run(""));
  test::ExpectScreenMatchesGolden(s.p().screen, "adjustments_race");
  EXPECT_EQ(FormLine(4), " 1. Woods__________   ZFP   ______");
  EXPECT_EQ(FormLine(5), " 2. Costa__________   RDG   A_____");
  EXPECT_EQ(FormLine(6), " 3. Gone___________   DPI   2_____  not entered");
}

TEST_F(AdjustmentsScreenTest, F1ListsTheRacersByName) {
  EXPECT_FALSE(Run("{Down}{Down}{Down}{F1}"));
  test::ExpectScreenMatchesGolden(s.p().screen, "adjustments_racers");
}

TEST_F(AdjustmentsScreenTest, AddsChangesAndDeletesThenSavesWithF2) {
  // Line 2: the average becomes 4.5 points. Line 3: the name emptied deletes it. Line 4: a
  // racer from the list with an SCP of 30%; line 5: a racer typed in another case, with a DPI.
  EXPECT_TRUE(
      Run("{Down}{Enter}{Enter}4.5"
          "{Down}{Left}{Left}{Del}{Del}{Del}{Del}"
          "{Down}{F1}{Down}{Down}{Enter}SCP{Enter}30"
          "{Down}{Left}{Left}braverman{Enter}dpi{Enter}1.5{F2}"));
  EXPECT_EQ(Stored(), (std::vector<ScoreAdjustment>{
                          Record("Larson", 1, AdjustmentCode::DPI, 1),
                          Record("Woods", 2, AdjustmentCode::ZFP, 20),
                          Record("Costa", 2, AdjustmentCode::RDG, 4.5),
                          Record("Charles", 2, AdjustmentCode::SCP, 30),
                          Record("Braverman", 2, AdjustmentCode::DPI, 1.5),
                      }));
  EXPECT_TRUE(s.terminal().Empty());
}

TEST_F(AdjustmentsScreenTest, AnEmptyFileTakesItsFirstAdjustment) {
  s.WriteFile(kFile, {});
  EXPECT_TRUE(Run("Woods{Enter}SCP{F2}", 5));
  EXPECT_EQ(Stored(), std::vector<ScoreAdjustment>{Record("Woods", 5, AdjustmentCode::SCP, 20)});
}

TEST_F(AdjustmentsScreenTest, RefusesNonsenseWhereItIsTyped) {
  const struct {
    const char* keys;  // typed on line 4
    int field_col;     // where the cursor stays
    const char* message;
  } cases[] = {
      {"Nobody{Enter}", 5, "named \"Nobody\""},
      {"Woods{Enter}XYZ{Enter}", 23, "\"XYZ\" is not one of the codes"},
      {"costa{Enter}RDG{Enter}", 23, "Costa already has RDG in this"},
      {"Woods{Enter}SCP{Enter}120{Enter}", 29, "SCP takes a percentage"},
      {"Woods{Enter}SCP{Enter}0{Enter}", 29, "more than 0"},
      {"Woods{Enter}DPI{Enter}-2{Enter}", 29, "DPI adds points"},
      {"Woods{Enter}DPI{Enter}{Enter}", 29, "DPI needs the points it adds."},
      {"Woods{Enter}DPI{Enter}1.2.3{Enter}", 29, "\"1.2.3\" is not a number."},
      {"Charles{Enter}ZFP{Enter}5{Enter}", 29, "leave its value empty"},
      {"Charles{Enter}RDG{Enter}AA{Enter}", 29, "\"AA\" is not a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const std::string keys = std::string("{Down}{Down}{Down}") + c.keys;
    EXPECT_FALSE(Run(keys));
    EXPECT_TRUE(OnScreen(c.message)) << c.message;
    // Once the message is read, the cursor is back in the field.
    EXPECT_FALSE(Run(keys + "{Enter}"));
    EXPECT_EQ(s.p().screen.CursorRow(), 7);
    EXPECT_EQ(s.p().screen.CursorCol(), c.field_col);
    EXPECT_EQ(Stored(), kStored);
  }
}

TEST_F(AdjustmentsScreenTest, ARefusedValueShowsWhy) {
  EXPECT_FALSE(Run("{Down}{Down}{Down}Woods{Enter}SCP{Enter}120{Enter}"));
  test::ExpectScreenMatchesGolden(s.p().screen, "adjustments_refused");
}

TEST_F(AdjustmentsScreenTest, F2RefusesALineWithoutACode) {
  EXPECT_FALSE(Run("{Down}{Down}{Down}Woods{F2}"));
  EXPECT_TRUE(OnScreen("Line 4: Give the line a code"));
  EXPECT_FALSE(Run("{Down}{Down}{Down}Woods{F2}{Enter}"));
  EXPECT_EQ(s.p().screen.CursorRow(), 7);
  EXPECT_EQ(s.p().screen.CursorCol(), 23);
  EXPECT_EQ(Stored(), kStored);
}

TEST_F(AdjustmentsScreenTest, EscAsksBeforeChangesAreLost) {
  // Back to the form, then out without saving.
  EXPECT_TRUE(Run("{Del}{Esc}Y{Esc}N"));
  EXPECT_EQ(Stored(), kStored);
  // Nothing changed: no question.
  EXPECT_TRUE(Run("{Esc}"));
  EXPECT_TRUE(s.terminal().Empty());
}

TEST_F(AdjustmentsScreenTest, PagesHoldSixtyLines) {
  std::vector<ScoreAdjustment> many;
  for (int k = 1; k <= MaxAdjustmentsPerRace; ++k)
    many.push_back(Record("Boat " + std::to_string(k), 2, AdjustmentCode::DPI, k));
  ASSERT_TRUE(SaveAdjustments(s.p(), many));
  EXPECT_FALSE(Run("{F10}{F10}"));
  EXPECT_EQ(s.TrimmedRow(1).substr(67), "Page 3 of 3");
  EXPECT_EQ(FormLine(23), "60. Boat 60________   DPI   60____  not entered");
  // There is no page after it.
  EXPECT_FALSE(Run("{F10}{F10}{F10}"));
  EXPECT_TRUE(OnScreen("A race has at most 60 adjustments: this is the last page."));
  EXPECT_FALSE(Run("{F10}{F10}{F9}"));
  EXPECT_EQ(FormLine(4).substr(0, 12), "21. Boat 21_");
}

TEST_F(AdjustmentsScreenTest, LeavesTheScreenItWasOpenedFrom) {
  Screen& screen = s.p().screen;
  screen.WriteAt("Race No.:  2           Special*", 1, 1, NormalAttr);
  screen.GotoXY(45, 4);
  // The finish screen's form: its work area and cursor.
  GridState& g = s.p().grid_state;
  g.grid.Text(1, 5) = "DN";
  g.editor.CurrentRow = 1;
  g.editor.CurrentField = 5;
  const std::string row1 = s.Row(1);
  EXPECT_TRUE(Run("Woods{Enter}DPI{Enter}2{F2}"));
  EXPECT_EQ(s.Row(1), row1);
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorCol(), 45);
  EXPECT_EQ(g.grid.Text(1, 5).str(), "DN");
  EXPECT_EQ(g.editor.CurrentField, 5);
}

// As a finish screen opens it: from a key of a form being edited, which then goes on.
TEST_F(AdjustmentsScreenTest, AFormThatOpensItGoesOnWhereItWas) {
  struct OpeningForm : PlainMode {
    explicit OpeningForm(Program& p) : p(p) {}
    void F1(GridRun&) override { AdjustmentsScreen(p, 2); }
    Program& p;
  } form(s.p());
  GridState& g = s.p().grid_state;
  g.grid.Clear();
  g.grid.Declare(1, 1, 4, 45, 8);
  g.editor.CurrentRow = 1;
  g.editor.CurrentField = 1;
  s.p().screen.ClrScr();
  s.Keys("ab{F1}{Down}{Enter}DPI{Enter}3{F2}c{F2}");
  EXPECT_EQ(RunGrid(s.p(), g, form, 1, 1), GridOutcome::Process);
  EXPECT_EQ(g.grid.Text(1, 1).str(), "abc");
  // Line 2 became a DPI of 3 points.
  EXPECT_EQ(Stored().at(2), Record("Costa", 2, AdjustmentCode::DPI, 3));
}

TEST_F(AdjustmentsScreenTest, ADamagedFileIsToldAboutAndLeftAsItIs) {
  const Bytes damaged(33, 1);
  s.WriteFile(kFile, damaged);
  EXPECT_FALSE(Run(""));
  EXPECT_TRUE(OnScreen("The adjustments file club.adj is damaged"));
  EXPECT_TRUE(Run("{Enter}"));
  EXPECT_EQ(s.ReadFile(kFile), damaged);
}

class ClassicRules : public AdjustmentsScreenTest {
 protected:
  ClassicRules() : AdjustmentsScreenTest(ScoringRules::Classic) {}
};

TEST_F(ClassicRules, OnlySayThatTheCodesAreNotUsed) {
  EXPECT_FALSE(Run(""));
  EXPECT_TRUE(OnScreen("The club scores by the classic rules"));
  EXPECT_TRUE(Run("{Enter}"));
  EXPECT_FALSE(s.Exists(kFile));
}

}  // namespace
}  // namespace kx
