// Sorting the entries file: the order is the Shell sort's, every record survives byte for byte,
// and files the sort cannot trust are left alone.

#include "entry/sort_entries.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/shell_sort.hpp"
#include "entry/entry_fixture.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {
namespace {

using test::EntryRow;
using test::MakeRegatta;
using test::ReadEntries;
using test::Session;

// Cuts the bytes into slices of EntryRecord::Size. The loop condition needs a full record to
// remain, so a shorter tail is left out rather than returned as a short slice.
std::vector<Bytes> Records(const Bytes& file) {
  std::vector<Bytes> records;
  for (size_t at = 0; at + EntryRecord::Size <= file.size(); at += EntryRecord::Size)
    records.emplace_back(file.begin() + static_cast<long>(at),
                         file.begin() + static_cast<long>(at + EntryRecord::Size));
  return records;
}

// The racer names in the order the program's Shell sort leaves them when sorting by key.
std::vector<std::string> ShellSorted(std::vector<std::pair<std::string, std::string>> items) {
  // The callbacks get positions counted from 1, hence the a - 1 and b - 1 into the vector. The
  // comparison is strict, so two equal keys are never reported as out of order; they change places
  // only as a side effect of moves around them.
  ShellSort(
      static_cast<int>(items.size()),
      [&](int a, int b) { return items[a - 1].first > items[b - 1].first; },
      [&](int a, int b) { std::swap(items[a - 1], items[b - 1]); });
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.second);
  return names;
}

std::vector<std::string> NamesInFile(const Session& s) {
  std::vector<std::string> names;
  for (const Entry& e : ReadEntries(s)) names.push_back(e.RacerName.str());
  return names;
}

// One run of the order test: the entries are written in the order given, sorted by key, and read
// back as names.
struct SortCase {
  EntrySortKey key;
  std::vector<EntryRow> entries;
  std::vector<std::string> expected;  // racer names in file order after the sort
};

class SortEntriesOrder : public testing::TestWithParam<SortCase> {};

TEST_P(SortEntriesOrder, OrdersByTheKeyAsStoredTextAndKeepsEveryRecord) {
  const SortCase& c = GetParam();
  Session s;
  MakeRegatta(s, {{1, "PHRF", "H"}}, c.entries);
  const Bytes before = s.ReadFile("REGATTA.fin");
  SortEntries(s.p(), c.key);
  EXPECT_EQ(NamesInFile(s), c.expected);
  auto old_records = Records(before), new_records = Records(s.ReadFile("REGATTA.fin"));
  // Sorting both lists takes the order out of the comparison. What remains is that the same
  // records are there byte for byte, so a lost, doubled or altered record fails here even when the
  // names above came out right.
  std::sort(old_records.begin(), old_records.end());
  std::sort(new_records.begin(), new_records.end());
  EXPECT_EQ(new_records, old_records);
}

// Text compares character by character: "100" < "7" < "99", because '1' < '7' < '9'. The PHRF
// numbers all have three digits, so there text order and number order agree.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortEntriesOrder,
    testing::Values(
        // Sail numbers are text: 100 comes before 99.
        SortCase{EntrySortKey::SailNumber,
                 {{"NINETY-NINE", 1, "99"}, {"HUNDRED", 1, "100"}, {"SEVEN", 1, "7"}},
                 {"HUNDRED", "SEVEN", "NINETY-NINE"}},
        // Names by character code: capitals before small letters.
        SortCase{EntrySortKey::RacerName,
                 {{"adams", 1, "1"}, {"ZEUS", 1, "2"}, {"Baker", 1, "3"}},
                 {"Baker", "ZEUS", "adams"}},
        SortCase{EntrySortKey::PhrfNumber,
                 {{"SLOW", 1, "1", "204"}, {"FAST", 1, "2", "126"}, {"MID", 1, "3", "171"}},
                 {"FAST", "MID", "SLOW"}},
        // A prefix sorts first; an empty key before everything.
        SortCase{EntrySortKey::SailNumber,
                 {{"B", 1, "12"}, {"A", 1, "1"}, {"C", 1, ""}},
                 {"C", "A", "B"}}));

