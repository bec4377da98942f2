// The finish grid: what it shows of the stored finishes, how the cursor moves, what it stores.

#include <gtest/gtest.h>

#include <string>

#include "entry/entry_fixture.hpp"
#include "entry/entry_screens.hpp"
#include "entry/finish_screens.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {
namespace {

using test::EntryRow;
using test::MakeRegatta;
using test::ReadEntries;
using test::ReadEvent;
using test::RunScreen;
using test::Session;

// Written out of sail number order; the grid shows them sorted: rows 1..7 are sails 100..700.
// Classes 1 and 3 are timed, class 2 is scored by finish position.
const std::vector<EntryRow> kEntries = {
    {"ALBATROSS", 1, "200", "150", "120", {"141103"}},
    {"BLUE HERON", 1, "100", "171", "", {"DNF"}},
    {"CORMORANT", 2, "300", "", "", {"3"}},
    {"DOLPHIN", 2, "400", "", "", {"1"}},
    {"EGRET", 1, "500", "", "", {"001530"}},
    {"FALCON", 2, "600", "", "", {""}},
    {"GANNET", 1, "700", "", "", {""}},
};

class FinishGrid : public testing::Test {
 protected:
  FinishGrid() {
    MakeRegatta(s, {{1, "PHRF", "H"}, {2, "Lasers", "F"}, {3, "TCF fleet", "C"}}, kEntries);
  }
  // Runs the grid for race 1; false when the keys ran out first.
  bool Run(std::string_view keys) {
    s.Keys(keys);
    return RunScreen([&] { FinishGridScreen(s.p(), g, 1); });
  }
  std::string Finish(int index) { return ReadEntries(s).at(index).FinishEntry[1].str(); }
  std::string Shown(int row, int col, int len) { return s.p().screen.Text(row, col, len); }

  Session s;
  GridState g;
};

TEST_F(FinishGrid, ShowsTheStoredFinishesInSailNumberOrder) {
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(s.TrimmedRow(1), "Race No.:  1           Special*");
  EXPECT_EQ(s.TrimmedRow(2), "       Racer Name  Class HCP#    Sail No.  Finish Time");
  // The run starts on the finish of row 1: a penalty shows as its letters.
  EXPECT_EQ(s.TrimmedRow(4), " 1. BLUE HERON_____  1  ______  100_______  DN:F_:__");
  EXPECT_EQ(s.p().screen.At(4, 45).attr, HighlightAttr);
  EXPECT_EQ(s.TrimmedRow(5), " 2. ALBATROSS______  1  ______  200_______  14:11:03");
  // A finish position is right-aligned in five columns.
  EXPECT_EQ(s.TrimmedRow(6), " 3. CORMORANT______  2  ______  300_______      3");
  // Hours "00" show as an empty hours field.
  EXPECT_EQ(s.TrimmedRow(8), " 5. EGRET__________  1  ______  500_______  __:15:30");
  EXPECT_EQ(s.TrimmedRow(10), " 7. GANNET_________  1  ______  700_______  __:__:__");
  // Lines past the entries show class 0, as any entry without a class does.
  EXPECT_EQ(s.TrimmedRow(11), " 8. _______________  0  ______  __________  __:__:__");
  EXPECT_EQ(s.TrimmedRow(23), "20. _______________  0  ______  __________  __:__:__");
  EXPECT_EQ(s.TrimmedRow(24), "  * Normally, the HCP# will be blank.  Press F1 for help.");
  // The entries file was sorted before it was loaded.
  EXPECT_EQ(ReadEntries(s).at(0).SailNumber.str(), "100");
  // The 12-hour clock: no military time note.
  EXPECT_EQ(s.p().screen.Text(9, 55, 18), std::string(18, ' '));
}

TEST_F(FinishGrid, WithThe24HourClockNotesMilitaryTime) {
  s.p().settings.ClockMode = 2;
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Shown(7, 55, 19), "NOTE: Finish times ");
  EXPECT_EQ(Shown(9, 55, 18), "  MILITARY TIME.  ");
  EXPECT_EQ(s.p().screen.At(9, 55).attr, HighlightAttr);
  EXPECT_EQ(Shown(19, 55, 20), "6:00 P.M. = 18:00:00");
}

TEST_F(FinishGrid, StoresTimesPenaltiesAndPositions) {
  // Row 1: "S" over the "F" of DNF. Row 2: a new time. Row 6: a position.
  ASSERT_TRUE(Run("{Right}{Right}S{Down}151207{Down}{Down}{Down}{Down}5{F2}"));
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0].FinishEntry[1].str(), "DNS");
  EXPECT_EQ(entries[1].FinishEntry[1].str(), "151207");
  EXPECT_EQ(entries[2].FinishEntry[1].str(), "3");
  // Hours shown empty are stored back as "00" when minutes are there.
  EXPECT_EQ(entries[4].FinishEntry[1].str(), "001530");
  EXPECT_EQ(entries[5].FinishEntry[1].str(), "5");
  EXPECT_EQ(ReadEvent(s)->RaceTopPosition[1], 5);
  EXPECT_EQ(s.terminal().Tones(), 0);
}

