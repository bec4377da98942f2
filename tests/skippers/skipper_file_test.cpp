// The skipper file: the record's bytes, the racing name, single-record writes and the two
// whole-file rewrites (name sort, compaction), which lose nothing and leave strays alone.

#include "skippers/skipper_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/shell_sort.hpp"
#include "shell/program.hpp"
#include "skippers/skipper_fixture.hpp"

namespace kx {
namespace {

using test::Headless;
using test::NamesInSkipperFile;
using test::ReadSkipperFile;
using test::Session;
using test::SkipperBytes;
using test::SkipperNameRow;
using test::WriteSkipperFile;

// ---- The record ----

struct FieldCase {
  const char* name;
  // Position of the field's length byte; its text starts one byte later.
  size_t offset;
  // The most characters the field can hold, not counting the length byte, so a field takes
  // capacity + 1 bytes of the record.
  int capacity;
  // The setter and getter hide which member is meant, so one loop can fill, clear or compare every
  // field of a Skipper.
  std::function<void(Skipper&, std::string_view)> set;
  std::function<std::string(const Skipper&)> get;
};

// The field argument is used twice: as text for the case's name and pasted after "s." in both
// lambdas. That is why an array element such as PortsmouthNumbers[1] works as well as a plain
// member.
#define KX_FIELD(field, offset, capacity)                                                       \
  FieldCase {                                                                                   \
#field, offset, capacity,                                                                   \
        [](Skipper & s,                                                                         \
           std::string_view t) { s.field = t; }, [](const Skipper& s) { return s.field.str(); } \
  }

// The rows must stay in record order, because the codec test takes the next row's offset as the
// end of the current field. A field added to the record needs its row here at the right place,
// with all later offsets moved. PortsmouthNumbers is listed from index 1.
const std::vector<FieldCase>& Fields() {
  static const std::vector<FieldCase> fields = {
      KX_FIELD(LastName, 0, 15),
      KX_FIELD(FirstName, 16, 15),
      KX_FIELD(RacerName, 32, 15),
      KX_FIELD(CrewName, 48, 30),
      KX_FIELD(StreetLine1, 79, 35),
      KX_FIELD(StreetLine2, 115, 35),
      KX_FIELD(City, 151, 25),
      KX_FIELD(State, 177, 2),
      KX_FIELD(ZipCode, 180, 10),
      KX_FIELD(HomePhone, 191, 13),
      KX_FIELD(BusinessPhone, 205, 13),
      KX_FIELD(YachtType, 219, 15),
      KX_FIELD(YachtName, 235, 15),
      KX_FIELD(SailNumber, 251, 10),
      KX_FIELD(PhrfNumber, 262, 6),
      KX_FIELD(TcfNumber, 269, 6),
      KX_FIELD(PortsmouthNumbers[1], 276, 6),
      KX_FIELD(PortsmouthNumbers[2], 283, 6),
      KX_FIELD(PortsmouthNumbers[3], 290, 6),
      KX_FIELD(PortsmouthNumbers[4], 297, 6),
      KX_FIELD(PortsmouthNumbers[5], 304, 6),
  };
  return fields;
}

// A text of the field's whole capacity, different for every field.
std::string FullText(size_t field_index, int capacity) {
  // The letters run through the alphabet from a start that shifts by one per field: field 0 gives
  // ABC..., field 1 gives BCD.... With 21 fields no two start alike, so text that lands in the
  // wrong field shows up. Beyond 26 characters the letters repeat from the field's own start.
  std::string text;
  for (int i = 0; i < capacity; ++i) text += static_cast<char>('A' + (field_index + i) % 26);
  return text;
}

// Sets one field at a time in an otherwise empty Skipper and compares the entire record, so a
// field that spills into a neighbour fails as clearly as one at the wrong offset.
TEST(SkipperRecordCodec, EachFieldIsACountedStringAtItsOffset) {
  const auto& fields = Fields();
  for (size_t f = 0; f < fields.size(); ++f) {
    SCOPED_TRACE(fields[f].name);
    const std::string text = FullText(f, fields[f].capacity);
    Skipper s;
    fields[f].set(s, text);
    uint8_t out[SkipperRecord::Size];
    // The output starts as 0xEE rather than zero, so a byte that Encode skips differs from the
    // expected zero. On a zeroed buffer such a gap would go unnoticed.
    std::fill(std::begin(out), std::end(out), 0xEE);
    SkipperRecord::Encode(s, out);
    Bytes expected(SkipperRecord::Size, 0);
    // The length comes first, then the text. For City, byte 151 holds 25 and the letters fill
    // bytes 152 to 176.
    expected[fields[f].offset] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), expected.begin() + static_cast<long>(fields[f].offset) + 1);
    EXPECT_EQ(Bytes(std::begin(out), std::end(out)), expected);
    // The field ends where the next begins: the table covers the record without a gap.
    const size_t end = f + 1 < fields.size() ? fields[f + 1].offset : SkipperRecord::Size;
    // Offset, length byte and capacity must add up to the next offset: City gives 151 + 1 + 25 =
    // 177, where State begins. The last row gives 304 + 1 + 6 = 311, which has to equal
    // SkipperRecord::Size.
    EXPECT_EQ(fields[f].offset + 1 + static_cast<size_t>(fields[f].capacity), end);
  }
}

