// Finish entry by sail number: picking the finisher from the list, the one-line form, and what
// is stored, including the completion of a penalty and its warning.

#include <gtest/gtest.h>

#include <string>

#include "entry/entry_fixture.hpp"
#include "entry/finish_screens.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

using test::EntryRow;
using test::MakeRegatta;
using test::ReadEntries;
using test::RunScreen;
using test::Session;

// In sail number order already, so the file is byte for byte what the screen would write.
const std::vector<EntryRow> kEntries = {
    {"BLUE HERON", 1, "100", "171", "", {"DNF"}}, {"ALBATROSS", 1, "200", "150", "", {"141103"}},
    {"CORMORANT", 2, "300", "", "", {"3"}},       {"EGRET", 1, "500", "", "", {"001530"}},
    {"GANNET", 1, "700", "", "", {""}},
};

class SailNumbers : public testing::Test {
 protected:
  SailNumbers() { MakeRegatta(s, {{1, "PHRF", "H"}, {2, "Lasers", "F"}}, kEntries); }
  // Runs the screen for race 1; false when the keys ran out first.
  bool Run(std::string_view keys) {
    s.Keys(keys);
    return RunScreen([&] { SailNumberScreen(s.p(), g, 1); });
  }
  std::string Finish(int index) { return ReadEntries(s).at(index).FinishEntry[1].str(); }
  int Tones() { return s.terminal().Tones(); }

  Session s;
  GridState g;
};

TEST_F(SailNumbers, ReturnAtOnceWritesTheFileUnchanged) {
  const Bytes before = s.ReadFile("REGATTA.fin");
  ASSERT_TRUE(Run("{Enter}"));
  EXPECT_EQ(s.ReadFile("REGATTA.fin"), before);
}

TEST_F(SailNumbers, TheChosenFinisherIsShownInTheForm) {
  EXPECT_FALSE(Run("2{Enter}"));
  EXPECT_EQ(s.p().screen.Text(14, 5, 49), "  Skipper     Class  HCP#*   Sail #   Finish Time");
  EXPECT_EQ(s.p().screen.Text(12, 1, 3), " \xDA\xC4");  // the form's frame
  EXPECT_EQ(s.p().screen.Text(16, 5, 48), "ALBATROSS______  1  ______  200_______  14:11:03");
  EXPECT_EQ(s.p().screen.At(16, 45).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.Text(9, 1, 54), "          Press F2 or Ctrl-Enter to Process           ");
  EXPECT_EQ(s.TrimmedRow(24), "  ===  PRESS F1 FOR LIST OF PENALTY DESIGNATIONS ===");
}

TEST_F(SailNumbers, HoursZeroAreShownHere) {
  EXPECT_FALSE(Run("5{Enter}"));
  EXPECT_EQ(s.p().screen.Text(16, 45, 8), "00:15:30");
}

TEST_F(SailNumbers, APositionIsShownRightAlignedAndInsertHandsOutTheNext) {
  EXPECT_FALSE(Run("3{Enter}"));
  EXPECT_EQ(s.p().screen.Text(16, 45, 9), "    3    ");
  ASSERT_TRUE(Run("3{Enter}{Ins}{Enter}{Enter}"));
  EXPECT_EQ(Finish(2), "4");
}

struct FormCase {
  const char* keys;  // after the finisher is chosen
  const char* stored;
  bool warned;
};

class SailNumberForm : public SailNumbers, public testing::WithParamInterface<FormCase> {};

