// The racer registration grid: what a line shows of its entry and stores back, the pages, the
// handicap lookup and the three F1 lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skippers/registration_fixture.hpp"

namespace kx {
namespace {

using test::FindEntry;
using test::ReadEntries;
using test::RegattaEntry;
using test::RunRegistration;
using test::Session;
using test::Shown;

constexpr int kClassCol = 6, kRacerCol = 8, kSailCol = 24, kYachtCol = 35, kHandicapCol = 51;

class Registration : public testing::Test {
 protected:
  void Make(const std::vector<RegattaEntry>& entries) { test::MakeRegistrationRegatta(s, entries); }
  bool Run(std::string_view keys) { return RunRegistration(s, keys); }
  std::string Text(int row, int col, int len) { return s.p().screen.Text(row, col, len); }
  int CursorCol() { return s.p().screen.WhereX(); }
  int CursorRow() { return s.p().screen.WhereY(); }

  Session s;
};

TEST_F(Registration, ShowsTheEntriesInNameOrder) {
  Make({{.racer = "BRAVO", .cls = 11, .sail = "22", .phrf = "1"},
        {.racer = "ALPHA", .cls = 1, .sail = "11", .yacht_type = "J24", .phrf = "150"}});
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(s.TrimmedRow(1), "  Class #   Racer Name   Sail No.    Yacht Class    HNDCP #");
  EXPECT_EQ(s.TrimmedRow(3),
            "  1. 1 ALPHA__________ 11________ J24____________ 150__________________________");
  // Class 11 shows as its letter, a stored handicap "1" as "NA".
  EXPECT_EQ(s.TrimmedRow(4),
            "  2. B BRAVO__________ 22________ _______________ NA___________________________");
  EXPECT_EQ(s.TrimmedRow(22),
            " 20. _ _______________ __________ _______________ _____________________________");
  EXPECT_EQ(s.TrimmedRow(25),
            " <Ctrl/Enter or F2: Process Data>   <F9: Last Screen>   <F10: Next Screen>");
  EXPECT_EQ(s.TrimmedRow(24), "            ===  PRESS F1 FOR LIST OF AVAILABLE CLASSES  ===");
  EXPECT_EQ(s.p().screen.At(24, 13).attr, BrightAttr);
  EXPECT_EQ(s.p().screen.At(3, kClassCol).attr, HighlightAttr);
}

TEST_F(Registration, TypingRules) {
  Make({});
  // Racer name and yacht class in capitals; the handicap takes no letters.
  EXPECT_FALSE(Run("{Enter}alpha{Enter}{Enter}j24{Enter}12a"));
  EXPECT_EQ(Text(3, kRacerCol, 15), Shown("ALPHA", 15));
  EXPECT_EQ(Text(3, kYachtCol, 15), Shown("J24", 15));
  EXPECT_EQ(Text(3, kHandicapCol, 29), Shown("12", 29));
  EXPECT_EQ(s.terminal().Tones(), 1);
  // The handicap field has no hint.
  EXPECT_EQ(s.TrimmedRow(24), "");
}

TEST_F(Registration, ClassFieldConversions) {
  const struct {
    const char* keys;
    int stored;
    const char* designation;
    char shown;
  } cases[] = {
      {"b", 11, "ELEVEN", 'B'},
      {"C", 12, "TWELVE", 'C'},
      {"a", 10, "TEN", 'A'},
      {"3", 3, "PORTSMOUTH", '3'},
      // A letter that names no class is class 0, without a designation.
      {"x", 0, "", '_'},
      // Clearing the field keeps the entry's class.
      {"{Del}", 2, "TCF", '2'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Session fresh;
    test::MakeRegistrationRegatta(fresh, {{.racer = "ALPHA", .cls = 2, .sail = "11"}});
    // F6 stores the page and draws it again from the entries.
    EXPECT_FALSE(RunRegistration(fresh, std::string(c.keys) + "{F6}"));
    EXPECT_EQ(static_cast<char>(fresh.p().screen.At(3, kClassCol).ch), c.shown);
    ASSERT_TRUE(RunRegistration(fresh, std::string(c.keys) + "{F2}"));
    const auto entries = ReadEntries(fresh);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].EntryClass, c.stored);
    EXPECT_EQ(entries[0].EntryClassName.str(), c.designation);
  }
}

TEST_F(Registration, AHandicapShownAsNaIsStoredAsOne) {
  Make({{.racer = "ALPHA", .cls = 1, .sail = "11", .phrf = "1"}});
  ASSERT_TRUE(Run("{F2}"));
  EXPECT_EQ(ReadEntries(s).at(0).PhrfNumber.str(), "1");
}

TEST_F(Registration, APageBeyondTheEntriesRaisesTheCountByOne) {
  std::vector<RegattaEntry> entries;
  for (int n = 1; n <= 15; ++n)
    entries.push_back({.racer = "R" + std::string(n < 10 ? "0" : "") + std::to_string(n)});
  Make(entries);
  EXPECT_FALSE(Run("{F10}"));
  EXPECT_EQ(Text(3, 1, 6), " 21. _");
  EXPECT_EQ(Text(22, 1, 4), " 40.");
  EXPECT_EQ(s.model().EntryCount, 16);
  EXPECT_FALSE(Run("{F10}{F9}"));
  EXPECT_EQ(Text(3, 1, 13), "  1. 1 R01___");
}

TEST_F(Registration, ARacerTypedOnALaterPageIsSaved) {
  Make({{.racer = "ALPHA"}, {.racer = "BRAVO"}});
  ASSERT_TRUE(Run("{F10}{Enter}zed{F2}"));
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_NE(FindEntry(entries, "ZED"), nullptr);
}

TEST_F(Registration, TheLastPageEndsAtEntry120) {
  Make({{.racer = "ALPHA"}});
  EXPECT_FALSE(Run("{F10}{F10}{F10}{F10}{F10}"));
  EXPECT_EQ(Text(3, 1, 4), "101.");
  EXPECT_EQ(Text(22, 1, 4), "120.");
  // F10 there stores the page and shows it again.
  EXPECT_FALSE(Run("{F10}{F10}{F10}{F10}{F10}{F10}"));
  EXPECT_EQ(Text(3, 1, 4), "101.");
  EXPECT_EQ(s.terminal().Tones(), 0);
}

class HandicapLookup : public Registration {
 protected:
  HandicapLookup() {
    Make({});
    test::WriteHandicapFile(s, {{"J24", "171", "0.91", {"95", "96", "97", "98", "99"}},
                                {"LASER", "", "", {"91.1"}},
                                {"J24", "168", "0.92", {"94"}}});
  }
};

TEST_F(HandicapLookup, FillsTheHandicapOfTheClassFromTheLastMatchingRecord) {
  const struct {
    const char* class_text;
    const char* yacht;
    const char* handicap;
    int tones;
  } cases[] = {
      {"1", "j24", "168", 0},
      {"2", "J24", "0.92", 0},
      {"3", "J24", "94////", 0},
      {"3", "LASER", "91.1////", 0},
      {"4", "J24", "NA", 0},
      // The yacht class must match exactly.
      {"1", "J2", "", 1},
      {"1", "J24 ", "", 1},
      // A class field that names no class takes nothing from the record.
      {"", "J24", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.class_text) + "/" + c.yacht);
    Session fresh;
    test::MakeRegistrationRegatta(fresh, {});
    fresh.WriteFile("Handicap.prm", s.ReadFile("Handicap.prm"));
    EXPECT_FALSE(RunRegistration(
        fresh, std::string(c.class_text) + "{Enter}ALPHA{Enter}100{Enter}" + c.yacht + "{Enter}"));
    EXPECT_EQ(fresh.p().screen.Text(3, kHandicapCol, 29), Shown(c.handicap, 29));
    EXPECT_EQ(fresh.terminal().Tones(), c.tones);
  }
  ASSERT_TRUE(Run("1{Enter}ALPHA{Enter}100{Enter}J24{Enter}{F2}"));
  EXPECT_EQ(ReadEntries(s).at(0).PhrfNumber.str(), "168");
}