// All fields are filled at once here, so a decoder that mixes up two fields or cuts one short is
// caught by the text that differs per field.
TEST(SkipperRecordCodec, AWholeRecordReadsBackFieldForField) {
  const auto& fields = Fields();
  Skipper s;
  for (size_t f = 0; f < fields.size(); ++f) fields[f].set(s, FullText(f, fields[f].capacity));
  uint8_t bytes[SkipperRecord::Size];
  SkipperRecord::Encode(s, bytes);
  Skipper back;
  SkipperRecord::Decode(bytes, back);
  for (const auto& field : fields) EXPECT_EQ(field.get(back), field.get(s)) << field.name;
}

// A shorter text must not leave the tail of a longer one behind. "Annapolis" would fill bytes 152
// to 160; after "Bay" the letters "apolis" would still stand from byte 155 on if the unused part
// were not zeroed.
TEST(SkipperRecordCodec, AnEmptiedTextLeavesNothingOfTheOldOneInTheRecord) {
  Skipper s;
  s.LastName = "MILLER";
  s.LastName.Clear();  // how a record is marked deleted
  s.City = "Annapolis";
  s.City = "Bay";
  uint8_t bytes[SkipperRecord::Size];
  SkipperRecord::Encode(s, bytes);
  // Sixteen bytes are the length byte and the 15 characters of LastName, all zero once it is
  // cleared.
  EXPECT_EQ(Bytes(bytes, bytes + 16), Bytes(16, 0));
  const Bytes city = {3, 'B', 'a', 'y'};
  EXPECT_EQ(Bytes(bytes + 151, bytes + 155), city);
  EXPECT_EQ(Bytes(bytes + 155, bytes + 177), Bytes(22, 0));
}

// ---- The racing name ----

