// The full registration from " NEW SKIPPER" in the registration grid: the form, the skipper
// record, the regatta check and the class choice, and the grid line the user comes back to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skippers/registration_fixture.hpp"

namespace kx {
namespace {

using test::FindEntry;
using test::ReadEntries;
using test::ReadSkippers;
using test::RegattaEntry;
using test::RunRegistration;
using test::Session;
using test::Shown;

constexpr int kClassCol = 6, kRacerCol = 8, kHandicapCol = 51;

// From row 1 of the grid to the racer name of table row `row`, then NEW SKIPPER.
std::string NewSkipperOnRow(int row) {
  std::string keys;
  for (int r = 1; r < row; ++r) keys += "{Down}";
  return keys + "{Enter}{F1}{Down}{Enter}";
}

// The form's rows 1, 2, ... typed in order, then F2.
std::string Form(const std::vector<std::string>& rows) {
  std::string keys;
  for (size_t k = 0; k < rows.size(); ++k) keys += (k > 0 ? "{Enter}" : "") + rows[k];
  return keys + "{F2}";
}

// The class list starts on CANCEL; the classes in use follow: 1 2 3 4 5 A B C.
std::string ChooseClassLine(int lines_down) {
  std::string keys;
  for (int k = 0; k < lines_down; ++k) keys += "{Down}";
  return keys + "{Enter}";
}

const std::vector<std::string> kMiller = {
    "Miller", "Anna",     "Crew Pat", "zed racer", "1 Main St", "",    "Springfield", "mn",
    "55401",  "555-1234", "",         "j24",       "Wave",      "123", "171",         "0.91"};

class FullRegistrationTest : public testing::Test {
 protected:
  FullRegistrationTest() {
    test::MakeRegistrationRegatta(s,
                                  {{.racer = "A1", .cls = 2, .sail = "1", .finishes = {"100000"}},
                                   {.racer = "A2", .cls = 2, .sail = "2"},
                                   {.racer = "A3", .cls = 2, .sail = "3", .finishes = {"DNF"}},
                                   {.racer = "A4", .cls = 2, .sail = "4"},
                                   {.racer = "A5", .cls = 2, .sail = "5"}});
  }
  bool Run(std::string_view keys) { return RunRegistration(s, keys); }
  std::string Text(int row, int col, int len) { return s.p().screen.Text(row, col, len); }

  Session s;
};

TEST_F(FullRegistrationTest, RegistersTheSkipperAndEntersThemInTheRegatta) {
  EXPECT_FALSE(Run(NewSkipperOnRow(6) + Form(kMiller) + ChooseClassLine(1)));
  const auto skippers = ReadSkippers(s);
  ASSERT_EQ(skippers.size(), 1u);
  EXPECT_EQ(skippers[0].LastName.str(), "Miller");
  EXPECT_EQ(skippers[0].CrewName.str(), "Crew Pat");
  EXPECT_EQ(skippers[0].RacerName.str(), "ZED RACER");
  EXPECT_EQ(skippers[0].State.str(), "MN");
  EXPECT_EQ(skippers[0].ZipCode.str(), "55401");
  EXPECT_EQ(skippers[0].YachtType.str(), "J24");
  EXPECT_EQ(skippers[0].TcfNumber.str(), "0.91");

  // Appended after the five records, numbered by the count before it.
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 6u);
  const Entry& added = entries[5];
  EXPECT_EQ(added.EntryNumber, 5);
  EXPECT_EQ(added.RacerName.str(), "ZED RACER");
  EXPECT_EQ(added.EntryClass, 1);
  EXPECT_EQ(added.EntryClassName.str(), "");
  EXPECT_EQ(added.SailNumber.str(), "123");
  EXPECT_EQ(added.PhrfNumber.str(), "171");
  EXPECT_EQ(added.LastName.str(), "Miller");
  EXPECT_EQ(added.YachtName.str(), "Wave");
  EXPECT_EQ(added.FinishEntry[1].str(), "");