TEST_F(FinishGrid, APenaltyInitialLeftInTheHoursIsCompletedInTheMinutes) {
  constexpr const char* kToGannet = "{Down}{Down}{Down}{Down}{Down}{Down}";
  EXPECT_FALSE(Run(std::string(kToGannet) + "d{Right}"));
  EXPECT_EQ(Shown(10, 45, 8), "DN:__:__");
  ASSERT_TRUE(Run(std::string(kToGannet) + "d{Right}s{F2}"));
  EXPECT_EQ(Finish(6), "DNS");
}

TEST_F(FinishGrid, TwoLettersInTheHoursStayAsTyped) {
  ASSERT_TRUE(Run("{Down}{Down}{Down}{Down}{Down}{Down}RCP{F2}"));
  EXPECT_EQ(Finish(6), "RCP");
}

TEST_F(FinishGrid, AFinishThatIsNoPenaltyCodeIsNotStoredAndTheUserIsTold) {
  // "D" then "Q" reads "DNQ".
  EXPECT_FALSE(Run("{Down}{Down}{Down}{Down}{Down}{Down}d{Right}q{F2}"));
  EXPECT_EQ(s.TrimmedRow(10), "OOPS --- You did not enter a penalty correctly for that race.");
  EXPECT_NE(s.Row(11).find("\"DNQ\" is not a penalty designation"), std::string::npos);
  EXPECT_EQ(s.terminal().Tones(), 2);
  ASSERT_TRUE(Run("{Down}{Down}{Down}{Down}{Down}{Down}d{Right}q{F2} "));
  EXPECT_EQ(Finish(6), "");
}

TEST_F(FinishGrid, F6TellsOnceOfAFinishItRefuses) {
  // One key answers the warning; the next one is typed into the page drawn again.
  EXPECT_FALSE(Run("{Down}{Down}{Down}{Down}{Down}{Down}d{Right}q{F6} "));
  EXPECT_EQ(s.terminal().Tones(), 2);
  EXPECT_EQ(s.TrimmedRow(1), "Race No.:  1           Special*");
  EXPECT_EQ(Finish(6), "");
}

TEST_F(FinishGrid, InsertHandsOutPositionsAfterTheLargestStored) {
  // The event file remembers a larger number than any finish holds: none was stored.
  s.p().model.RaceTopPosition[1] = 9;
  SaveEventFile(s.p());
  // Row 6 is FALCON (by position); row 3 CORMORANT holds position 3 and DOLPHIN 1.
  EXPECT_FALSE(Run("{Down}{Down}{Down}{Down}{Down}{Ins}"));
  EXPECT_EQ(Shown(9, 45, 5), "    4");
  // Insert on a timed line has no place to put a position.
  ASSERT_TRUE(Run("{Down}{Down}{Down}{Down}{Down}{Ins}{Up}{Ins}{Up}{Ins}{Up}{Ins}{Up}{Ins}{F2}"));
  const auto entries = ReadEntries(s);
  EXPECT_EQ(entries[5].FinishEntry[1].str(), "4");
  EXPECT_EQ(entries[3].FinishEntry[1].str(), "5");
  EXPECT_EQ(entries[2].FinishEntry[1].str(), "6");
  EXPECT_EQ(entries[1].FinishEntry[1].str(), "141103");
  EXPECT_EQ(ReadEvent(s)->RaceTopPosition[1], 6);
  EXPECT_EQ(s.terminal().Tones(), 2);
}

TEST_F(FinishGrid, LoadsAndSavesEveryClassWhateverAnEarlierVisitLoaded) {
  // A scoring visit leaves one class loaded; the grid still saves the whole file.
  s.p().model.LoadAllClasses = false;
  s.p().model.SelectedClass = 2;
  ASSERT_TRUE(Run("{Down}151207{F2}"));
  EXPECT_EQ(ReadEntries(s).size(), 7u);
  EXPECT_EQ(Finish(1), "151207");
}

TEST_F(FinishGrid, InsertEndsTheScreenTheNextTimeTheRunEnds) {
  ASSERT_TRUE(Run("{Down}{Down}{Down}{Down}{Down}{Ins}{F10}"));
  EXPECT_EQ(Finish(5), "4");
}