TEST(SortEntries, EqualKeysEndInTheShellSortsOrder) {
  // 120 entries, few distinct sail numbers: the order among equal keys is the sort's own.
  Session s;
  std::vector<EntryRow> rows;
  std::vector<std::pair<std::string, std::string>> items;
  // 37 leaves 2 when divided by 7, so the sail numbers run 2, 4, 6, 1, 3, 5, 0 and repeat. That
  // gives seven distinct keys, each held by 17 or 18 entries.
  for (int i = 1; i <= 120; ++i) {
    const std::string name = "R" + std::to_string(i), sail = std::to_string((i * 37) % 7);
    rows.push_back({name, 1, sail});
    // Items must be filled in the same order as rows: where equal keys end up depends on where
    // they started, so the reference sort has to begin from the same arrangement.
    items.emplace_back(sail, name);
  }
  MakeRegatta(s, {{1, "PHRF", "H"}}, rows);
  SortEntriesBySailNumber(s.p());
  EXPECT_EQ(NamesInFile(s), ShellSorted(items));
}

TEST(SortEntries, ShowsTheSortingNotice) {
  Session s;
  MakeRegatta(s, {}, {{"B", 1, "2"}, {"A", 1, "1"}});
  SortEntriesByName(s.p());
  EXPECT_EQ(s.TrimmedRow(10), "                   Sorting - One Moment Please....");
  EXPECT_EQ(s.p().screen.WhereX(), 34);
  EXPECT_EQ(s.p().screen.WhereY(), 15);
}

// The entries start as B, A, out of name order, so a sort that went ahead on the damaged file
// would show in the bytes. The comparison covers the 100 added bytes too, so cutting them off also
// fails.
TEST(SortEntries, LeavesAFileItCannotTrustAsItIs) {
  Session s;
  MakeRegatta(s, {}, {{"B", 1, "2"}, {"A", 1, "1"}});
  Bytes partial = s.ReadFile("REGATTA.fin");
  partial.resize(partial.size() + 100, 7);
  s.WriteFile("REGATTA.fin", partial);
  SortEntriesByName(s.p());
  EXPECT_EQ(s.ReadFile("REGATTA.fin"), partial);

  s.WriteFile("REGATTA.fin", {});
  SortEntriesByName(s.p());
  EXPECT_TRUE(s.ReadFile("REGATTA.fin").empty());

  // With no file at all the sort must return normally and must not create one.
  std::filesystem::remove(s.dir() / "REGATTA.fin");
  SortEntriesByName(s.p());
  EXPECT_FALSE(s.Exists("REGATTA.fin"));
}

// A file replaced by a rename is a new inode; a write in place moves the time away from the old
// one set below.
struct FileStamp {
  ino_t inode;
  std::filesystem::file_time_type written;
  // Compares both members, so a change of either counts; C++20 derives the != used below from it.
  bool operator==(const FileStamp&) const = default;
};

// EXPECT is used because ASSERT macros cannot stand in a function that returns a value. A failed
// stat is reported and leaves st zeroed.
FileStamp StampOf(const std::filesystem::path& file) {
  struct stat st {};
  EXPECT_EQ(stat(file.c_str(), &st), 0);
  return {st.st_ino, std::filesystem::last_write_time(file)};
}

struct RewriteCase {
  const char* why;
  EntrySortKey key;
  std::vector<EntryRow> entries;
  // Expected for both the stamp and the bytes: true when the sort has to move a record.
  bool rewritten;
};

class SortEntriesRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(SortEntriesRewrite, WritesTheFileOnlyWhenARecordChangesPlace) {
  const RewriteCase& c = GetParam();
  Session s;
  MakeRegatta(s, {{1, "PHRF", "H"}}, c.entries);
  const auto file = s.dir() / "REGATTA.fin";
  // Puts the time a year back, since a rewrite in place soon after the file was made could
  // otherwise get the same time and go unnoticed. The stamp has to be taken after this step.
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) - std::chrono::hours(24 * 365));
  const FileStamp before = StampOf(file);
  const Bytes bytes = s.ReadFile("REGATTA.fin");
  SortEntries(s.p(), c.key);
  // The bytes alone would not show a file rewritten with the same content; the stamp does.
  EXPECT_EQ(StampOf(file) != before, c.rewritten);
  EXPECT_EQ(s.ReadFile("REGATTA.fin") != bytes, c.rewritten);
  // The notice appears even when nothing is written.
  EXPECT_EQ(s.TrimmedRow(10), "                   Sorting - One Moment Please....");
}

// With three equal keys, 7, 7, 7, no pair is out of order, so nothing moves. Sail numbers 3, 2, 1
// do force a rewrite, although the names are in order.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortEntriesRewrite,
    testing::Values(RewriteCase{"in order",
                                EntrySortKey::RacerName,
                                {{"ADAMS", 1, "3"}, {"BAKER", 1, "2"}, {"COOK", 1, "1"}},
                                false},
                    RewriteCase{"equal keys stay",
                                EntrySortKey::SailNumber,
                                {{"ADAMS", 1, "7"}, {"BAKER", 1, "7"}, {"COOK", 1, "7"}},
                                false},
                    RewriteCase{"in order by this key only",
                                EntrySortKey::SailNumber,
                                {{"ADAMS", 1, "3"}, {"BAKER", 1, "2"}, {"COOK", 1, "1"}},
                                true},
                    RewriteCase{"last two swapped",
                                EntrySortKey::RacerName,
                                {{"ADAMS", 1, "1"}, {"COOK", 1, "3"}, {"BAKER", 1, "2"}},
                                true}),
    [](const testing::TestParamInfo<RewriteCase>& info) {
      // Test names may not contain spaces, so "in order" becomes "in_order". Each why must differ,
      // as parameter names have to be unique.
      std::string name = info.param.why;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(SortEntries, ASecondSortOfAFullFileWritesNothing) {
  Session s;
  std::vector<EntryRow> rows;
  // The keys i % 9 repeat often, so this also fails if equal keys change places when a sorted file
  // is sorted again.
  for (int i = 120; i >= 1; --i)
    rows.push_back({"R" + std::to_string(i), 1, std::to_string(i % 9)});
  MakeRegatta(s, {{1, "PHRF", "H"}}, rows);
  SortEntriesBySailNumber(s.p());
  const auto file = s.dir() / "REGATTA.fin";
  // Taken after the first sort, which does rewrite the file, so only the second sort is measured.
  const FileStamp sorted = StampOf(file);
  SortEntriesBySailNumber(s.p());
  EXPECT_EQ(StampOf(file), sorted);
}

TEST(SortEntries, FindsTheFileWhateverTheCaseOfItsName) {
  Session s;
  MakeRegatta(s, {}, {{"B", 1, "2"}, {"A", 1, "1"}});
  std::filesystem::rename(s.dir() / "REGATTA.fin", s.dir() / "regatta.FIN");
  SortEntriesByName(s.p());
  // The result must go back under the name found on disk, not into a second file spelled the usual
  // way.
  EXPECT_FALSE(s.Exists("REGATTA.fin"));
  Entry first;
  // The temporary returned by ReadFile lives until the end of this statement, so the pointer is
  // valid throughout Decode. Only the first record is decoded; A in front shows that the sort took
  // place.
  EntryRecord::Decode(s.ReadFile("regatta.FIN").data(), first);
  EXPECT_EQ(first.RacerName.str(), "A");
}

}  // namespace
}  // namespace kx
