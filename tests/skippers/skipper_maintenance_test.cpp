// Skipper file maintenance: the options menu, adding, modifying and deleting records, and the
// check of each record stored against the regatta's entries.

#include "skippers/skipper_maintenance.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen/menus.hpp"
#include "skippers/registration_fixture.hpp"

namespace kx {
namespace {

using test::FindEntry;
using test::ReadEntries;
using test::ReadSkippers;
using test::RegattaEntry;
using test::RunScreen;
using test::Session;
using test::SkipperRow;

std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

// The skipper list: " CANCEL", " NEW SKIPPER", then the records from position 0.
std::string PickRecord(int position) {
  // The two extra Downs pass the special lines, so position 1 gives three Downs and Enter. A
  // position past the last record picks a line that holds none.
  return Repeat("{Down}", position + 2) + "{Enter}";
}
const std::string kNewSkipper = "{Down}{Enter}";

// In the form, from the last name: `row` - 1 Enters to form row `row`, then the field emptied.
std::string ClearFormRow(int row) {
  // Row 4 takes three Enters and row 1 none. The fixed 35 presses spare the callers the field's
  // width: on the 15-column last name the surplus falls on a field already empty.
  return Repeat("{Enter}", row - 1) + Repeat("{Del}", 35);
}

// Looks through the whole screen, so a test of a message does not depend on where it is drawn. The
// text has to lie within one row.
bool ScreenShows(const Session& s, const std::string& text) {
  for (int row = 1; row <= Screen::Rows; ++row)
    if (s.Row(row).find(text) != std::string::npos) return true;
  return false;
}

// Queues the keys, then runs the screen on them. The tests expect false where the keys run out
// while a screen still waits for one, and then read what it shows; they expect true where the
// screen returned by itself. AddOrModify and Delete below work the same way.
bool Options(Session& s, std::string_view keys) {
  s.Keys(keys);
  return RunScreen([&] { SkipperOptions(s.p()); });
}
bool AddOrModify(Session& s, std::string_view keys) {
  s.Keys(keys);
  return RunScreen([&] { AddOrModifySkippers(s.p()); });
}
bool Delete(Session& s, std::string_view keys) {
  s.Keys(keys);
  return RunScreen([&] { DeleteSkippers(s.p()); });
}

// Keeps file order and does not skip emptied records: they appear as "", which the deletion cases
// rely on.
std::vector<std::string> LastNames(const Session& s) {
  std::vector<std::string> names;
  for (const Skipper& sk : ReadSkippers(s)) names.push_back(sk.LastName.str());
  return names;
}

// ---- The menu -----------------------------------------------------------------------------

struct MenuCase {
  // Empty keys show the state in which the menu opens: item 1, with the bar on row 7.
  const char* keys;
  const char* indicator;  // the key shown at row 21, column 61
  int row;                // the highlighted item's row
  // Tones sounded over the whole script. "0" and F1 sound one and leave the bar alone, while the
  // 7, 8, 9, C and c in "2789Cc" leave it on item 2 in silence.
  int tones;
};

class SkipperOptionsKeys : public testing::TestWithParam<MenuCase> {};

TEST_P(SkipperOptionsKeys, MoveTheBarWithoutRunningAnything) {
  const MenuCase& c = GetParam();
  Session s;
  test::MakeRegistrationRegatta(s, {});
  // None of the scripts holds an Enter, so the menu is still waiting when the keys run out and its
  // screen can be examined.
  EXPECT_FALSE(Options(s, c.keys));
  EXPECT_EQ(s.p().screen.Text(21, 61, 3), c.indicator);
  EXPECT_EQ(s.p().screen.At(c.row, 8).attr, HighlightAttr);
  EXPECT_EQ(s.terminal().Tones(), c.tones);
  EXPECT_EQ(s.TrimmedRow(5), "                   SKIPPER FILE REGISTRATION OPTIONS");
}

// The bar wraps both ways: Up from item 1 reaches X on row 14, and Down from X returns to item 1.
// In "P{Down}" the P already acts as Down, so the two keys reach item 3. Digits and X, in either
// case, jump straight to their item.
INSTANTIATE_TEST_SUITE_P(Scripts, SkipperOptionsKeys,
                         testing::Values(MenuCase{"", " 1 ", 7, 0}, MenuCase{"{Up}", " X ", 14, 0},
                                         MenuCase{"H", " X ", 14, 0},  // "H" is Up's code
                                         MenuCase{"P{Down}", " 3 ", 9, 0},
                                         MenuCase{"6", " 6 ", 12, 0}, MenuCase{"4x", " X ", 14, 0},
                                         MenuCase{"X{Down}", " 1 ", 7, 0},
                                         MenuCase{"2789Cc", " 2 ", 8, 0},
                                         MenuCase{"0", " 1 ", 7, 1},
                                         MenuCase{"{F1}", " 1 ", 7, 1}));

// The 2 after the "#" shows that the menu still takes keys: the indicator moves to item 2 while
// the version line stays on the left of the same row.
TEST(SkipperOptions, HashShowsTheVersionLineAndReadingGoesOn) {
  Session s;
  test::MakeRegistrationRegatta(s, {});
  EXPECT_FALSE(Options(s, "#2"));
  EXPECT_EQ(s.p().screen.Text(21, 1, 51), VersionLine);
  EXPECT_EQ(s.p().screen.Text(21, 61, 3), " 2 ");
}

TEST(SkipperOptions, EnterRunsTheCurrentItem) {
  const struct {
    const char* keys;
    int row;
    const char* shown;  // what the item's screen shows first, from column 1
  } cases[] = {
      {"{Enter}", 7, "    Select the record you wish"},
      {"2{Enter}", 9, "    Select the Name that you"},
      {"4{Enter}", 2, "  PRINT REGISTRATION AND REPORT FORMS"},
      {"6{Enter}", 1, "            Procedure to Update Skipper Information"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s;
    test::MakeRegistrationRegatta(s, {});
    // False, because the item's own screen is now waiting for a key. Only the length of the
    // expected text is compared, so whatever follows it on the row does not matter.
    EXPECT_FALSE(Options(s, c.keys));
    EXPECT_EQ(s.p().screen.Text(c.row, 1, static_cast<int>(std::strlen(c.shown))), c.shown);
  }
  // The reserved items run nothing, and X clears the screen.
  for (const char* keys : {"3{Enter}", "5{Enter}"}) {
    // True shows that the menu returns after a reserved item too, instead of asking for another
    // choice.
    SCOPED_TRACE(keys);
    Session s;
    test::MakeRegistrationRegatta(s, {});
    EXPECT_TRUE(Options(s, keys));
  }
  Session s;
  test::MakeRegistrationRegatta(s, {});
  EXPECT_TRUE(Options(s, "X{Enter}"));
  for (int row = 1; row <= Screen::Rows; ++row) EXPECT_EQ(s.TrimmedRow(row), "");
}

// ---- Add and modify -------------------------------------------------------------------------

class SkipperMaintenanceTest : public testing::Test {
 protected:
  // Puts both files in place before the screen runs: the regatta with its entries, then the
  // skippers. Called once at the start of a test.
  void Make(const std::vector<RegattaEntry>& entries, const std::vector<SkipperRow>& skippers) {
    test::MakeRegistrationRegatta(s, entries);
    test::WriteSkippers(s, skippers);
  }
  // One session for the whole test, so each run works on the files the run before it left.
  // GoogleTest builds a new fixture object for every test, so nothing carries over between tests.
  Session s;
};

// The racing name is built from the last name and the first two letters of the first name, in
// capitals: Adams and Ann give "ADAMS, AN". That matches the entry, where "OLD NAME" would not.
TEST_F(SkipperMaintenanceTest, AClearedRacingNameIsRebuiltAndLookedFor) {
  Make({{.racer = "ADAMS, AN", .cls = 1, .sail = "5"}},
       {{"Adams", "Ann", "OLD NAME", "", "", "", "", {}, "", "Wave"}});
  EXPECT_FALSE(AddOrModify(s, PickRecord(0) + ClearFormRow(4) + "{F2}"));
  EXPECT_EQ(s.TrimmedRow(8), "  ADAMS, AN has apparently already been entered in the regatta.");
  EXPECT_EQ(s.TrimmedRow(15), "        Racing Name:      ADAMS, AN          ADAMS, AN");
  // The run above stopped at the question, so the whole script is given again from the list. Y
  // updates the entry and N declines another record.
  EXPECT_TRUE(AddOrModify(s, PickRecord(0) + ClearFormRow(4) + "{F2}" + "Y" + "N"));
  const auto skippers = ReadSkippers(s);
  ASSERT_EQ(skippers.size(), 1u);
  EXPECT_EQ(skippers[0].RacerName.str(), "ADAMS, AN");
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].YachtName.str(), "Wave");
  EXPECT_EQ(entries[0].LastName.str(), "Adams");
}

// Two entries carry the skipper's racing name, with ZED between them. The update must reach the
// last one, index 2, and leave the one named "First" alone.
TEST_F(SkipperMaintenanceTest, TheLaterOfTwoEntriesIsUpdatedAndKeepsItsOwnData) {
  const struct {
    const char* sail;  // the skipper's
    const char* tcf;
    const char* entry_sail;
    const char* entry_tcf;
  } cases[] = {
      // Empty values never wipe the entry's sail number or handicap.
      {"", "", "2", "0.91"},
      {"77", "0.88", "77", "0.88"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sail);
    Session fresh;
    test::MakeRegistrationRegatta(
        fresh,
        {{.racer = "ADAMS, AN", .cls = 1, .sail = "1", .last = "First", .finishes = {"100000"}},
         {.racer = "ZED", .cls = 1, .sail = "9"},
         {.racer = "ADAMS, AN",
          .cls = 2,
          .sail = "2",
          .handicap = "0.91",
          .last = "Second",
          .finishes = {"110000", "DNF"},
          .race_handicaps = {{1, "0.95"}},
          .yacht_type = "J24"}});
    test::WriteSkippers(fresh,
                        {{"Adams", "Ann", "ADAMS, AN", c.sail, "", "", c.tcf, {}, "Pat", "Wave"}});
    // Kept for the entry number, which the update must not change.
    const auto before = ReadEntries(fresh);
    EXPECT_FALSE(AddOrModify(fresh, PickRecord(0) + "{F2}"));
    // The entry's value stands on the left and the skipper's on the right, 19 columns further on:
    // "Second" and 13 spaces, or "2" and 18 spaces in the sail number line below.
    EXPECT_EQ(fresh.TrimmedRow(16), "        Name, Last.:      Second             Adams");
    std::string sail_line =
        std::string("             Sail #:      2") + std::string(18, ' ') + c.sail;
    // TrimmedRow has no trailing spaces, so with an empty sail number the expected line must end
    // at the "2" as well.
    sail_line.erase(sail_line.find_last_not_of(' ') + 1);
    EXPECT_EQ(fresh.TrimmedRow(19), sail_line);
    EXPECT_TRUE(AddOrModify(fresh, PickRecord(0) + "{F2}YN"));
    const auto after = ReadEntries(fresh);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].LastName.str(), "First");
    const Entry& e = after[2];
    EXPECT_EQ(e.RacerName.str(), "ADAMS, AN");
    EXPECT_EQ(e.EntryNumber, before[2].EntryNumber);
    EXPECT_EQ(e.EntryClass, 2);
    // Finishes and race handicaps are counted from 1: the first finish given above is
    // FinishEntry[1]. These results belong to the entry and survive the update, as do its class
    // and entry number.
    EXPECT_EQ(e.FinishEntry[1].str(), "110000");
    EXPECT_EQ(e.FinishEntry[2].str(), "DNF");
    EXPECT_EQ(e.RaceHandicap[1].str(), "0.95");
    EXPECT_EQ(e.LastName.str(), "Adams");
    EXPECT_EQ(e.FirstName.str(), "Ann");
    EXPECT_EQ(e.YachtName.str(), "Wave");
    EXPECT_EQ(e.CrewName.str(), "Pat");
    // The skipper's yacht type is empty here, so the entry keeps its J24, just as an empty sail
    // number or handicap leaves the entry's value in place.
    EXPECT_EQ(e.YachtType.str(), "J24");
    EXPECT_EQ(e.SailNumber.str(), c.entry_sail);
    EXPECT_EQ(e.TcfNumber.str(), c.entry_tcf);
  }
}