  // Back in the grid, on the racer name of the line, which holds the new racer.
  EXPECT_EQ(s.TrimmedRow(1), "  Class #   Racer Name   Sail No.    Yacht Class    HNDCP #");
  EXPECT_EQ(s.TrimmedRow(8),
            "  6. 1 ZED RACER______ 123_______ J24____________ 171__________________________");
  EXPECT_EQ(s.p().screen.WhereX(), kRacerCol);
  EXPECT_EQ(s.p().screen.WhereY(), 8);
  EXPECT_EQ(s.p().screen.At(8, kRacerCol).attr, HighlightAttr);
}

TEST_F(FullRegistrationTest, TheGridGoesOnAndStoresTheRacerWithTheSkippersData) {
  // Row 3 is A3, which has a finish; the form's F2 ends the form only: "X" is typed over the
  // first letter of the racer name and the grid's F2 saves.
  ASSERT_TRUE(Run(NewSkipperOnRow(3) + Form(kMiller) + ChooseClassLine(1) + "X{F2}"));
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(FindEntry(entries, "A3"), nullptr);
  const Entry* e = FindEntry(entries, "XED RACER");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->EntryClass, 1);
  EXPECT_EQ(e->LastName.str(), "Miller");
  EXPECT_EQ(e->FirstName.str(), "Anna");
  EXPECT_EQ(e->YachtName.str(), "Wave");
  EXPECT_EQ(e->CrewName.str(), "Crew Pat");
  // A new racer took over the line: the finish was the racer's before.
  EXPECT_EQ(e->FinishEntry[1].str(), "");
  EXPECT_EQ(FindEntry(entries, "A1")->FinishEntry[1].str(), "100000");
}

TEST_F(FullRegistrationTest, AnEmptyLastNameRegistersNothing) {
  EXPECT_FALSE(Run(""));
  const std::string row_before = s.Row(4);
  const Bytes entries_before = s.ReadFile("REGATTA.fin");
  for (const char* form : {"{Esc}", "{Enter}Anna{F2}"}) {
    SCOPED_TRACE(form);
    EXPECT_FALSE(Run(NewSkipperOnRow(2) + form));
    EXPECT_EQ(ReadSkippers(s).size(), 0u);
    EXPECT_EQ(s.ReadFile("REGATTA.fin"), entries_before);
    EXPECT_EQ(s.Row(4), row_before);
    EXPECT_EQ(s.p().screen.WhereX(), kRacerCol);
    EXPECT_EQ(s.p().screen.WhereY(), 4);
  }
}

TEST_F(FullRegistrationTest, TheHandicapFieldFollowsTheChosenClass) {
  const struct {
    int lines_down;
    const char* handicap;
  } cases[] = {
      {1, "171"},
      {2, "0.91"},
      // Portsmouth numbers joined by "/", even when there are none.
      {3, "////"},
      {4, "   NA  "},
      {5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handicap);
    Session fresh;
    test::MakeRegistrationRegatta(fresh, {});
    EXPECT_FALSE(
        RunRegistration(fresh, NewSkipperOnRow(1) + Form(kMiller) + ChooseClassLine(c.lines_down)));
    EXPECT_EQ(fresh.p().screen.Text(3, kHandicapCol, 29), Shown(c.handicap, 29));
  }
}

TEST_F(FullRegistrationTest, NoClassChosenAddsNoEntryButFillsTheLine) {
  // CANCEL, and "#", which shows the version line and leaves the list without a choice.
  for (const char* class_keys : {"{Enter}", "#{Space}"}) {
    SCOPED_TRACE(class_keys);
    Session fresh;
    test::MakeRegistrationRegatta(fresh, {{.racer = "BRAVO", .cls = 2, .sail = "9"}});
    EXPECT_FALSE(RunRegistration(fresh, NewSkipperOnRow(1) + Form(kMiller) + class_keys));
    EXPECT_EQ(ReadEntries(fresh).size(), 1u);
    EXPECT_EQ(ReadSkippers(fresh).size(), 1u);
    // The class field stays as it was; the TCF class takes the TCF number.
    EXPECT_EQ(fresh.TrimmedRow(3),
              "  1. 2 ZED RACER______ 123_______ J24____________ 0.91_________________________");
  }
}