TEST_F(FinishGrid, ABlankedRacerNameDeletesThatRacerAtTheSave) {
  // BLUE HERON's name deleted character by character; the others stay, in their order.
  std::string keys = "{Left}{Left}{Left}{Left}";
  for (int k = 0; k < 10; ++k) keys += "{Del}";
  ASSERT_TRUE(Run(keys + "{F2}"));
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 6u);
  for (const auto& e : entries) EXPECT_NE(e.RacerName.str(), "BLUE HERON");
}

TEST_F(FinishGrid, ALineBelowTheEntriesCanBeTypedIntoButIsNotStored) {
  ASSERT_TRUE(Run("{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Left}{Left}{Left}{Left}GHOST{F2}"));
  EXPECT_EQ(ReadEntries(s).size(), 7u);
}

TEST_F(FinishGrid, PagesStopAtTheFirstAndTheLastPage) {
  EXPECT_FALSE(Run("{F10}"));
  EXPECT_EQ(s.TrimmedRow(4), "21. _______________  0  ______  __________  __:__:__");
  EXPECT_FALSE(Run("{F9}{F9}"));
  EXPECT_EQ(s.TrimmedRow(4).substr(0, 19), " 1. BLUE HERON_____");
  EXPECT_FALSE(Run("{F10}{F10}{F10}{F10}{F10}{F10}{F10}"));
  EXPECT_EQ(s.TrimmedRow(4), "101._______________  0  ______  __________  __:__:__");
  EXPECT_EQ(s.TrimmedRow(23), "120._______________  0  ______  __________  __:__:__");
}

TEST_F(FinishGrid, PageKeysAndF6StoreThePageAndF6WritesTheFile) {
  EXPECT_FALSE(Run("{Down}161616{F10}{F9}"));
  EXPECT_EQ(Shown(5, 45, 8), "16:16:16");  // stored in the model, shown again
  EXPECT_EQ(Finish(1), "141103");          // not yet in the file
  EXPECT_FALSE(Run("{Down}161616{F6}"));
  EXPECT_EQ(Finish(1), "161616");
}

struct GridMoveCase {
  const char* keys;
  int row, field;
  int tones;
};

class FinishGridMoves : public FinishGrid, public testing::WithParamInterface<GridMoveCase> {};

TEST_P(FinishGridMoves, FollowTheFinishGridRules) {
  const GridMoveCase& c = GetParam();
  EXPECT_FALSE(Run(c.keys));
  EXPECT_EQ(g.editor.CurrentRow, c.row) << c.keys;
  EXPECT_EQ(g.editor.CurrentField, c.field) << c.keys;
  EXPECT_EQ(s.terminal().Tones(), c.tones) << c.keys;
}

constexpr const char* kTo20 =
    "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
    "{Down}{Down}{Down}{Down}";

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishGridMoves,
    testing::Values(
        GridMoveCase{"{Up}", 1, 5, 1}, GridMoveCase{"{Enter}{Enter}", 1, 7, 0},
        GridMoveCase{"{Enter}{Enter}{Enter}", 2, 5, 0}, GridMoveCase{"{Left}", 1, 4, 0},
        GridMoveCase{"{Left}{Enter}", 1, 5, 0}, GridMoveCase{"{Enter}{Enter}{Up}", 1, 7, 1},
        GridMoveCase{"{Enter}{Down}", 2, 5, 0},
        // Two digits of hours move on by themselves.
        GridMoveCase{"{Down}14", 2, 6, 0}, GridMoveCase{"{Down}141103", 2, 7, 0},
        // A line scored by position ends at its finish field.
        GridMoveCase{"{Down}{Down}{Enter}", 4, 5, 0},
        GridMoveCase{"{Down}{Down}{Right}{Right}{Right}{Right}{Right}", 4, 5, 0},
        // The last line: Enter on its seconds sounds the tone and stays.
        GridMoveCase{"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                     "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}{Enter}",
                     20, 7, 1},
        GridMoveCase{"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                     "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}",
                     20, 5, 1},
        // Only time and penalty characters go into the finish fields.
        GridMoveCase{"{Down}x", 2, 5, 1},
        // The special handicap takes a number, negative or with decimals, but no exponent: "9E37"
        // was read as a number too large to score with, and the scoring ended the program.
        GridMoveCase{"{Left}{Left}-6.5", 1, 3, 0}, GridMoveCase{"{Left}{Left}9E37", 1, 3, 1}));

TEST_F(FinishGrid, TheEntryCountGrowsAsTheCursorMovesBelowTheLastEntry) {
  // The page is stored into the entries as far as the cursor went; the lines without a racer
  // are left out of the file when it is written.
  ASSERT_TRUE(Run(std::string(kTo20) + "{F2}"));
  EXPECT_EQ(s.model().EntryCount, 20);
}

