// The update of the regatta from the skipper file: the help pages, the racer pick, the
// comparison with each skipper record of the racer's name, and the rewrite of the entries file.

#include "skippers/update_from_skippers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/registration_fixture.hpp"

namespace kx {
namespace {

using test::FindEntry;
using test::ReadEntries;
using test::RegattaEntry;
using test::RunScreen;
using test::Session;
using test::SkipperRow;

// One key for each of the two help pages, so keys that follow it go to the racer list.
const std::string kPastHelp = "{Space}{Space}";
// The racer list: " RETURN", then the racers in name order.
std::string PickRacer(int k) {
  // The list opens on " RETURN", so k = 0 is a bare Enter that picks it. In the two-racer fixture
  // k = 1 is ADAMS, AN and k = 2 is ZED; a larger k goes past the racers.
  std::string keys;
  for (int i = 0; i < k; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

// True means that the update ran to its end. False means that it was still waiting when the keys
// ran out, which leaves the screen it had reached for the test to look at.
bool Update(Session& s, std::string_view keys) {
  s.Keys(keys);
  return RunScreen([&] { UpdateRegattaFromSkippers(s.p()); });
}

// Lays the records end to end with nothing between them, record k at k * EntryRecord::Size, so a
// whole entries file can be compared byte for byte. Each record is encoded with the number its
// entry holds, not with its position, so a changed order and a changed number both show.
Bytes EntryBytes(const std::vector<Entry>& entries) {
  Bytes bytes(entries.size() * EntryRecord::Size);
  for (size_t k = 0; k < entries.size(); ++k)
    EntryRecord::Encode(entries[k], entries[k].EntryNumber, bytes.data() + k * EntryRecord::Size);
  return bytes;
}

// The finish text goes to race 1, since FinishEntry is indexed by race number.
Entry MakeEntry(int number, const std::string& racer, const std::string& finish = "") {
  Entry e;
  e.EntryNumber = number;
  e.RacerName = racer;
  e.EntryClass = 1;
  e.FinishEntry[1] = finish;
  return e;
}

// For messages whose row does not matter to the test. The text has to stand within one row; a
// phrase that runs over two rows is not found.
bool ScreenShows(const Session& s, const std::string& text) {
  for (int row = 1; row <= Screen::Rows; ++row)
    if (s.Row(row).find(text) != std::string::npos) return true;
  return false;
}

// Rows count from 1, so 0 means that the text is nowhere. A check such as RowOf(s, "ADAMS, AN") +
// 1 == RowOf(s, "ZED") therefore fails when ZED is missing, because the left side is at least 1.
int RowOf(const Session& s, const std::string& text) {
  for (int row = 1; row <= Screen::Rows; ++row)
    if (s.Row(row).find(text) != std::string::npos) return row;
  return 0;
}

// Two racers whose numbers run against their name order, so sorting and renumbering can be told
// apart. The entry of ADAMS, AN is largely filled and ZED's is nearly empty, which shows both what
// a skipper record overwrites and what it only fills in. ADAMS, AN has two skipper records and ZED
// has one, so the number of YES/NO questions differs between them.
class UpdateRegattaTest : public testing::Test {
 protected:
  UpdateRegattaTest() {
    // ZED is entry 1 and ADAMS, AN entry 2; the racer list shows ADAMS, AN first.
    test::MakeRegistrationRegatta(s, {{.racer = "ZED", .cls = 1, .sail = ""},
                                      {.racer = "ADAMS, AN",
                                       .cls = 2,
                                       .sail = "5",
                                       .handicap = "0.91",
                                       .last = "Old",
                                       .yacht = "OldBoat",
                                       .crew = "Old crew",
                                       .finishes = {"110000"}}});
    // The last two strings of a record are the crew and the yacht name. The second ADAMS, AN
    // record has no sail number or yacht class, so accepting it shows what empty fields do.
    test::WriteSkippers(s,
                        {{"Adams", "Ann", "ADAMS, AN", "77", "J24", "", "", {}, "", "Wave"},
                         {"Zed", "Zoe", "ZED", "88", "LASER", "", "", {}, "c2", "Z1"},
                         {"Adams", "Second", "ADAMS, AN", "", "", "", "", {}, "Crew2", "Boat2"}});
  }
  Session s;
};

TEST_F(UpdateRegattaTest, TwoHelpPagesComeBeforeTheRacerList) {
  // Each call starts the procedure again from its first page, so the growing key strings stop it
  // one screen later each time.
  EXPECT_FALSE(Update(s, ""));
  EXPECT_EQ(s.TrimmedRow(1), "            Procedure to Update Skipper Information");
  EXPECT_EQ(s.TrimmedRow(2), "                in the Regatta Information File");
  EXPECT_EQ(s.TrimmedRow(23), "          Press any key to continue:");
  EXPECT_FALSE(Update(s, "{Space}"));
  EXPECT_EQ(s.TrimmedRow(1), "Normally, IF you register a skipper through the full registration");
  EXPECT_EQ(s.TrimmedRow(23), "         Press any key to continue:");
  EXPECT_FALSE(Update(s, kPastHelp));
  EXPECT_EQ(s.p().screen.Text(15, 1, 27), "Select the skipper from the");
  // In name order, after " RETURN".
  EXPECT_EQ(RowOf(s, " RETURN") + 1, RowOf(s, "ADAMS, AN"));
  EXPECT_EQ(RowOf(s, "ADAMS, AN") + 1, RowOf(s, "ZED"));
}

TEST_F(UpdateRegattaTest, TheComparisonShowsTheEntryBesideTheSkipperRecord) {
  // No answer follows the pick, so the run stops at the question for the first of the racer's two
  // records.
  EXPECT_FALSE(Update(s, kPastHelp + PickRacer(1)));
  EXPECT_EQ(s.TrimmedRow(3),
            "          Field       Information in              Information in the");
  EXPECT_EQ(s.TrimmedRow(4),
            "          label       the Regatta file            Permanent Skipper file");
  const struct {
    int row;
    const char *label, *entered, *skipper;
  } lines[] = {{6, "      Racing Name: ", "ADAMS, AN", "ADAMS, AN"},
               {8, "Skipper last name: ", "Old", "Adams"},
               {9, "       first name: ", "", "Ann"},
               {10, "       yacht name: ", "OldBoat", "Wave"},
               {11, "        crew name: ", "Old crew", ""}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.label);
    // The entry's value starts in column 23 and the skipper's in column 50. The labels are 19
    // characters long, so both resizes only pad. The crew row has nothing on the skipper side, and
    // its padding is cut again after "Old crew" to match a trimmed row.
    std::string expected = line.label;
    expected.resize(22, ' ');
    expected += line.entered;
    expected.resize(49, ' ');
    expected += line.skipper;
    expected.erase(expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(s.TrimmedRow(line.row), expected);
  }
  EXPECT_EQ(s.TrimmedRow(14), "Do you wish the information from the Permanent Skipper file");
  EXPECT_EQ(s.TrimmedRow(15),
            "included in the Regatta information file for full printouts?  YES   NO");
}

TEST_F(UpdateRegattaTest, YesTakesTheSkippersNamesAndOnlyMissingSailAndYacht) {
  // The keys hold one answer for each skipper record of the racer, in file order. With YY both
  // records are applied in turn: the yacht name goes from OldBoat to Wave to Boat2, while the
  // yacht class stays J24 because the second record has none to give. The sail number stays 5
  // throughout, although the first record offers 77.
  const struct {
    const char* name;
    std::string keys;
    const char* racer;
    const char *last, *first, *yacht, *crew, *sail, *yacht_type;
  } cases[] = {
      // An empty crew name is copied over a filled one; the sail number set stays.
      {"first record", PickRacer(1) + "YN", "ADAMS, AN", "Adams", "Ann", "Wave", "", "5", "J24"},
      {"both records", PickRacer(1) + "YY", "ADAMS, AN", "Adams", "Second", "Boat2", "Crew2", "5",
       "J24"},
      {"second record", PickRacer(1) + "NY", "ADAMS, AN", "Adams", "Second", "Boat2", "Crew2", "5",
       ""},
      {"none", PickRacer(1) + "NN", "ADAMS, AN", "Old", "", "OldBoat", "Old crew", "5", ""},
      // An empty sail number and yacht class are filled.
      {"missing sail", PickRacer(2) + "Y", "ZED", "Zed", "Zoe", "Z1", "c2", "88", "LASER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case works on its own copy of the fixture's two files, so the rewrite of one case is
    // not the starting point of the next.
    Session fresh;
    test::MakeRegistrationRegatta(fresh, {});
    fresh.WriteFile("REGATTA.fin", s.ReadFile("REGATTA.fin"));
    fresh.WriteFile("skippers.prm", s.ReadFile("skippers.prm"));
    // The last N declines another racer, which lets the update return.
    EXPECT_TRUE(Update(fresh, kPastHelp + c.keys + "N"));
    const auto entries = ReadEntries(fresh);
    ASSERT_EQ(entries.size(), 2u);
    // In racer-name order, each with the number it had.
    EXPECT_EQ(entries[0].RacerName.str(), "ADAMS, AN");
    EXPECT_EQ(entries[0].EntryNumber, 2);
    EXPECT_EQ(entries[1].RacerName.str(), "ZED");
    EXPECT_EQ(entries[1].EntryNumber, 1);
    const Entry* e = FindEntry(entries, c.racer);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->LastName.str(), c.last);
    EXPECT_EQ(e->FirstName.str(), c.first);
    EXPECT_EQ(e->YachtName.str(), c.yacht);
    EXPECT_EQ(e->CrewName.str(), c.crew);
    EXPECT_EQ(e->SailNumber.str(), c.sail);
    EXPECT_EQ(e->YachtType.str(), c.yacht_type);
    // Nothing else of the entry changes.
    const Entry* adams = FindEntry(entries, "ADAMS, AN");
    EXPECT_EQ(adams->EntryClass, 2);
    EXPECT_EQ(adams->TcfNumber.str(), "0.91");
    EXPECT_EQ(adams->FinishEntry[1].str(), "110000");
  }
}

TEST_F(UpdateRegattaTest, ARacerWithoutASkipperRecordShowsOnlyWorking) {
  // Neither racer of the regatta has a record now, so the update goes from the pick straight to
  // the question about another racer.
  test::WriteSkippers(s, {{"Other", "One", "OTHER"}});
  EXPECT_FALSE(Update(s, kPastHelp + PickRacer(1)));
  // Every row is checked, so anything left over from the racer list or the help pages fails the
  // test too.
  for (int row = 1; row <= Screen::Rows; ++row) {
    SCOPED_TRACE(row);
    const char* expected = row == 10   ? "            Working"
                           : row == 20 ? "Do you wish to work with another racer?  YES   NO"
                                       : "";
    EXPECT_EQ(s.TrimmedRow(row), expected);
  }
}

TEST_F(UpdateRegattaTest, AnotherRacerPicksFromTheRewrittenFile) {
  // After the two answers for ADAMS, AN, the Y asks for another racer, and the list comes back
  // without the help pages. PickRacer(2) is then ZED, whose single record takes one Y, and N ends
  // the update.
  EXPECT_TRUE(Update(s, kPastHelp + PickRacer(1) + "YN" + "Y" + PickRacer(2) + "Y" + "N"));
  const auto entries = ReadEntries(s);
  // Both first names have to be in the file: the second pass must keep what the first one wrote.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].FirstName.str(), "Ann");
  EXPECT_EQ(entries[1].FirstName.str(), "Zoe");
}

TEST_F(UpdateRegattaTest, NoChoiceInTheRacerListComparesNothing) {
  // A skipper with an empty racing name would match any slot past the entries.
  test::WriteSkippers(s, {{"Blank", "B", ""}});
  // With two racers the list positions 1 and 2 are real entries, so 3 is the first slot after them
  // and 6 lies farther on.
  const struct {
    const char* name;
    std::string keys;
  } cases[] = {
      {"RETURN", PickRacer(0)},
      {"end marker", PickRacer(3)},
      {"filler", PickRacer(6)},
      {"Esc", "{Esc}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The keys run twice: first without the final N, so that the question is still on the screen
    // to be checked, then with it, so that the update finishes.
    EXPECT_FALSE(Update(s, kPastHelp + c.keys));
    EXPECT_EQ(s.TrimmedRow(20), "Do you wish to work with another racer?  YES   NO");
    EXPECT_FALSE(ScreenShows(s, "Field       Information in"));
    EXPECT_TRUE(Update(s, kPastHelp + c.keys + "N"));
  }
  // Sorted by name, and otherwise as it was.
  const auto entries = ReadEntries(s);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].RacerName.str(), "ADAMS, AN");
  EXPECT_EQ(entries[0].LastName.str(), "Old");
  EXPECT_EQ(entries[1].RacerName.str(), "ZED");
}

TEST(UpdateRegattaRewrite, WritesEveryEntryAsHeldWithItsOwnNumber) {
  Session s;
  test::MakeRegistrationRegatta(s, {});
  test::WriteSkippers(s, {});
  // What the usual save would change: an empty racer name (dropped), a finish text with
  // characters it filters out, numbers out of file order.
  const Entry zulu = MakeEntry(7, "ZULU", "1:0x"), blank = MakeEntry(3, "", "DNF"),
              alpha = MakeEntry(9, "ALPHA");
  // The bytes are written directly, because saving through the program would already make the
  // changes this test looks for.
  s.WriteFile("REGATTA.fin", EntryBytes({zulu, blank, alpha}));
  // A value set only to be found unchanged at the end: the rewrite must not work out the finish
  // positions again.
  s.model().RaceTopPosition[1] = 9;
  EXPECT_TRUE(Update(s, kPastHelp + PickRacer(0) + "N"));
  // The empty name sorts before ALPHA and ZULU, so the numbers stand as 3, 9, 7. The rewrite
  // happens even though " RETURN" was picked and no racer was updated.
  EXPECT_EQ(s.ReadFile("REGATTA.fin"), EntryBytes({blank, alpha, zulu}));
  EXPECT_EQ(s.model().RaceTopPosition[1], 9);
}

TEST(UpdateRegattaRefusals, AFileThatCannotBeLoadedWholeIsLeftAsItIs) {
  // One entry over the limit: 121 racers, R1001 to R1121, where 120 fit.
  std::vector<Entry> many;
  for (int n = 1; n <= MaxEntries + 1; ++n)
    many.push_back(MakeEntry(n, "R" + std::to_string(1000 + n)));
  // Two whole records and five bytes of a third, so the length is not a whole number of records.
  Bytes partial = EntryBytes({MakeEntry(1, "A"), MakeEntry(2, "B")});
  partial.resize(partial.size() + 5, 0);
  const struct {
    const char* name;
    Bytes file;
    const char* told;
  } cases[] = {
      {"more racers than a regatta holds", EntryBytes(many), "holds more than 120 racers"},
      {"a partial record", partial, "ends in a partial record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    test::MakeRegistrationRegatta(s, {});
    test::WriteSkippers(s, {});
    s.WriteFile("REGATTA.fin", c.file);
    // The first run stops at the message. The second adds the key that dismisses it and has to
    // return, and only then is the file compared.
    EXPECT_FALSE(Update(s, kPastHelp));
    EXPECT_TRUE(ScreenShows(s, c.told));
    EXPECT_TRUE(ScreenShows(s, "The regatta is not updated from the skipper file."));
    EXPECT_TRUE(Update(s, kPastHelp + "{Space}"));
    EXPECT_EQ(s.ReadFile("REGATTA.fin"), c.file);
  }
}

TEST(UpdateRegattaRefusals, WithoutASkipperFileTheProgramEnds) {
  Session s;
  test::MakeRegistrationRegatta(s, {{.racer = "ZED", .cls = 1}});
  // The missing file is the point of the test, so the fixture is checked for not having made one.
  ASSERT_FALSE(s.Exists("skippers.prm"));
  EXPECT_FALSE(Update(s, kPastHelp + PickRacer(1)));
  EXPECT_EQ(s.TrimmedRow(10), "Sorry, there is not a permanent skipper's file.");
  EXPECT_EQ(s.TrimmedRow(12), "press any key");
  // The update is called directly here and not through Update, so that ProgramExit reaches the
  // catch below. Returning normally is a failure.
  s.Keys(kPastHelp + PickRacer(1) + "{Space}");
  try {
    UpdateRegattaFromSkippers(s.p());
    ADD_FAILURE() << "the program goes on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// A regatta file the user may not write is left as it is, with a message, and the program goes
// on (the update would otherwise end it with a run-time error).
TEST_F(UpdateRegattaTest, AReadOnlyEntriesFileIsNotReplaced) {
  const Bytes before = s.ReadFile("REGATTA.fin");
  // Without further options permissions() replaces the whole mode, so the write permission is gone
  // for owner, group and others alike.
  std::filesystem::permissions(s.dir() / "REGATTA.fin", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
  EXPECT_FALSE(Update(s, kPastHelp + PickRacer(1) + "{Enter}"));
  EXPECT_TRUE(ScreenShows(s, "The file REGATTA.fin is read-only, so it was not written."));
  // Comparing bytes also covers the order of the records, which a completed rewrite would sort by
  // name.
  EXPECT_EQ(s.ReadFile("REGATTA.fin"), before);
}

}  // namespace
}  // namespace kx