struct RacingNameCase {
  std::string last, first, expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case as last/first in its
// messages; without it the struct would be dumped as raw bytes.
void PrintTo(const RacingNameCase& c, std::ostream* out) {
  *out << c.last << "/" << c.first;
}

class SkipperRacingName : public testing::TestWithParam<RacingNameCase> {};

// The last name is cut to 10 characters and the first to 2, with ", " between them even when
// either is empty. The longest result is 10 + 2 + 2 = 14 characters, which fits the 15 of
// RacerName: Hollingsworth, B becomes "HOLLINGSWO, B".
TEST_P(SkipperRacingName, IsTheCutLastNameCommaAndTwoLettersUpperCased) {
  const auto& c = GetParam();
  Skipper s;
  s.LastName = c.last;
  s.FirstName = c.first;
  MakeRacingName(s);
  EXPECT_EQ(s.RacerName.str(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Skipper, SkipperRacingName,
    testing::Values(RacingNameCase{"Miller", "Anna", "MILLER, AN"},
                    RacingNameCase{"Hollingsworth", "B", "HOLLINGSWO, B"},
                    RacingNameCase{"", "", ", "}, RacingNameCase{"", "jo", ", JO"},
                    RacingNameCase{"van der Berg", "", "VAN DER BE, "},
                    // Only a to z change case: CP437 letters (0x81 u-umlaut) stay as they are.
                    RacingNameCase{"m\x81ller", "\x84rne", "M\x81LLER, \x84R"},
                    RacingNameCase{"o'neil-2", "x{", "O'NEIL-2, X{"}));

// ---- Single records ----

TEST(SkipperFile, CountsWholeRecordsAndCreatesAMissingFile) {
  Session s{Headless{}};
  EXPECT_EQ(SkipperCount(s.p()), 0);
  EXPECT_TRUE(s.Exists("skippers.prm"));
  Bytes bytes = SkipperBytes({{"A"}, {"B"}});
  // Two records of 311 bytes plus 100 stray ones make 722 bytes. The count rounds down, so the
  // tail is not taken for a third record.
  bytes.resize(bytes.size() + 100, 1);
  s.WriteFile("skippers.prm", bytes);
  EXPECT_EQ(SkipperCount(s.p()), 2);
}

TEST(SkipperFile, FindsTheFileWhateverTheCaseOfItsName) {
  Session s{Headless{}};
  s.WriteFile("SKIPPERS.PRM", SkipperBytes({{"Adler", "Kim"}}));
  // The path keeps the spelling found on disk. The last check of this test makes sure that
  // counting and reading did not create a second, lower-case file beside it.
  EXPECT_EQ(SkipperFilePath(s.p()).filename(), "SKIPPERS.PRM");
  EXPECT_EQ(SkipperCount(s.p()), 1);
  ReadSkipper(s.p(), 0);
  EXPECT_EQ(s.model().SkipperBuffer.LastName.str(), "Adler");
  EXPECT_FALSE(s.Exists("skippers.prm"));
}

// Positions count from 0, so with two records position 1 is the last and position 2 is already
// past the end. A caller cannot tell a failed read from the buffer alone, since the buffer then
// still holds the earlier record.
TEST(SkipperFile, ReadsTheRecordAtAPositionAndLeavesTheBufferWhenThereIsNone) {
  Session s{Headless{}};
  s.model().SkipperBuffer.LastName = "Kept";
  ReadSkipper(s.p(), 0);  // no file: it is made, the buffer stays
  EXPECT_TRUE(s.Exists("skippers.prm"));
  EXPECT_EQ(s.model().SkipperBuffer.LastName.str(), "Kept");

  WriteSkipperFile(s, {{"Adler", "Kim"}, {"Brandt", "Lee"}});
  ReadSkipper(s.p(), 1);
  EXPECT_EQ(s.model().SkipperBuffer.LastName.str(), "Brandt");
  ReadSkipper(s.p(), 2);  // past the end
  EXPECT_EQ(s.model().SkipperBuffer.LastName.str(), "Brandt");
}

TEST(SkipperFile, AppendsAndReplacesOneRecordMakingAMissingRacingName) {
  Session s{Headless{}};
  // A reference to the model's own buffer: assigning to it sets what the next WriteSkipper stores,
  // and what that call fills in can be read back from it.
  Skipper& buffer = s.model().SkipperBuffer;
  buffer = test::MakeSkipper({"Miller", "Anna"});
  WriteSkipper(s.p(), SkipperWrite::Append);  // creates the file
  buffer = test::MakeSkipper({"Brandt", "Lee"});
  buffer.RacerName = "LEE B";
  WriteSkipper(s.p(), SkipperWrite::Append);
  buffer = test::MakeSkipper({"Cole", "Ed"});
  WriteSkipper(s.p(), SkipperWrite::Append);
  EXPECT_EQ(buffer.RacerName.str(), "COLE, ED");  // the buffer holds what was written

  buffer = test::MakeSkipper({"Hollingsworth", "B"});
  // Replace takes a position counted from 0, so this overwrites the second record, Brandt, and
  // leaves its neighbours alone.
  WriteSkipper(s.p(), SkipperWrite::Replace, 1);

  // Three appends and one replacement leave three records; a replacement that appended would make
  // four.
  EXPECT_EQ(s.ReadFile("skippers.prm").size(), 3 * SkipperRecord::Size);
  const auto records = ReadSkipperFile(s);
  std::vector<std::string> racing;
  for (const auto& r : records) racing.push_back(r.RacerName.str());
  EXPECT_EQ(racing, (std::vector<std::string>{"MILLER, AN", "HOLLINGSWO, B", "COLE, ED"}));
  EXPECT_EQ(NamesInSkipperFile(s),
            (std::vector<std::string>{"Miller/Anna", "Hollingsworth/B", "Cole/Ed"}));
}

// The old file is 311 + 100 = 411 bytes long. The append first pads it with 211 zeros to 622, the
// next multiple of 311, and then writes the new record. Written straight at 411, the record would
// lie across two positions and be read back as garbage.
TEST(SkipperFile, AnAppendAfterAPartialRecordIsReadBackWhereItWasWritten) {
  Session s{Headless{}};
  Bytes bytes = SkipperBytes({{"Adler", "Kim"}});
  const Bytes partial(100, 'p');
  bytes.insert(bytes.end(), partial.begin(), partial.end());
  s.WriteFile("skippers.prm", bytes);
  s.model().SkipperBuffer = test::MakeSkipper({"Brandt", "Lee"});
  WriteSkipper(s.p(), SkipperWrite::Append);

  const Bytes after = s.ReadFile("skippers.prm");
  ASSERT_EQ(after.size(), 3 * SkipperRecord::Size);
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 411), bytes);  // nothing of the old bytes lost
  EXPECT_EQ(Bytes(after.begin() + 411, after.begin() + 622), Bytes(211, 0));
  // The padded remainder now counts as a record of its own at position 1, so the new one is at
  // position 2.
  EXPECT_EQ(SkipperCount(s.p()), 3);
  ReadSkipper(s.p(), 2);
  EXPECT_EQ(s.model().SkipperBuffer.LastName.str(), "Brandt");
}

TEST(SkipperFile, ClearingEmptiesEveryField) {
  const auto& fields = Fields();
  Skipper s;
  // Every field is filled first, so one that ClearSkipper forgets still holds text and is named in
  // the failure.
  for (size_t f = 0; f < fields.size(); ++f) fields[f].set(s, FullText(f, fields[f].capacity));
  ClearSkipper(s);
  for (const auto& field : fields) EXPECT_EQ(field.get(s), "") << field.name;
}

// ---- The name sort ----

// A file replaced by a rename is a new inode; a write in place moves the time away from the old
// one set before the call.
struct FileStamp {
  ino_t inode;
  std::filesystem::file_time_type written;
  // Both members have to match: the inode shows a replacement by rename, the time a write in
  // place.
  bool operator==(const FileStamp&) const = default;
};

// Call this after the fixture has written the file and before the operation under test. Setting
// the time back a year makes a later write visible even where file times are coarse and both
// writes fall in the same tick.
FileStamp AgedStamp(const std::filesystem::path& file) {
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) - std::chrono::hours(24 * 365));
  struct stat st {};
  // EXPECT rather than ASSERT, because GoogleTest's fatal assertions only work in functions that
  // return void.
  EXPECT_EQ(stat(file.c_str(), &st), 0);
  return {st.st_ino, std::filesystem::last_write_time(file)};
}