TEST_F(FinishGrid, AChangedClassKeepsEachSystemsOwnHandicapNumber) {
  // ALBATROSS (row 2) moves from the PHRF class to the TCF class.
  ASSERT_TRUE(Run("{Down}{Left}{Left}{Left}3{F2}"));
  const Entry albatross = ReadEntries(s).at(1);
  EXPECT_EQ(albatross.EntryClass, 3);
  EXPECT_EQ(albatross.TcfNumber.str(), "120");
  EXPECT_EQ(albatross.PhrfNumber.str(), "150");
  EXPECT_EQ(albatross.EntryClassName.str(), "TCF fleet");
}

TEST_F(FinishGrid, F1ShowsTheHelpOfTheFieldAndPutsTheScreenBack) {
  EXPECT_FALSE(Run("{F1}"));
  EXPECT_EQ(s.TrimmedRow(2), "                       TIME AND PENALTY INPUT");
  EXPECT_EQ(s.TrimmedRow(25), "Press any key to continue;");
  EXPECT_FALSE(Run("{Left}{F1}"));
  EXPECT_EQ(s.TrimmedRow(3), "                         USE OF THE HCP# FIELD");
  EXPECT_FALSE(Run("{F1} "));
  EXPECT_EQ(s.TrimmedRow(4).substr(0, 19), " 1. BLUE HERON_____");
  EXPECT_EQ(s.p().screen.WhereX(), 45);
  EXPECT_EQ(s.p().screen.WhereY(), 4);
  EXPECT_EQ(s.terminal().Tones(), 0);
}

// F5 opens the race's scoring adjustments; the grid then goes on where it was, with what was
// typed still in its field. The Appendix A rules show the key beside the note; the classic
// rules, which have no adjustments, answer it with a message and show nothing.
TEST_F(FinishGrid, F5OpensTheRacesAdjustmentsAndTheGridGoesOn) {
  auto on_screen = [&](std::string_view text) {
    for (int row = 1; row <= 25; ++row)
      if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
  };
  for (const ScoringRules rules : {ScoringRules::AppendixA, ScoringRules::Classic}) {
    const bool appendix = rules == ScoringRules::AppendixA;
    SCOPED_TRACE(appendix ? "Appendix A" : "classic");
    s.p().settings.RulesByte = static_cast<uint8_t>(rules);
    s.p().work.Rules = rules;
    EXPECT_FALSE(Run("{Down}1512{F5}"));
    EXPECT_TRUE(
        on_screen(appendix ? "SCORING ADJUSTMENTS" : "The club scores by the classic rules"));
    const std::string leave = appendix ? "{Esc}" : "{Enter}";
    EXPECT_FALSE(Run("{Down}1512{F5}" + leave));
    EXPECT_EQ(s.TrimmedRow(5), " 2. ALBATROSS______  1  ______  200_______  15:12:03");
    EXPECT_EQ(s.p().screen.WhereY(), 5);
    EXPECT_EQ(s.p().screen.Text(24, 58, 23),
              appendix ? "  F5: DPI SCP ZFP RDG  " : std::string(23, ' '));
    ASSERT_TRUE(Run("{Down}1512{F5}" + leave + "07{F2}"));
    EXPECT_EQ(Finish(1), "151207");
    EXPECT_EQ(s.terminal().Tones(), 0);
    ASSERT_TRUE(Run("{Down}141103{F2}"));  // as it was, for the other rules
  }
}

TEST(FinishItem, AsksForTheRaceAndTheWayToEnterFinishes) {
  Session s("2{Enter}n{Down}121212{F2}");
  MakeRegatta(s, {{1, "PHRF", "H"}}, {{"ALBATROSS", 1, "200"}, {"BLUE HERON", 1, "100"}});
  GridState g;
  FinishItem(s.p(), g);
  const auto entries = ReadEntries(s);
  EXPECT_EQ(entries.at(0).RacerName.str(), "BLUE HERON");
  EXPECT_EQ(entries.at(1).FinishEntry[2].str(), "121212");
}

TEST(FinishItem, TheChoiceScreenOffersTypingSailNumbersFirst) {
  Session s("1{Enter}");
  MakeRegatta(s, {{1, "PHRF", "H"}}, {});
  GridState g;
  EXPECT_FALSE(RunScreen([&] { FinishItem(s.p(), g); }));
  EXPECT_EQ(s.TrimmedRow(2), "                    Select Finish Time Input Options");
  EXPECT_EQ(s.TrimmedRow(16), "                    Which option do you wish to use?");
  EXPECT_EQ(s.p().screen.Text(18, 18, 19), " TYPE SAIL NUMBERS ");
  EXPECT_EQ(s.p().screen.At(18, 18).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.Text(18, 40, 20), " FULL SCREEN OPTION ");
}

}  // namespace
}  // namespace kx