TEST_F(HandicapLookup, LeavesAHandicapAlreadyThere) {
  Make({{.racer = "ALPHA", .cls = 1, .sail = "100", .yacht_type = "J24", .phrf = "150"}});
  EXPECT_FALSE(Run("{Enter}{Enter}{Enter}{Enter}"));
  EXPECT_EQ(Text(3, kHandicapCol, 29), Shown("150", 29));
  EXPECT_EQ(s.terminal().Tones(), 0);
}

TEST_F(Registration, WithoutAHandicapFileNothingIsLookedUp) {
  Make({});
  EXPECT_FALSE(Run("1{Enter}ALPHA{Enter}100{Enter}J24{Enter}"));
  EXPECT_EQ(Text(3, kHandicapCol, 29), Shown("", 29));
  EXPECT_EQ(s.terminal().Tones(), 0);
  EXPECT_FALSE(s.Exists("Handicap.prm"));
}

class SkipperPick : public Registration {
 protected:
  SkipperPick() {
    // Written out of name order, each with finishes and a special handicap in race 1.
    std::vector<RegattaEntry> entries;
    for (int n = 22; n >= 1; --n) {
      const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
      entries.push_back({.racer = "R" + number,
                         .cls = 1,
                         .sail = std::to_string(100 - n),
                         .last = "Old" + number,
                         .finishes = {"120000", "DNF"},
                         .race_handicaps = {{1, "150"}}});
    }
    Make(entries);
    test::WriteSkippers(
        s, {{"Miller", "Anna", "MILLER, AN", "555", "J24", "171", "0.9", {}, "Bob", "Wave"}});
  }
};