// Unlike AgedStamp this leaves the file's time alone, so its result can be compared with a stamp
// taken earlier.
FileStamp StampOf(const std::filesystem::path& file) {
  struct stat st {};
  EXPECT_EQ(stat(file.c_str(), &st), 0);
  return {st.st_ino, std::filesystem::last_write_time(file)};
}

struct SortCase {
  // Serves as the printed text of the case and, after cleaning, as part of the test's name, so it
  // must be different for each case.
  const char* why;
  std::vector<SkipperNameRow> rows;
  std::vector<std::string> expected;  // "last/first" in file order after the sort
};

void PrintTo(const SortCase& c, std::ostream* out) {
  *out << c.why;
}

class SkipperSort : public testing::TestWithParam<SortCase> {};

TEST_P(SkipperSort, OrdersByUpperCasedNamesAndDropsBarRecords) {
  const auto& c = GetParam();
  Session s{Headless{}};
  WriteSkipperFile(s, c.rows);
  // An empty notice means that the sort was carried out; a refusal comes back as lines of text for
  // the user.
  EXPECT_TRUE(SortSkipperFileByKey(s.p()).Empty());
  EXPECT_EQ(NamesInSkipperFile(s), c.expected);
}

// The sort key is the last name followed directly by the first, in capitals. In "empty last names"
// the keys are BRANDTLEE, ZED, an empty text and ADLER, which gives the order empty, ADLER,
// BRANDTLEE, ZED. In "character codes" the byte 0x9A must count as 154, after Z at 90; compared as
// a signed char it would be negative and come first.
INSTANTIATE_TEST_SUITE_P(
    Skipper, SkipperSort,
    testing::Values(
        SortCase{"upper-cased keys",
                 {{"Brandt", "Lee"}, {"|", "Gone"}, {"adler", "Kim"}},
                 {"adler/Kim", "Brandt/Lee"}},
        // The names run together without a separator: DEANBO before DEANE.
        SortCase{"names run together",
                 {{"Deane", ""}, {"Dean", "Bo"}, {"de Vries", "Ann"}},
                 {"de Vries/Ann", "Dean/Bo", "Deane/"}},
        // Character codes: the apostrophe (39) before letters, CP437 letters after Z.
        SortCase{"character codes",
                 {{"\x9a"
                   "ber",
                   "A"},
                  {"Ober", "X"},
                  {"O'Neil", "Y"},
                  {"Zorn", "Z"}},
                 {"O'Neil/Y", "Ober/X", "Zorn/Z",
                  "\x9a"
                  "ber/A"}},
        // An emptied (deleted) record is sorted by its first name; an empty one comes first.
        SortCase{"empty last names",
                 {{"Brandt", "Lee"}, {"", "Zed"}, {"", ""}, {"adler", ""}},
                 {"/", "adler/", "Brandt/Lee", "/Zed"}},
        // Only a last name of exactly "|" is dropped.
        SortCase{"only a lone bar drops",
                 {{"||", "A"}, {"|", ""}, {"|", "Z"}, {" |", "B"}},
                 {" |/B", "||/A"}},
        SortCase{"all dropped", {{"|", "A"}, {"|", "B"}}, {}}),
    [](const testing::TestParamInfo<SortCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "upper-cased
      // keys" becomes upper_cased_keys.
      std::string name = info.param.why;
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return name;
    });

