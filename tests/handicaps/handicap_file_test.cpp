// The handicap file: its record layout, the working list loaded from it and written back, the
// sort by yacht type, the registration's lookup, and files too big or too damaged to rewrite.

#include "handicaps/handicap_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/shell_sort.hpp"
#include "handicaps/handicap_fixture.hpp"

namespace kx {
namespace {

using test::HandicapBytes;
using test::HandicapRow;
using test::NumberedRows;
using test::ReadHandicapFile;
using test::RowOf;
using test::Session;
using test::TypesInFile;
using test::WriteHandicapFile;

// A counted text as the file holds it: the length, the characters, zeros up to the capacity.
Bytes Counted(const std::string& text, size_t capacity) {
  // The length takes one byte ahead of the characters, so the text must not be longer than the
  // capacity or the copy would run past the field. "270" with capacity 6 gives 3, '2', '7', '0',
  // 0, 0, 0.
  Bytes field(capacity + 1, 0);
  field[0] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), field.begin() + 1);
  return field;
}

// The expected bytes are built by hand rather than with the codec, so a mistake made alike in
// Encode and Decode still shows. The decode at the end then checks the way back.
TEST(HandicapRecordCodec, WritesEveryFieldAtItsOffset) {
  const HandicapRow row{"CATALINA 22", "270", ".8500", {"98.4", "101", "99", "97.2", "93"}};
  // The filler is neither zero nor a character of the row, so a byte that Encode fails to write
  // stands out in the comparison.
  Bytes out(HandicapRecord::Size, 0xEE);
  HandicapRecord::Encode(test::MakeItem(row), out.data());

  Bytes expected = Counted("CATALINA 22", 15);  // offset 0
  for (const char* number : {"270", ".8500", "98.4", "101", "99", "97.2", "93"}) {
    const Bytes field = Counted(number, 6);  // offsets 16, 23, 30, 37, 44, 51, 58
    expected.insert(expected.end(), field.begin(), field.end());
  }
  // One field of 16 bytes and seven of 7 make a record of 65 bytes.
  ASSERT_EQ(expected.size(), HandicapRecord::Size);
  EXPECT_EQ(out, expected);

  HandicapItem back;
  HandicapRecord::Decode(out.data(), back);
  EXPECT_EQ(RowOf(back), row);
}

TEST(HandicapRecordCodec, ReadsOnlyTheCountedCharactersAndWritesZerosAfterThem) {
  // Filling with 'X' makes the length bytes 'X' too, which is 88 and too long for these fields, so
  // each length is set below.
  Bytes in(HandicapRecord::Size, 'X');
  in[0] = 4;    // "XXXX", the rest of the field is leftover bytes
  in[16] = 99;  // a damaged length: the whole field of 6
  in[23] = 0;
  // The five Portsmouth fields start at 30, 37, 44, 51 and 58, and each gets a length of one. The
  // next step, 65, is the end of the record.
  for (size_t at = 30; at < HandicapRecord::Size; at += 7) in[at] = 1;
  HandicapItem item;
  HandicapRecord::Decode(in.data(), item);
  EXPECT_EQ(RowOf(item), (HandicapRow{"XXXX", "XXXXXX", "", {"X", "X", "X", "X", "X"}}));

  Bytes out(HandicapRecord::Size, 0xEE);
  HandicapRecord::Encode(item, out.data());
  // The input had 'X' in bytes 5 to 15, so zeros there show that leftovers are not carried from a
  // read to a write.
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 16), Counted("XXXX", 15));
  EXPECT_EQ(Bytes(out.begin() + 23, out.begin() + 30), Counted("", 6));
}

TEST(HandicapList, LoadReadsTheFileInOrderAndSaveWritesItBack) {
  Session s;
  const std::vector<HandicapRow> rows = {{"ODAY 30", "186", "", {"90"}},
                                         {"CATALINA 22", "270", ".85"},
                                         {"HOBIE 16", "", "", {"70.1", "70", "69", "68", "66"}}};
  WriteHandicapFile(s, rows);
  Program& p = s.p();
  // Slot 5 lies beyond the three records of the file, so only a load that clears the unused slots
  // can empty it.
  p.model.HandicapList[5].YachtType = "LEFT OVER";
  EXPECT_TRUE(LoadHandicapList(p).Empty());
  ASSERT_EQ(p.model.HandicapCount, 3);
  // The list counts from 1 and the vector from 0.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(RowOf(p.model.HandicapList[k]), rows[k - 1]);
  EXPECT_TRUE(p.model.HandicapList[5].YachtType.Empty());

  const Bytes before = s.ReadFile("Handicap.prm");
  EXPECT_TRUE(SaveHandicapList(p).Empty());
  EXPECT_EQ(s.ReadFile("Handicap.prm"), before);
}