TEST_P(SailNumberForm, StoresTheFinishOfTheChosenEntry) {
  const FormCase& c = GetParam();
  // GANNET: no finish yet. Leaving the list with RETURN ends the screen.
  const std::string warning_key = c.warned ? " " : "";
  ASSERT_TRUE(Run(std::string("7{Enter}") + c.keys + warning_key + "{Enter}"));
  EXPECT_EQ(Finish(4), c.stored) << c.keys;
  EXPECT_EQ(Tones(), c.warned ? 2 : 0) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SailNumberForm,
    testing::Values(FormCase{"151207{F2}", "151207", false},
                    FormCase{"151207{Enter}", "151207", false},
                    FormCase{"151207{CtrlEnter}", "151207", false},
                    // The third letter of a penalty left blank becomes "S", with a warning.
                    FormCase{"DN{F2}", "DNS", true}, FormCase{"d{F2}", "DNS", true},
                    FormCase{"RCP{F2}", "RCP", false}, FormCase{"DSQ{F2}", "DSQ", false},
                    FormCase{"dnf{F2}", "DNF", false},
                    // Not one of the codes: not stored, and the user is told.
                    FormCase{"DNQ{F2}", "", true}, FormCase{"RE{F2}", "", true},
                    // Esc abandons the finisher's changes.
                    FormCase{"1612{Esc}", "", false}));

TEST_F(SailNumbers, TheCompletionWarningSaysWhatWasPutIn) {
  EXPECT_FALSE(Run("7{Enter}DN{F2}"));
  EXPECT_EQ(s.TrimmedRow(10), "OOPS --- You did not enter a penalty correctly for that race.");
  EXPECT_EQ(s.TrimmedRow(11), "I put in an \"S\" where you left a blank, but the \"S\" may not");
  EXPECT_EQ(s.TrimmedRow(12), "be the correct penalty designation.");
  EXPECT_EQ(s.TrimmedRow(14), "Please return to that screen and enter the penalty correctly");
  EXPECT_EQ(s.TrimmedRow(15), "or the results will be skewed!!!!!!");
  EXPECT_EQ(s.TrimmedRow(17), "Press any key to continue:");
}

TEST_F(SailNumbers, ABlankedRacerNameDeletesThatRacerAtTheSave) {
  // GANNET's finish typed, then its name deleted character by character.
  std::string keys = "7{Enter}12{Left}{Left}{Left}{Left}{Left}{Left}";
  for (int k = 0; k < 6; ++k) keys += "{Del}";
  ASSERT_TRUE(Run(keys + "{F2}{Enter}"));
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 4u);
  for (const auto& e : entries) EXPECT_NE(e.RacerName.str(), "GANNET");
}

// F5 in the form opens the race's scoring adjustments; the form then goes on where it was,
// with what was typed still in it. Only the Appendix A rules name the key, on row 23.
TEST_F(SailNumbers, F5OpensTheRacesAdjustmentsAndTheFormGoesOn) {
  for (const ScoringRules rules : {ScoringRules::AppendixA, ScoringRules::Classic}) {
    const bool appendix = rules == ScoringRules::AppendixA;
    SCOPED_TRACE(appendix ? "Appendix A" : "classic");
    MakeRegatta(s, {{1, "PHRF", "H"}, {2, "Lasers", "F"}}, kEntries);
    s.p().settings.RulesByte = static_cast<uint8_t>(rules);
    s.p().work.Rules = rules;
    const int tones = Tones();
    const std::string open = "7{Enter}1512{F5}" + std::string(appendix ? "{Esc}" : "{Enter}");
    EXPECT_FALSE(Run(open));
    EXPECT_EQ(s.p().screen.Text(16, 5, 48), "GANNET_________  1  ______  700_______  15:12:__");
    EXPECT_EQ(s.TrimmedRow(23),
              appendix ? " F5: scoring adjustments of this race (DPI, SCP, ZFP, RDG)" : "");
    ASSERT_TRUE(Run(open + "07{F2}{Enter}"));
    EXPECT_EQ(Finish(4), "151207");
    EXPECT_EQ(Tones(), tones);
  }
}

TEST_F(SailNumbers, EscLeavesTheStoredTimeAsItWas) {
  ASSERT_TRUE(Run("2{Enter}1612{Esc}{Enter}"));
  EXPECT_EQ(Finish(1), "141103");
}

TEST_F(SailNumbers, LoadsAndSavesEveryClassWhateverAnEarlierVisitLoaded) {
  s.p().model.LoadAllClasses = false;
  s.p().model.SelectedClass = 2;
  ASSERT_TRUE(Run("7{Enter}151207{F2}{Enter}"));
  EXPECT_EQ(ReadEntries(s).size(), 5u);
  EXPECT_EQ(Finish(4), "151207");
}