// A shell sort is not stable, so records with equal keys may change places. The test runs the same
// ShellSort over a list in memory and expects the same sequence from the file; another algorithm,
// or a different comparison, would sort correctly and still fail here.
TEST(SkipperSortFile, EqualKeysEndInTheShellSortsOrder) {
  Session s{Headless{}};
  std::vector<SkipperNameRow> rows;
  std::vector<std::pair<std::string, std::string>> items;  // key, label
  for (int i = 1; i <= 200; ++i) {
    // Few distinct keys, spelt in mixed case: equal keys from different records.
    const std::string last = (i % 2 ? "smith" : "SMITH"), first = std::string(1, 'a' + i * 7 % 5);
    // The crew name is the record's running number. Only five keys exist, SMITHA to SMITHE, with
    // 40 records each, so this number is what tells equal ones apart.
    const std::string crew = std::to_string(i);
    rows.push_back({last, first, crew});
    std::string key = "SMITH" + std::string(1, static_cast<char>(first[0] - 'a' + 'A'));
    items.emplace_back(key, last + "/" + first + "/" + crew);
  }
  WriteSkipperFile(s, rows);
  ASSERT_TRUE(SortSkipperFileByKey(s.p()).Empty());
  // ShellSort passes positions that count from 1, hence the - 1. The comparison is a strict
  // "greater", so equal keys do not ask for a swap.
  ShellSort(
      static_cast<int>(items.size()),
      [&](int a, int b) { return items[a - 1].first > items[b - 1].first; },
      [&](int a, int b) { std::swap(items[a - 1], items[b - 1]); });
  std::vector<std::string> expected;
  for (const auto& item : items) expected.push_back(item.second);
  EXPECT_EQ(NamesInSkipperFile(s), expected);
}

// The full record's last name starts with ABC and so sorts ahead of ZORN, which makes the two
// records change places. Both must arrive whole, including the fields that play no part in the
// key.
TEST(SkipperSortFile, KeepsEveryRecordByteForByte) {
  Session s{Headless{}};
  Skipper full;
  const auto& fields = Fields();
  for (size_t f = 0; f < fields.size(); ++f) fields[f].set(full, FullText(f, fields[f].capacity));
  Bytes bytes = SkipperBytes({{"Zorn", "Z"}});
  // Makes room for the second record, which Encode then writes directly behind the first.
  bytes.resize(2 * SkipperRecord::Size);
  SkipperRecord::Encode(full, bytes.data() + SkipperRecord::Size);
  s.WriteFile("skippers.prm", bytes);
  ASSERT_TRUE(SortSkipperFileByKey(s.p()).Empty());
  Bytes swapped(bytes.begin() + SkipperRecord::Size, bytes.end());
  swapped.insert(swapped.end(), bytes.begin(), bytes.begin() + SkipperRecord::Size);
  EXPECT_EQ(s.ReadFile("skippers.prm"), swapped);
}