// A missing file is no error: the load gives no notice, sets the count to zero and leaves a file
// of no bytes behind.
TEST(HandicapList, LoadCreatesAMissingFileEmpty) {
  Session s;
  EXPECT_TRUE(LoadHandicapList(s.p()).Empty());
  EXPECT_EQ(s.model().HandicapCount, 0);
  ASSERT_TRUE(s.Exists("Handicap.prm"));
  EXPECT_TRUE(s.ReadFile("Handicap.prm").empty());
}

TEST(HandicapList, FileNameIsMatchedWithoutRegardToCase) {
  Session s;
  s.WriteFile("HANDICAP.PRM", HandicapBytes({{"J 24", "171"}}));
  EXPECT_TRUE(LoadHandicapList(s.p()).Empty());
  EXPECT_EQ(s.model().HandicapCount, 1);
  // The changed number proves that the save reached the file under its old spelling, which an
  // unchanged list could not show.
  s.model().HandicapList[1].PhrfNumber = "168";
  EXPECT_TRUE(SaveHandicapList(s.p()).Empty());
  EXPECT_FALSE(s.Exists("Handicap.prm"));  // the existing spelling is kept
  HandicapItem item;
  HandicapRecord::Decode(s.ReadFile("HANDICAP.PRM").data(), item);
  EXPECT_EQ(item.PhrfNumber, "168");
}

// An empty yacht type is what deletes a record, wherever its slot is and whatever numbers it still
// holds. The records after it close the gap.
TEST(HandicapList, SaveLeavesOutSlotsWithAnEmptyYachtType) {
  Session s;
  WriteHandicapFile(s, {{"A", "1"}, {"B", "2"}, {"C", "3"}});
  Program& p = s.p();
  ASSERT_TRUE(LoadHandicapList(p).Empty());
  p.model.HandicapList[2].YachtType = "";  // the numbers stay, but the record goes
  // The count is raised along with the new slot, so that the save has slot 4 within its range and
  // must drop it for its empty type.
  p.model.HandicapCount = 4;
  p.model.HandicapList[4] = test::MakeItem({"", "999"});  // a new form closed empty
  EXPECT_TRUE(SaveHandicapList(p).Empty());
  EXPECT_EQ(ReadHandicapFile(s), (std::vector<HandicapRow>{{"A", "1"}, {"C", "3"}}));
}

// This is the upper limit from the inside: exactly as many records as slots still counts as whole,
// so a save may rewrite the file. One record more is the refused case further down.
TEST(HandicapList, AFullFileOfTheListsCapacityIsWhole) {
  Session s;
  WriteHandicapFile(s, NumberedRows(HandicapListMax));
  Program& p = s.p();
  EXPECT_TRUE(LoadHandicapList(p).Empty());
  EXPECT_EQ(p.model.HandicapCount, HandicapListMax);
  EXPECT_TRUE(p.model.HandicapListIsWholeFile);
  p.model.HandicapList[1].YachtType = "";
  EXPECT_TRUE(SaveHandicapList(p).Empty());
  EXPECT_EQ(ReadHandicapFile(s).size(), static_cast<size_t>(HandicapListMax - 1));
}

// Files the list cannot hold whole: the first records are shown, but neither a save nor the
// sort may touch the file.
struct UntrustedFileCase {
  // The name becomes part of the test's name, so it may hold only letters, digits and underscores.
  // The file's records must be those of NumberedRows, since the test compares slot number "loaded"
  // with the last of that many rows.
  const char* name;
  Bytes file;
  int loaded;
};

class HandicapUntrustedFile : public testing::TestWithParam<UntrustedFileCase> {};