TEST_F(FullRegistrationTest, AsksForEveryEntryAlreadyUnderTheRacingName) {
  const std::vector<RegattaEntry> entries = {{.racer = "MILLER, AN", .cls = 1, .sail = "7"},
                                             {.racer = "MILLER, AN", .cls = 1, .sail = "8"},
                                             {.racer = "ZULU", .cls = 1, .sail = "9"}};
  // No racing name typed: it is made from the names, and that is what is looked up.
  const std::string start = NewSkipperOnRow(3) + Form({"Miller", "Anna"});
  {
    Session fresh;
    test::MakeRegistrationRegatta(fresh, entries);
    EXPECT_FALSE(RunRegistration(fresh, start));
    EXPECT_EQ(fresh.TrimmedRow(15), "                       PROBLEM:");
    EXPECT_EQ(fresh.TrimmedRow(16), "     MILLER, AN has apparently already been entered");
    EXPECT_EQ(fresh.TrimmedRow(17), "     in the regatta.  Do you wish to enter MILLER, AN again?");
    // YES to the first: the second entry asks again.
    EXPECT_FALSE(RunRegistration(fresh, start + "Y"));
    EXPECT_EQ(fresh.TrimmedRow(15), "                       PROBLEM:");
  }
  const struct {
    const char* answers;
    size_t entries;
  } cases[] = {{"YY{Down}{Enter}", 4}, {"N", 3}, {"YN", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    Session fresh;
    test::MakeRegistrationRegatta(fresh, entries);
    EXPECT_FALSE(RunRegistration(fresh, ""));
    const std::string row_before = fresh.Row(5);
    EXPECT_FALSE(RunRegistration(fresh, start + c.answers));
    EXPECT_EQ(ReadEntries(fresh).size(), c.entries);
    // The skipper is in the skipper file whatever the answer.
    EXPECT_EQ(ReadSkippers(fresh).size(), 1u);
    if (c.entries == 3)
      EXPECT_EQ(fresh.Row(5), row_before);
    else
      EXPECT_EQ(fresh.p().screen.Text(5, kRacerCol, 15), Shown("MILLER, AN", 15));
  }
}

TEST_F(FullRegistrationTest, TheSkipperFileIsInNameOrderAfterwards) {
  test::WriteSkippers(s, {{"Brandt", "Lee"}, {"|", "Gone"}});
  EXPECT_FALSE(Run(NewSkipperOnRow(6) + Form({"adler", "Kim"}) + ChooseClassLine(0)));
  const auto skippers = ReadSkippers(s);
  ASSERT_EQ(skippers.size(), 2u);
  EXPECT_EQ(skippers[0].LastName.str(), "adler");
  EXPECT_EQ(skippers[0].RacerName.str(), "ADLER, KI");
  EXPECT_EQ(skippers[1].LastName.str(), "Brandt");
}

TEST_F(FullRegistrationTest, F1FillsTheYachtAndItsHandicapsFromTheHandicapList) {
  test::WriteHandicapFile(s, {{"J24", "171", "0.91", {"95", "96", "97", "98", "99"}}});
  std::string to_yacht_class = NewSkipperOnRow(6) + "Miller{Enter}Anna";
  for (int row = 2; row < 12; ++row) to_yacht_class += "{Enter}";
  EXPECT_FALSE(Run(to_yacht_class));
  EXPECT_EQ(Text(17, 42, 22), "PRESS F1 FOR A LIST OF");
  EXPECT_EQ(s.p().screen.At(17, 42).attr, BrightAttr);
  EXPECT_FALSE(Run(to_yacht_class + "{F1}{Down}{Enter}{F2}{Enter}"));
  const auto skippers = ReadSkippers(s);
  ASSERT_EQ(skippers.size(), 1u);
  EXPECT_EQ(skippers[0].YachtType.str(), "J24");
  EXPECT_EQ(skippers[0].PhrfNumber.str(), "171");
  EXPECT_EQ(skippers[0].TcfNumber.str(), "0.91");
  EXPECT_EQ(skippers[0].PortsmouthNumbers[1].str(), "95");
  EXPECT_EQ(skippers[0].PortsmouthNumbers[5].str(), "99");
  EXPECT_EQ(skippers[0].YachtName.str(), "");
}

TEST(FullRegistrationCapacity, A121stEntryIsRefusedAndTheSkipperKept) {
  std::vector<RegattaEntry> entries;
  for (int n = 1; n <= MaxEntries; ++n) {
    const std::string number = std::to_string(1000 + n).substr(1);
    entries.push_back({.racer = "R" + number, .cls = 1, .sail = number});
  }
  const std::string keys = NewSkipperOnRow(1) + Form({"Miller", "Anna"});
  {
    Session s;
    test::MakeRegistrationRegatta(s, entries);
    EXPECT_FALSE(RunRegistration(s, keys));
    bool told = false;
    for (int row = 1; row <= Screen::Rows; ++row)
      told = told || s.Row(row).find("A regatta holds at most 120 racers") != std::string::npos;
    EXPECT_TRUE(told);
  }
  // A key puts the message away; the grid's F2 then saves the line as it was.
  Session s;
  test::MakeRegistrationRegatta(s, entries);
  ASSERT_TRUE(RunRegistration(s, keys + "{Space}{F2}"));
  const auto saved = ReadEntries(s);
  EXPECT_EQ(saved.size(), 120u);
  EXPECT_NE(FindEntry(saved, "R001"), nullptr);
  EXPECT_EQ(FindEntry(saved, "MILLER, AN"), nullptr);
  EXPECT_EQ(ReadSkippers(s).size(), 1u);
}

}  // namespace
}  // namespace kx