TEST_F(SkipperPick, FillsTheLineAndTheNewRacerStartsWithoutFinishes) {
  // Row 2 is R02: the entries were sorted by name before they were loaded.
  EXPECT_FALSE(Run("{Down}{Enter}{F1}{Down}{Down}{Enter}"));
  EXPECT_EQ(s.TrimmedRow(4),
            "  2. 1 MILLER, AN_____ 555_______ J24____________ 171__________________________");
  // The sail number is there, so the cursor goes on to the yacht class.
  EXPECT_EQ(CursorCol(), kYachtCol);
  EXPECT_EQ(CursorRow(), 4);

  ASSERT_TRUE(Run("{Down}{Enter}{F1}{Down}{Down}{Enter}{F2}"));
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 22u);
  EXPECT_EQ(FindEntry(entries, "R02"), nullptr);
  const Entry* picked = FindEntry(entries, "MILLER, AN");
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->FinishEntry[1].str(), "");
  EXPECT_EQ(picked->FinishEntry[2].str(), "");
  EXPECT_EQ(picked->RaceHandicap[1].str(), "");
  EXPECT_EQ(picked->LastName.str(), "Miller");
  EXPECT_EQ(picked->FirstName.str(), "Anna");
  EXPECT_EQ(picked->YachtName.str(), "Wave");
  EXPECT_EQ(picked->CrewName.str(), "Bob");
  EXPECT_EQ(picked->PhrfNumber.str(), "171");
  EXPECT_EQ(picked->TcfNumber.str(), "0.9");
  // The other lines keep theirs, on this page and the next.
  for (const char* racer : {"R01", "R03", "R20", "R22"}) {
    SCOPED_TRACE(racer);
    const Entry* e = FindEntry(entries, racer);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->FinishEntry[1].str(), "120000");
    EXPECT_EQ(e->FinishEntry[2].str(), "DNF");
    EXPECT_EQ(e->RaceHandicap[1].str(), "150");
  }
  // The file is left in sail number order.
  for (size_t k = 1; k < entries.size(); ++k)
    EXPECT_LE(entries[k - 1].SailNumber.str(), entries[k].SailNumber.str());
}

TEST_F(SkipperPick, CancelGoesBackToTheClassField) {
  EXPECT_FALSE(Run("{Enter}{F1}{Enter}"));
  EXPECT_EQ(CursorCol(), kClassCol);
  EXPECT_EQ(s.TrimmedRow(3).substr(0, 13), "  1. 1 R01___");
}

TEST_F(SkipperPick, ASkipperWithoutSailNumberLeavesTheCursorThere) {
  test::WriteSkippers(s, {{"Adler", "Kim", "ADLER, KI"}});
  // A one-design class takes "NA".
  EXPECT_FALSE(Run("4{Enter}{F1}{Down}{Down}{Enter}"));
  EXPECT_EQ(Text(3, kRacerCol, 15), Shown("ADLER, KI", 15));
  EXPECT_EQ(Text(3, kHandicapCol, 29), Shown("NA", 29));
  EXPECT_EQ(CursorCol(), kSailCol);
}

TEST_F(Registration, TheClassListWritesTheChosenNumber) {
  Make({{.racer = "ALPHA", .cls = 2, .sail = "11"}});
  // The bar starts on the entry's class: CANCEL, 1, 2 is the third line.
  EXPECT_FALSE(Run("{F1}"));
  EXPECT_EQ(s.p().screen.At(4 + 3, 52).attr, HighlightAttr);
  // Classes 10 to 12 are written as their numbers; class 11 is five lines below class 2.
  EXPECT_FALSE(Run("{F1}{Down}{Down}{Down}{Down}{Down}{Enter}"));
  EXPECT_EQ(Text(3, kClassCol, 2), "11");
  EXPECT_EQ(CursorCol(), kRacerCol);
  ASSERT_TRUE(Run("{F1}{Down}{Down}{Down}{Down}{Down}{Enter}{F2}"));
  EXPECT_EQ(ReadEntries(s).at(0).EntryClass, 11);
  // "#" chooses nothing.
  EXPECT_FALSE(Run("{F1}#{Space}"));
  EXPECT_EQ(Text(3, kClassCol, 2), "B ");
  EXPECT_EQ(CursorCol(), kRacerCol);
}

TEST_F(Registration, AHandicapFromTheListStoresThePage) {
  Make({{.racer = "ALPHA", .cls = 1, .sail = "11"}});
  test::WriteHandicapFile(s, {{"J24", "171", "0.91"}});
  EXPECT_FALSE(Run("{Enter}{Enter}{Enter}{F1}{Down}{Enter}"));
  EXPECT_EQ(s.TrimmedRow(3),
            "  1. 1 ALPHA__________ 11________ J24____________ 171__________________________");
  // Drawn again: editing starts over at the class of row 1.
  EXPECT_EQ(CursorCol(), kClassCol);
  EXPECT_EQ(CursorRow(), 3);
  ASSERT_TRUE(Run("{Enter}{Enter}{Enter}{F1}{Down}{Enter}{F2}"));
  EXPECT_EQ(ReadEntries(s).at(0).YachtType.str(), "J24");
  EXPECT_EQ(ReadEntries(s).at(0).PhrfNumber.str(), "171");
}

}  // namespace
}  // namespace kx
