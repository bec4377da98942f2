// Sorting the entries file: the order is the Shell sort's, every record survives byte for byte,
// and files the sort cannot trust are left alone.

#include "entry/sort_entries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

std::vector<Bytes> Records(const Bytes& file) {
  std::vector<Bytes> records;
  for (size_t at = 0; at + EntryRecord::Size <= file.size(); at += EntryRecord::Size)
    records.emplace_back(file.begin() + static_cast<long>(at),
                         file.begin() + static_cast<long>(at + EntryRecord::Size));
  return records;
}

// The racer names in the order the program's Shell sort leaves them when sorting by key.
std::vector<std::string> ShellSorted(std::vector<std::pair<std::string, std::string>> items) {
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
  std::sort(old_records.begin(), old_records.end());
  std::sort(new_records.begin(), new_records.end());
  EXPECT_EQ(new_records, old_records);
}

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
  for (int i = 1; i <= 120; ++i) {
    const std::string name = "R" + std::to_string(i), sail = std::to_string((i * 37) % 7);
    rows.push_back({name, 1, sail});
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

  std::filesystem::remove(s.dir() / "REGATTA.fin");
  SortEntriesByName(s.p());
  EXPECT_FALSE(s.Exists("REGATTA.fin"));
}

TEST(SortEntries, FindsTheFileWhateverTheCaseOfItsName) {
  Session s;
  MakeRegatta(s, {}, {{"B", 1, "2"}, {"A", 1, "1"}});
  std::filesystem::rename(s.dir() / "REGATTA.fin", s.dir() / "regatta.FIN");
  SortEntriesByName(s.p());
  EXPECT_FALSE(s.Exists("REGATTA.fin"));
  Entry first;
  EntryRecord::Decode(s.ReadFile("regatta.FIN").data(), first);
  EXPECT_EQ(first.RacerName.str(), "A");
}

}  // namespace
}  // namespace kx
