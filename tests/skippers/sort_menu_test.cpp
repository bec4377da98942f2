// The sort menu and the mailing-list sort of the skipper file: which sort each item runs, the
// mail list's key (names run together, case ignored, a deleted record first, nothing dropped),
// every record kept byte for byte, and a file larger than the sort holds left as it is.
#include "skippers/sort_menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entry/entry_fixture.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "skippers/skipper_file.hpp"
#include "skippers/skipper_fixture.hpp"

namespace kx {
namespace {

using test::NamesInSkipperFile;
using test::Session;
using test::SkipperNameRow;
using test::WriteSkipperFile;

std::vector<std::string> RacersInFile(const Session& s) {
  std::vector<std::string> names;
  for (const Entry& e : test::ReadEntries(s)) names.push_back(e.RacerName.str());
  return names;
}

std::vector<Bytes> Records(const Bytes& file) {
  std::vector<Bytes> records;
  for (size_t at = 0; at + SkipperRecord::Size <= file.size(); at += SkipperRecord::Size)
    records.emplace_back(file.begin() + static_cast<long>(at),
                         file.begin() + static_cast<long>(at + SkipperRecord::Size));
  std::sort(records.begin(), records.end());
  return records;
}

// Entries whose three sorts each give another order, and skippers whose names differ in case.
void MakeFiles(Session& s) {
  test::MakeRegatta(
      s, {{1, "PHRF", "H"}},
      {{"adams", 1, "20", "150"}, {"Baker", 1, "300", "100"}, {"ZEUS", 1, "100", "200"}});
  WriteSkipperFile(s, {{"ZEUS", "Al"}, {"adams", "Bo"}, {"Baker", "Cy"}});
}

const std::vector<std::string> kEntriesAsMade = {"adams", "Baker", "ZEUS"};
const std::vector<std::string> kSkippersAsMade = {"ZEUS/Al", "adams/Bo", "Baker/Cy"};

TEST(SortMenu, ShowsItsTextsWithTheBarOnTheFirstItem) {
  Session s;
  EXPECT_THROW(SortMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(3), "           HOW DO YOU WANT THE INFORMATION TO BE SORTED?");
  EXPECT_EQ(s.TrimmedRow(5),
            "     The information that you want can be sorted in a number of ways.");
  EXPECT_EQ(s.TrimmedRow(6), "     You can sort by the last name of the skipper or registrant, or");
  EXPECT_EQ(s.TrimmedRow(7), "     you can sort by sail number, or you can sort by PHRF handicap.");
  EXPECT_EQ(s.TrimmedRow(12), "              1. Sort Mail List by Name.");
  EXPECT_EQ(s.TrimmedRow(13), "              2. Sort Entries by Name.");
  EXPECT_EQ(s.TrimmedRow(14), "              3. Sort Entries by Sail Number.");
  EXPECT_EQ(s.TrimmedRow(15), "              4. Sort Entries by PHRF number.");
  EXPECT_EQ(s.TrimmedRow(17), "              5. QUIT.");
  EXPECT_EQ(s.TrimmedRow(21), "        Move the SELECTION BAR with the up and down arrows, then");
  EXPECT_EQ(s.TrimmedRow(22), "                        Press Enter to process:");
  EXPECT_EQ(s.p().screen.At(12, 15).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(13, 15).attr, NormalAttr);
}

struct MenuCase {
  const char* name;
  const char* keys;
  std::vector<std::string> entries;   // racers in file order afterwards
  std::vector<std::string> skippers;  // "last/first" in file order afterwards
  bool cancel;
};
void PrintTo(const MenuCase& c, std::ostream* out) {
  *out << c.name;
}

class SortMenuItems : public testing::TestWithParam<MenuCase> {};

TEST_P(SortMenuItems, RunOneSortAndReturn) {
  const MenuCase& c = GetParam();
  Session s(c.keys);
  MakeFiles(s);
  s.p().menus.CancelFlag = !c.cancel;  // the menu clears it first
  SortMenu(s.p());
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(RacersInFile(s), c.entries);
  EXPECT_EQ(NamesInSkipperFile(s), c.skippers);
  EXPECT_EQ(s.p().menus.CancelFlag, c.cancel);
}

INSTANTIATE_TEST_SUITE_P(
    SortMenu, SortMenuItems,
    testing::Values(
        // The mail list ignores case ...
        MenuCase{"MailList", "{Enter}", kEntriesAsMade, {"adams/Bo", "Baker/Cy", "ZEUS/Al"}, false},
        // ... the entries by name do not: capitals before small letters.
        MenuCase{
            "EntriesByName", "{Down}{Enter}", {"Baker", "ZEUS", "adams"}, kSkippersAsMade, false},
        // Sail numbers as text: "100" before "20" before "300".
        MenuCase{
            "EntriesBySail", "P{Down}{Enter}", {"ZEUS", "adams", "Baker"}, kSkippersAsMade, false},
        // Up from the first item wraps to QUIT.
        MenuCase{
            "EntriesByPhrf", "{Up}{Up}{Enter}", {"Baker", "adams", "ZEUS"}, kSkippersAsMade, false},
        MenuCase{"Quit", "X{Enter}", kEntriesAsMade, kSkippersAsMade, true},
        MenuCase{"Hash", "#a", kEntriesAsMade, kSkippersAsMade, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortMenu, HashShowsItsVersionText) {
  Session s("#");
  EXPECT_THROW(SortMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(23), "               Version 6.5 -- 8/94     Press Enter to continue:");
}

struct OrderCase {
  const char* name;
  std::vector<SkipperNameRow> rows;
  std::vector<std::string> expected;
};
void PrintTo(const OrderCase& c, std::ostream* out) {
  *out << c.name;
}

class MailListOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(MailListOrder, SortsByTheNamesUpperCasedAndKeepsEveryRecord) {
  const OrderCase& c = GetParam();
  Session s;
  WriteSkipperFile(s, c.rows);
  const Bytes before = s.ReadFile("skippers.prm");
  SortMailList(s.p());
  EXPECT_EQ(NamesInSkipperFile(s), c.expected);
  EXPECT_EQ(Records(s.ReadFile("skippers.prm")), Records(before));
  EXPECT_EQ(s.TrimmedRow(10), "                   Sorting - One Moment Please....");
}

INSTANTIATE_TEST_SUITE_P(
    MailList, MailListOrder,
    testing::Values(
        OrderCase{"CaseIgnored",
                  {{"Brandt", "Lee"}, {"adler", "Kim"}, {"ADLER", "Anna"}},
                  {"ADLER/Anna", "adler/Kim", "Brandt/Lee"}},
        // The names run together without a separator: MACK + AL (MACKAL) before MAC + KAY.
        OrderCase{"FirstNameDecidesAfterTheLast",
                  {{"Mac", "Kay"}, {"Mack", "Al"}},
                  {"Mack/Al", "Mac/Kay"}},
        // A deleted record (no last name) has the empty key, whatever its first name.
        OrderCase{"DeletedRecordFirst",
                  {{"Baker", "Tom"}, {"", "Zed"}, {"Adams", "Ann"}},
                  {"/Zed", "Adams/Ann", "Baker/Tom"}},
        // "|" marks nothing here: the record stays, sorted by its character code after letters.
        OrderCase{"BarIsKept",
                  {{"|", ""}, {"Young", "Ed"}, {"abbot", "Al"}},
                  {"abbot/Al", "Young/Ed", "|/"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MailList, APartialRecordStaysAtTheEnd) {
  Session s;
  WriteSkipperFile(s, {{"Young"}, {"Adams"}});
  Bytes bytes = s.ReadFile("skippers.prm");
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  s.WriteFile("skippers.prm", bytes);
  SortMailList(s.p());
  const Bytes after = s.ReadFile("skippers.prm");
  EXPECT_EQ(NamesInSkipperFile(s), (std::vector<std::string>{"Adams/", "Young/"}));
  ASSERT_EQ(after.size(), bytes.size());
  EXPECT_EQ(Bytes(after.end() - 5, after.end()), (Bytes{1, 2, 3, 4, 5}));
}

// Reversed names Z0600 ... Z0001, so a sort would move every record.
std::vector<SkipperNameRow> Reversed(int n) {
  std::vector<SkipperNameRow> rows;
  for (int i = n; i >= 1; --i) {
    std::string name = std::to_string(i);
    rows.push_back({"Z" + std::string(4 - name.size(), '0') + name});
  }
  return rows;
}

TEST(MailList, SortsAsManyRecordsAsItHolds) {
  Session s;
  WriteSkipperFile(s, Reversed(SkipperSortMax));
  SortMailList(s.p());
  const auto names = NamesInSkipperFile(s);
  ASSERT_EQ(names.size(), static_cast<size_t>(SkipperSortMax));
  EXPECT_EQ(names.front(), "Z0001/");
  EXPECT_EQ(names.back(), "Z0600/");
}

TEST(MailList, RefusesALargerFileWithAMessageAndLeavesItAsItIs) {
  Session told;
  WriteSkipperFile(told, Reversed(SkipperSortMax + 1));
  EXPECT_THROW(SortMailList(told.p()), ScriptEnded);  // the message waits for its key
  bool shown = false;
  for (int row = 1; row <= 25; ++row)
    shown = shown || told.Row(row).find("At most 600 can be sorted") != std::string::npos;
  EXPECT_TRUE(shown);

  Session s("a");
  WriteSkipperFile(s, Reversed(SkipperSortMax + 1));
  const Bytes before = s.ReadFile("skippers.prm");
  SortMailList(s.p());
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(s.ReadFile("skippers.prm"), before);
}

TEST(MailList, NoSkipperFileIsNoSort) {
  Session s;
  SortMailList(s.p());
  EXPECT_FALSE(s.Exists("skippers.prm"));
}

}  // namespace
}  // namespace kx