TEST_F(SailNumbers, AFinisherCanBeChosenAgainAndCorrected) {
  ASSERT_TRUE(Run("7{Enter}1{F2}7{Enter}{Right}{Right}55{F2}{Enter}"));
  EXPECT_EQ(Finish(4), "0155");
}

TEST_F(SailNumbers, NoChoiceOffersTheListAgainAndEditsNothing) {
  const Bytes before = s.ReadFile("REGATTA.fin");
  // Down past the five records onto the end marker, Enter; then Esc; then RETURN.
  ASSERT_TRUE(Run("{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Esc}{Enter}"));
  EXPECT_EQ(s.ReadFile("REGATTA.fin"), before);
}

struct FormMoveCase {
  const char* keys;
  int field, col;
  int tones;
};

class SailNumberFormMoves : public SailNumbers, public testing::WithParamInterface<FormMoveCase> {};

TEST_P(SailNumberFormMoves, FollowTheOneLineFormRules) {
  const FormMoveCase& c = GetParam();
  EXPECT_FALSE(Run(std::string("2{Enter}") + c.keys));
  EXPECT_EQ(g.editor.CurrentField, c.field) << c.keys;
  EXPECT_EQ(s.p().screen.WhereX(), c.col) << c.keys;
  EXPECT_EQ(Tones(), c.tones) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SailNumberFormMoves,
    testing::Values(FormMoveCase{"", 5, 45, 0}, FormMoveCase{"{Up}{Down}", 5, 45, 2},
                    // Right from the seconds goes back to the hours.
                    FormMoveCase{"{Right}{Right}{Right}{Right}{Right}{Right}", 5, 45, 0},
                    FormMoveCase{"{Left}", 4, 33, 0},
                    FormMoveCase{"{Left}{Left}{Left}{Left}", 1, 5, 0}, FormMoveCase{"14", 6, 48, 0},
                    FormMoveCase{"141103", 7, 52, 0}));

// The warning is gone once it has been read: the list that follows leaves none of it on the
// screen.
TEST_F(SailNumbers, NothingOfAPenaltyWarningStaysOnTheScreen) {
  EXPECT_FALSE(Run("2{Enter}DN{F2} "));
  EXPECT_EQ(Tones(), 2);  // the warning of a completed penalty was shown
  for (int row = 1; row <= 25; ++row) {
    for (const char* piece : {"OOPS", "I put in", "designation", "Please return", "skewed"})
      EXPECT_EQ(s.Row(row).find(piece), std::string::npos) << "row " << row << ": " << s.Row(row);
  }
}

// Each hint stands on the field it explains: the special handicap's on the handicap field, and
// none on the sail number, so that neither is read as the other's.
TEST_F(SailNumbers, EachHintStandsOnTheFieldItExplains) {
  const struct {
    const char* keys;
    const char* hint;
  } cases[] = {
      {"2{Enter}", "  ===  PRESS F1 FOR LIST OF PENALTY DESIGNATIONS ==="},
      {"2{Enter}{Left}", ""},
      {"2{Enter}{Left}{Left}", "     ===  PRESS F1 FOR EXPLANATION OF \"Special Hncp Number\" ==="},
      {"2{Enter}{Left}{Left}{Left}", ""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(c.keys));
    EXPECT_EQ(s.TrimmedRow(24), c.hint) << c.keys;
  }
}

TEST(RacerPick, ChoosesAnEntryByNameInNameOrder) {
  Session s("C{Enter}");
  MakeRegatta(s, {{1, "PHRF", "H"}}, {{"BRAVO", 1, "1"}, {"CHARLIE", 1, "2"}, {"ALPHA", 1, "3"}});
  GridState g;
  EXPECT_EQ(RacerPick(s.p(), g), 3);
  EXPECT_EQ(s.p().model.Entries[3].RacerName.str(), "CHARLIE");
  EXPECT_EQ(s.p().screen.Text(15, 1, 27), "Select the skipper from the");
}

}  // namespace
}  // namespace kx