// The first two records have the same key, ADLERKIM, so no record has to move and the file must
// stay untouched. The second half is in order too, but its bar record has to go, and that alone
// forces a write.
TEST(SkipperSortFile, WritesNothingWhenNothingMovesOrDrops) {
  Session s{Headless{}};
  WriteSkipperFile(s, {{"Adler", "Kim"}, {"adler", "KIM"}, {"Brandt", "Lee"}});
  const auto file = s.dir() / "skippers.prm";
  const FileStamp before = AgedStamp(file);
  ASSERT_TRUE(SortSkipperFileByKey(s.p()).Empty());
  EXPECT_EQ(StampOf(file), before);

  WriteSkipperFile(s, {{"Adler", "Kim"}, {"Brandt", "Lee"}, {"|"}});
  // The file has been written again, so the stamp taken earlier no longer fits and a new one is
  // needed.
  const FileStamp with_bar = AgedStamp(file);
  ASSERT_TRUE(SortSkipperFileByKey(s.p()).Empty());
  EXPECT_NE(StampOf(file), with_bar);
  EXPECT_EQ(NamesInSkipperFile(s), (std::vector<std::string>{"Adler/Kim", "Brandt/Lee"}));
}

std::vector<SkipperNameRow> Descending(int n) {
  std::vector<SkipperNameRow> rows;
  for (int i = n; i >= 1; --i) {
    char name[16];
    // The zeros in front make the order of the texts equal that of the numbers; without them N10
    // would sort before N9.
    std::snprintf(name, sizeof name, "N%04d", i);
    rows.push_back({name});
  }
  return rows;
}

TEST(SkipperSortFile, SortsSixHundredAndRefusesMoreWithTheFileUnchanged) {
  Session s{Headless{}};
  WriteSkipperFile(s, Descending(600));
  ASSERT_TRUE(SortSkipperFileByKey(s.p()).Empty());
  const auto names = NamesInSkipperFile(s);
  ASSERT_EQ(names.size(), 600u);
  EXPECT_EQ(names.front(), "N0001/");
  EXPECT_EQ(names.back(), "N0600/");

  auto rows = Descending(601);
  rows[10].last = "|";  // not even the marked record goes
  WriteSkipperFile(s, rows);
  const Bytes before = s.ReadFile("skippers.prm");
  // The limit applies to the records in the file, before bar records are dropped. Here 601 records
  // with one bar would leave 600, yet the sort is still refused.
  const FileNotice notice = SortSkipperFileByKey(s.p());
  EXPECT_EQ(notice.Lines,
            (std::vector<std::string>{"The skipper file skippers.prm holds 601 records.",
                                      "At most 600 can be sorted, so the file is left as it is."}));
  EXPECT_EQ(s.ReadFile("skippers.prm"), before);
}

// Dropping the bar record moves the 57 loose bytes from offset 933 to 622. They follow the last
// whole record unchanged and take no part in the sort.
TEST(SkipperSortFile, KeepsAPartialRecordAtTheEnd) {
  Session s{Headless{}};
  Bytes bytes = SkipperBytes({{"Brandt", "Lee"}, {"|"}, {"Adler", "Kim"}});
  const Bytes partial(57, 'p');
  bytes.insert(bytes.end(), partial.begin(), partial.end());
  s.WriteFile("skippers.prm", bytes);
  ASSERT_TRUE(SortSkipperFileByKey(s.p()).Empty());
  Bytes expected = SkipperBytes({{"Adler", "Kim"}, {"Brandt", "Lee"}});
  expected.insert(expected.end(), partial.begin(), partial.end());
  EXPECT_EQ(s.ReadFile("skippers.prm"), expected);
}

// ---- Compaction ----