TEST_P(HandicapUntrustedFile, LoadsWhatFitsAndNeverRewritesTheFile) {
  const auto& c = GetParam();
  Session s;
  s.WriteFile("Handicap.prm", c.file);
  Program& p = s.p();

  // Every notice fits the message box it is shown in (74 columns), so nothing of it is cut.
  auto told = [](const FileNotice& notice) {
    for (const auto& line : notice.Lines) EXPECT_LE(line.size(), 74u) << line;
    return !notice.Empty();
  };
  EXPECT_TRUE(told(LoadHandicapList(p)));
  EXPECT_EQ(p.model.HandicapCount, c.loaded);
  // This flag tells whether the list holds everything in the file. Writing back a list that does
  // not would lose the records or bytes it left out.
  EXPECT_FALSE(p.model.HandicapListIsWholeFile);
  EXPECT_EQ(RowOf(p.model.HandicapList[c.loaded]), NumberedRows(c.loaded).back());

  // With a record emptied, a save that went through would shorten the file, so equal bytes
  // afterwards mean that it was refused.
  p.model.HandicapList[1].YachtType = "";
  EXPECT_TRUE(told(SaveHandicapList(p)));
  EXPECT_EQ(s.ReadFile("Handicap.prm"), c.file);
  // The sort works on the file and not on the list, so it has to refuse by itself, and it must
  // give a notice even where the records are already in order.
  EXPECT_TRUE(told(SortHandicapFile(p)));
  EXPECT_EQ(s.ReadFile("Handicap.prm"), c.file);

  // A file made whole again is saved as usual.
  WriteHandicapFile(s, NumberedRows(2));
  // The load has to come before the save: it replaces the list with the two new records and finds
  // the file whole, which lifts the refusal.
  EXPECT_TRUE(LoadHandicapList(p).Empty());
  EXPECT_TRUE(SaveHandicapList(p).Empty());
}

// Three records of 65 bytes and 20 more make 215 bytes, so the tail is too short to be a fourth
// record.
Bytes WithPartialRecord() {
  Bytes file = HandicapBytes(NumberedRows(3));
  file.insert(file.end(), 20, 'Z');
  return file;
}