// The first N declines the update and the second declines another record. Comparing the file's
// bytes also covers the fields that no other test reads.
TEST_F(SkipperMaintenanceTest, NoUpdateLeavesTheEntriesFileAsItWas) {
  Make({{.racer = "ADAMS, AN", .cls = 1, .sail = "5"}}, {{"Adams", "Ann", "ADAMS, AN"}});
  const Bytes before = s.ReadFile("REGATTA.fin");
  EXPECT_TRUE(AddOrModify(s, PickRecord(0) + "{F2}NN"));
  EXPECT_EQ(s.ReadFile("REGATTA.fin"), before);
}

TEST_F(SkipperMaintenanceTest, ASkipperNotInTheRegattaCanBeEnteredInAClass) {
  const struct {
    const char* keys;  // after the question whether to enter the skipper
    int entries;
    // 0 marks a case in which nobody is entered, so there is no added entry to check.
    int entry_class;
  } cases[] = {
      {"Y{Down}{Down}{Enter}", 3, 2},
      {"Y{Enter}", 2, 0},   // CANCEL
      {"Y#{Space}", 2, 0},  // "#" leaves the class list without a choice
      {"N", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Session fresh;
    test::MakeRegistrationRegatta(
        fresh, {{.racer = "A1", .cls = 1, .sail = "1"}, {.racer = "A2", .cls = 1, .sail = "2"}});
    // The racing name is left empty, so "BRANDT, LE" in the texts below is the name built from
    // Brandt and Lee.
    test::WriteSkippers(fresh, {{"Brandt", "Lee", "", "44", "J24", "171"}});
    EXPECT_FALSE(AddOrModify(fresh, PickRecord(0) + "{F2}"));
    EXPECT_EQ(fresh.TrimmedRow(7), "     Registrant.: BRANDT, LE");
    EXPECT_EQ(fresh.TrimmedRow(8), "     Full Name..: Brandt, Lee");
    EXPECT_EQ(fresh.TrimmedRow(13), "      BRANDT, LE is not yet entered in the regatta.");
    EXPECT_EQ(fresh.TrimmedRow(14),
              "      Do you wish to enter BRANDT, LE in this regatta?   YES   NO");
    // The class list starts with CANCEL, so two Downs reach class 2 and a bare Enter enters
    // nobody. The last N answers the question about another record, which comes in all four cases.
    EXPECT_TRUE(AddOrModify(fresh, PickRecord(0) + "{F2}" + c.keys + "N"));
    const auto entries = ReadEntries(fresh);
    ASSERT_EQ(entries.size(), static_cast<size_t>(c.entries));
    if (c.entry_class != 0) {
      const Entry& added = entries[2];
      EXPECT_EQ(added.RacerName.str(), "BRANDT, LE");
      // The new entry goes after the two existing ones, at index 2, and gets that same number.
      EXPECT_EQ(added.EntryNumber, 2);
      EXPECT_EQ(added.EntryClass, c.entry_class);
      EXPECT_EQ(added.SailNumber.str(), "44");
      EXPECT_EQ(added.PhrfNumber.str(), "171");
      EXPECT_EQ(added.FinishEntry[1].str(), "");
    }
  }
}

// Fills the regatta to MaxEntries, so a single further entry would be too many. The skipper is not
// among the racers, which leads to the question whether to enter him.
TEST(RegattaEntryCheck, AFullRegattaIsToldAndNothingIsAdded) {
  std::vector<RegattaEntry> entries;
  for (int n = 1; n <= MaxEntries; ++n) {
    // Pads the number to three digits by dropping the leading 1: n = 7 gives "1007" and then
    // "007", and n = 120 gives "120". All names and sail numbers are therefore distinct.
    const std::string number = std::to_string(1000 + n).substr(1);
    entries.push_back({.racer = "R" + number, .cls = 1, .sail = number});
  }
  Session s;
  test::MakeRegistrationRegatta(s, entries);
  test::WriteSkippers(s, {{"Brandt", "Lee"}});
  const Bytes before = s.ReadFile("REGATTA.fin");
  // The refusal comes before the class list.
  EXPECT_FALSE(AddOrModify(s, PickRecord(0) + "{F2}Y"));
  EXPECT_TRUE(ScreenShows(s, "A regatta holds at most 120 racers"));
  EXPECT_FALSE(ScreenShows(s, "Select the racing class"));
  // Space dismisses the refusal, and N then declines another record. The entries file must stay
  // the same byte for byte, and the skipper's own record remains.
  EXPECT_TRUE(AddOrModify(s, PickRecord(0) + "{F2}Y{Space}N"));
  EXPECT_EQ(s.ReadFile("REGATTA.fin"), before);
  EXPECT_EQ(ReadSkippers(s).size(), 1u);
}

// After the first record, Y opens an empty form directly, without the pick list, so the script
// types "adler" at once. The three Enters before "zk" lead to row 4, the racing name, which is
// stored in capitals.
TEST_F(SkipperMaintenanceTest, TheAddLoopAppendsEachRecordAndChecksIt) {
  Make({}, {{"Brandt", "Lee"}});
  // Two records: the second without a racing name gets one from the names. NO to entering.
  EXPECT_TRUE(AddOrModify(
      s, kNewSkipper + "Zeus{Enter}Kim{Enter}{Enter}zk{F2}N" + "Y" + "adler{Enter}Bo{F2}N" + "N"));
  const auto skippers = ReadSkippers(s);
  ASSERT_EQ(skippers.size(), 3u);
  // Sorted by name afterwards.
  EXPECT_EQ(LastNames(s), (std::vector<std::string>{"adler", "Brandt", "Zeus"}));
  EXPECT_EQ(skippers[2].RacerName.str(), "ZK");
  EXPECT_EQ(skippers[0].RacerName.str(), "ADLER, BO");
  EXPECT_EQ(ReadEntries(s).size(), 0u);
}

// The underscores show a field's width: ten for the zip code. "55401-1234" fills it exactly, and a
// narrower field would lose its end. Eight Enters lead from the last name to the zip code on form
// row 9.
TEST_F(SkipperMaintenanceTest, TheZipCodeTakesTenCharacters) {
  Make({}, {});
  EXPECT_FALSE(AddOrModify(s, kNewSkipper));
  EXPECT_EQ(s.TrimmedRow(11), "Zip Code...........: __________");
  EXPECT_EQ(s.TrimmedRow(15), "Yacht Class........: _______________");
  EXPECT_TRUE(AddOrModify(s, kNewSkipper + "Zed" + Repeat("{Enter}", 8) + "55401-1234{F2}NN"));
  ASSERT_EQ(ReadSkippers(s).size(), 1u);
  EXPECT_EQ(ReadSkippers(s)[0].ZipCode.str(), "55401-1234");
}

// The file is read once at the start and compared after the runs that must store nothing, so a
// record stored by any one of them would show up there.
TEST_F(SkipperMaintenanceTest, ARecordWithoutALastNameIsNeverStored) {
  Make({}, {{"Brandt", "Lee", "BRANDT, LE", "44"}});
  const Bytes before = s.ReadFile("skippers.prm");
  // A completely empty new form stores nothing and asks nothing.
  EXPECT_FALSE(AddOrModify(s, kNewSkipper + "{F2}"));
  EXPECT_EQ(s.TrimmedRow(10), "Do you wish to enter another record:  YES   NO");
  // Data without a last name: told, and given up with NO.
  EXPECT_FALSE(AddOrModify(s, kNewSkipper + "{Enter}Anna{F2}"));
  EXPECT_TRUE(ScreenShows(s, "This record has no last name, so it cannot be stored"));
  EXPECT_TRUE(AddOrModify(s, kNewSkipper + "{Enter}Anna{F2}NN"));
  // Modifying: the last name cleared is refused, and the record stays as it was.
  EXPECT_TRUE(AddOrModify(s, PickRecord(0) + ClearFormRow(1) + "{F2}NN"));
  EXPECT_EQ(s.ReadFile("skippers.prm"), before);
  // YES goes back to the form with what was typed; the last name then lets it be stored.
  EXPECT_TRUE(AddOrModify(s, kNewSkipper + "{Enter}Anna{F2}Y" + "Zed{F2}NN"));
  const auto skippers = ReadSkippers(s);
  ASSERT_EQ(skippers.size(), 2u);
  EXPECT_EQ(skippers[1].LastName.str(), "Zed");
  EXPECT_EQ(skippers[1].FirstName.str(), "Anna");
}

// The file holds one record more than the sort takes. The sort runs after the last N, and its
// message needs a key, hence the Space in the second run. All 601 records must still be there
// afterwards.
TEST_F(SkipperMaintenanceTest, ALargeSkipperFileIsNotCutByTheSort) {
  std::vector<SkipperRow> rows;
  // Written in falling order, S1601 down to S1001, so the file is not sorted to begin with.
  for (int n = SkipperSortMax + 1; n >= 1; --n) rows.push_back({"S" + std::to_string(1000 + n)});
  Make({}, rows);
  EXPECT_FALSE(AddOrModify(s, PickRecord(0) + "{F2}NN"));
  EXPECT_TRUE(ScreenShows(s, "At most 600 can be sorted"));
  EXPECT_TRUE(AddOrModify(s, PickRecord(0) + "{F2}NN{Space}"));
  EXPECT_EQ(ReadSkippers(s).size(), rows.size());
}

TEST_F(SkipperMaintenanceTest, ALineBeyondTheRecordsGivesTheBlankEntryMessage) {
  Make({}, {{"Brandt", "Lee"}});
  // Both helpers have the same signature, so one loop can run them. With a single record in the
  // file, position 1 is the line just below it. After the message a key ends the screen without
  // offering the list again.
  for (auto run : {AddOrModify, Delete}) {
    EXPECT_FALSE(run(s, PickRecord(1)));
    EXPECT_EQ(s.TrimmedRow(10), "          Sorry, but you have chosen a blank entry.");
    EXPECT_EQ(s.TrimmedRow(11), "            You must select the name of a skipper");
    EXPECT_EQ(s.TrimmedRow(12), "              on the list and then press enter.");
    EXPECT_EQ(s.TrimmedRow(14), "                 Press any key to continue:");
    EXPECT_TRUE(run(s, PickRecord(1) + "{Space}"));
  }
  EXPECT_EQ(LastNames(s), std::vector<std::string>{"Brandt"});
}

// ---- Delete -------------------------------------------------------------------------------

TEST_F(SkipperMaintenanceTest, DeletingMarksRecordsAndNoRemovesThemTogether) {
  const struct {
    const char* name;
    // A std::string, because the scripts are put together at run time: a plain pointer into such a
    // temporary would dangle once the table is built.
    std::string keys;
    std::vector<std::string> left;
  } cases[] = {
      {"two deleted, then NO", PickRecord(0) + "YY" + PickRecord(2) + "YN", {"B", "D"}},
      // The first stays, emptied, until a later deletion ends with NO.
      {"CANCEL in the second pass", PickRecord(0) + "YY{Enter}", {"", "B", "C", "D"}},
      {"NEW SKIPPER in the second pass", PickRecord(0) + "YY{Down}{Enter}", {"", "B", "C", "D"}},
      {"NO to the deletion", PickRecord(1) + "NN", {"A", "B", "C", "D"}},
  };
  // In the first case A is only emptied and keeps its line, so position 2 in the second pass is
  // still C, not D. The closing N then removes both, leaving B and D. In each "YY" the first Y
  // confirms the deletion and the second asks for another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session fresh;
    test::MakeRegistrationRegatta(fresh, {});
    test::WriteSkippers(fresh, {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}});
    EXPECT_TRUE(Delete(fresh, c.keys));
    EXPECT_EQ(LastNames(fresh), c.left);
    // skip.tmp must not be left behind, whichever way the loop ends.
    EXPECT_FALSE(fresh.Exists("skip.tmp"));
  }
}