TEST(SkipperCompact, DropsEmptiedRecordsAndKeepsTheOrderOfTheRest) {
  Session s{Headless{}};
  WriteSkipperFile(s, {{"Zorn", "Z"}, {"Miller", "Anna"}, {"Cole", "Ed"}, {"Adler", "Kim"}});
  // Delete two the way the maintenance screen does: empty the last name, write in place.
  for (int position : {1, 3}) {
    // Replace writes the whole buffer, so the record is read first; otherwise the other fields of
    // the previous one would be stored here. Positions hold steady through the loop because
    // records only leave the file at compaction.
    ReadSkipper(s.p(), position);
    s.model().SkipperBuffer.LastName.Clear();
    WriteSkipper(s.p(), SkipperWrite::Replace, position);
  }
  EXPECT_EQ(SkipperCount(s.p()), 4);  // still counted until compacted
  CompactSkipperFile(s.p());
  EXPECT_EQ(SkipperCount(s.p()), 2);
  EXPECT_EQ(s.ReadFile("skippers.prm"), SkipperBytes({{"Zorn", "Z"}, {"Cole", "Ed"}}));
}

// The two rewrites drop different marks: compaction removes records with an empty last name,
// whatever the first name, and keeps "|", while the sort does the reverse. The loose bytes move
// from 1244 to 622.
TEST(SkipperCompact, KeepsBarRecordsAndAPartialRecordAtTheEnd) {
  Session s{Headless{}};
  Bytes bytes = SkipperBytes({{""}, {"|", "A"}, {"", "Gone"}, {"Cole", "Ed"}});
  const Bytes partial(200, 'p');
  bytes.insert(bytes.end(), partial.begin(), partial.end());
  s.WriteFile("skippers.prm", bytes);
  CompactSkipperFile(s.p());
  Bytes expected = SkipperBytes({{"|", "A"}, {"Cole", "Ed"}});
  expected.insert(expected.end(), partial.begin(), partial.end());
  EXPECT_EQ(s.ReadFile("skippers.prm"), expected);
}

// Zorn stands before Cole on purpose: records out of name order are no reason for compaction to
// write.
TEST(SkipperCompact, WritesNothingWhenNothingIsDeleted) {
  Session s{Headless{}};
  WriteSkipperFile(s, {{"Zorn", "Z"}, {"Cole", "Ed"}});
  const auto file = s.dir() / "skippers.prm";
  const FileStamp before = AgedStamp(file);
  CompactSkipperFile(s.p());
  EXPECT_EQ(StampOf(file), before);
}

TEST(SkipperCompact, ReplacesTheFileUnderItsOwnSpellingAndPermissions) {
  Session s{Headless{}};
  s.WriteFile("Skippers.PRM", SkipperBytes({{""}, {"Cole", "Ed"}}));
  const auto file = s.dir() / "Skippers.PRM";
  // Owner-only access differs from what a new file usually gets, so a replacement that does not
  // carry the old permissions over is noticed.
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  CompactSkipperFile(s.p());
  EXPECT_EQ(s.ReadFile("Skippers.PRM"), SkipperBytes({{"Cole", "Ed"}}));
  EXPECT_FALSE(s.Exists("skippers.prm"));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Only the skipper file is left: the rewrite's work file is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir()), {}), 1);
}

TEST(SkipperFileLeftovers, AStrayWorkFileIsNeverTakenForTheSkipperFile) {
  // A work file from an interrupted run holds other records; nothing reads it, and nothing
  // removes it either, since it may be the only copy a user can still recover from.
  Session s{Headless{}};
  const Bytes stray = SkipperBytes({{"Stray", "One"}, {"Stray", "Two"}, {"Stray", "Three"}});
  s.WriteFile("skip.tmp", stray);
  WriteSkipperFile(s, {{"Brandt", "Lee"}, {""}, {"adler", "Kim"}});

  EXPECT_EQ(SkipperCount(s.p()), 3);
  // Both whole-file rewrites run beside the stray, since either could pick up its records or use
  // its name for a work file of its own. The names are checked after each one.
  CompactSkipperFile(s.p());
  EXPECT_EQ(NamesInSkipperFile(s), (std::vector<std::string>{"Brandt/Lee", "adler/Kim"}));
  ASSERT_TRUE(SortSkipperFileByKey(s.p()).Empty());
  EXPECT_EQ(NamesInSkipperFile(s), (std::vector<std::string>{"adler/Kim", "Brandt/Lee"}));
  ReadSkipper(s.p(), 0);
  EXPECT_EQ(s.model().SkipperBuffer.LastName.str(), "adler");
  // Comparing the bytes covers removal, overwriting and appending alike.
  EXPECT_EQ(s.ReadFile("skip.tmp"), stray);
}

}  // namespace
}  // namespace kx