INSTANTIATE_TEST_SUITE_P(HandicapFiles, HandicapUntrustedFile,
                         testing::Values(
                             // Out of order ("TYPE 10" before "TYPE 2"), so the sort would move
                             // records if it were allowed to.
                             UntrustedFileCase{"MoreRecordsThanTheList",
                                               HandicapBytes(NumberedRows(HandicapListMax + 1)),
                                               HandicapListMax},
                             UntrustedFileCase{"PartialRecordAtTheEnd", WithPartialRecord(), 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both lists must hold the same types, since the whole file is compared with the second.
struct SortCase {
  std::vector<std::string> types;     // in file order
  std::vector<std::string> expected;  // after the sort
};

class HandicapSortOrder : public testing::TestWithParam<SortCase> {};

TEST_P(HandicapSortOrder, OrdersYachtTypesByCharacterCodes) {
  const auto& c = GetParam();
  Session s;
  std::vector<HandicapRow> rows;
  // Each record gets its place in the file as its number, so a sort that moved types without their
  // numbers would be noticed.
  for (size_t k = 0; k < c.types.size(); ++k) rows.push_back({c.types[k], std::to_string(k + 1)});
  WriteHandicapFile(s, rows);
  EXPECT_TRUE(SortHandicapFile(s.p()).Empty());
  EXPECT_EQ(TypesInFile(s), c.expected);
  // Every record survives whole, each with its own numbers.
  auto after = ReadHandicapFile(s);
  for (const auto& row : rows)
    EXPECT_NE(std::find(after.begin(), after.end(), row), after.end()) << row;
}

// The codes decide these orders: a blank is 32 and '2' is 50, so "J 240" comes before "J24". The
// byte 0x8E must be compared as 142, after 'z' at 122; as a signed char it would be -114 and come
// first. The last case sorts a file without records.
INSTANTIATE_TEST_SUITE_P(HandicapCases, HandicapSortOrder,
                         testing::Values(
                             // Lower case comes after every upper-case letter.
                             SortCase{{"ODAY 30", "catalina 22", "PEARSON 35", "CATALINA 22"},
                                      {"CATALINA 22", "ODAY 30", "PEARSON 35", "catalina 22"}},
                             SortCase{{"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
                             // A prefix comes first; digits and blanks by their codes.
                             SortCase{{"J 240", "J24", "J 24", "J"}, {"J", "J 24", "J 240", "J24"}},
                             // Characters above 127 (CP437 letters) come after "z", not before "A".
                             SortCase{{"\x8E"
                                       "LAND",
                                       "zulu", "ALPHA"},
                                      {"ALPHA", "zulu",
                                       "\x8E"
                                       "LAND"}},
                             SortCase{{"ONLY"}, {"ONLY"}}, SortCase{{}, {}}));

// The shell sort is not stable, so records of equal type need not keep their file order. The
// expected order comes from running the same ShellSort on the rows, and the numbers tell the equal
// types apart. Another algorithm, even a stable one, may fail here.
TEST(HandicapSort, EqualYachtTypesEndInTheProgramsSortOrder) {
  Session s;
  const std::vector<HandicapRow> rows = {{"B", "1"}, {"A", "2"}, {"B", "3"}, {"A", "4"},
                                         {"A", "5"}, {"B", "6"}, {"A", "7"}};
  WriteHandicapFile(s, rows);
  EXPECT_TRUE(SortHandicapFile(s.p()).Empty());
  auto expected = rows;
  // ShellSort passes positions counted from 1, hence the a - 1 and b - 1. The comparison is
  // strict, so two equal types are not swapped with each other directly.
  ShellSort(
      static_cast<int>(expected.size()),
      [&](int a, int b) { return expected[a - 1].type > expected[b - 1].type; },
      [&](int a, int b) { std::swap(expected[a - 1], expected[b - 1]); });
  EXPECT_EQ(ReadHandicapFile(s), expected);
}

TEST(HandicapSort, LeavesASortedFileUntouchedAndCreatesAMissingOne) {
  Session s;
  EXPECT_TRUE(SortHandicapFile(s.p()).Empty());
  ASSERT_TRUE(s.Exists("Handicap.prm"));
  EXPECT_TRUE(s.ReadFile("Handicap.prm").empty());

  WriteHandicapFile(s, {{"A"}, {"B"}, {"C"}});
  // The word struct is needed because the function stat hides the type of the same name.
  struct stat before {
  }, after{};
  ASSERT_EQ(::stat((s.dir() / "Handicap.prm").c_str(), &before), 0);
  EXPECT_TRUE(SortHandicapFile(s.p()).Empty());
  ASSERT_EQ(::stat((s.dir() / "Handicap.prm").c_str(), &after), 0);
  // A file replaced by a new one gets another inode even when its bytes are the same, so this sees
  // a rewrite that comparing contents would miss.
  EXPECT_EQ(after.st_ino, before.st_ino);  // not rewritten
}

// After a sort the list in memory still has the old order, so code that goes on using it has to
// load it again.
TEST(HandicapSort, SortsTheFileNotTheList) {
  Session s;
  WriteHandicapFile(s, {{"B"}, {"A"}});
  ASSERT_TRUE(LoadHandicapList(s.p()).Empty());
  EXPECT_TRUE(SortHandicapFile(s.p()).Empty());
  EXPECT_EQ(TypesInFile(s), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(s.model().HandicapList[1].YachtType, "B");
}

// Records 1 and 5 both match and the later one wins, so 264 is found and not 270. Case and a
// trailing blank make a type different.
TEST(HandicapFileLookup, FindsTheLastExactMatchAndRefreshesTheList) {
  Session s;
  WriteHandicapFile(s, {{"CATALINA 22", "270"},
                        {"ODAY 30", "186"},
                        {"catalina 22", "1"},
                        {"CATALINA 22 ", "2"},
                        {"CATALINA 22", "264"}});
  Program& p = s.p();
  p.model.HandicapList[1].YachtType = "STALE";
  auto found = FindHandicapRecord(p, "CATALINA 22");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->PhrfNumber, "264");
  // The lookup reads the file again, so it replaces whatever the list held, including changes that
  // were not saved.
  EXPECT_EQ(p.model.HandicapList[1].YachtType, "CATALINA 22");
  EXPECT_EQ(p.model.HandicapList[5].PhrfNumber, "264");

  EXPECT_EQ(FindHandicapRecord(p, "ODAY 30")->PhrfNumber, "186");
  EXPECT_FALSE(FindHandicapRecord(p, "Oday 30").has_value());
  // The start of a type is not enough for a match.
  EXPECT_FALSE(FindHandicapRecord(p, "ODAY").has_value());
  EXPECT_FALSE(FindHandicapRecord(p, "").has_value());
}

TEST(HandicapFileLookup, LooksPastTheListsCapacityWithoutOverrunningIt) {
  Session s;
  // The list has 260 slots, so "TYPE 262" is the second record beyond it. The lookup must search
  // the file to its end while storing only the first 260.
  auto rows = NumberedRows(HandicapListMax + 2);
  WriteHandicapFile(s, rows);
  auto found = FindHandicapRecord(s.p(), "TYPE 262");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->PhrfNumber, "262");
  EXPECT_EQ(s.model().HandicapList[HandicapListMax].YachtType, "TYPE 260");
}

// A lookup creates the missing file just as a load does, so even a search that finds nothing can
// write to the directory.
TEST(HandicapFileLookup, CreatesAMissingFileEmptyAndFindsNothing) {
  Session s;
  EXPECT_FALSE(FindHandicapRecord(s.p(), "J 24").has_value());
  ASSERT_TRUE(s.Exists("Handicap.prm"));
  EXPECT_TRUE(s.ReadFile("Handicap.prm").empty());
}

}  // namespace
}  // namespace kx