TEST_F(SkipperMaintenanceTest, TheRecordIsShownWithTheQuestion) {
  Make({}, {{"Brandt", "Lee", "BRANDT, LE", "44"}});
  // Taken before the first run, so the comparison at the end covers both the run that stops at the
  // question and the one answered with NO.
  const Bytes before = s.ReadFile("skippers.prm");
  EXPECT_FALSE(Delete(s, PickRecord(0)));
  // Over the form, from column 10.
  EXPECT_EQ(s.p().screen.Text(11, 10, 45), "     DO YOU WISH TO DELETE THIS RECORD?      ");
  // 14 spaces, the 10 characters of the choices and 21 spaces make up the 45 columns compared.
  EXPECT_EQ(s.p().screen.Text(13, 10, 45),
            std::string(14, ' ') + " YES   NO " + std::string(21, ' '));
  // The rest of the form stays readable around the question. Underscores fill the unused part of a
  // field: "44" and eight of them make ten columns.
  EXPECT_EQ(s.TrimmedRow(3), "NAME: Last.........: Brandt_________");
  EXPECT_EQ(s.TrimmedRow(17), "Sail Number........: 44________");
  // NO writes the record back unchanged.
  EXPECT_TRUE(Delete(s, PickRecord(0) + "NN"));
  EXPECT_EQ(s.ReadFile("skippers.prm"), before);
}

}  // namespace
}  // namespace kx
