/*
 * Checks how the event file (.rac) and the entries file (.fin) are loaded, changed in memory and
 * saved again. The expected bytes are built by hand: RawEntry, EntryBytes and Concat make an
 * entries file, EventBytes an event file. The RegattaFiles fixture loads the event first, since
 * the class systems in it decide which handicap numbers an entry shows and saves. Several tests
 * then make a save refuse or fail and check that the file on disk is unchanged. The last tests
 * cover the model's resets and class numbers without that fixture.
 */
#include "shell/regatta_files.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "base/errors.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Raw record bytes written at the documented offsets, independently of the codecs under test.
void PutText(Bytes& b, size_t offset, std::string_view text, size_t capacity) {
  // A length byte comes first and the characters follow. Nothing is written after the text, so the
  // padding is whatever the buffer held, here zeros. The text must fit the capacity, because the
  // length byte is not cut down to it.
  b[offset] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size() && i < capacity; ++i) b[offset + 1 + i] = text[i];
}
// Trusts the length byte at the offset, so it suits well-formed records only.
std::string TextAt(const Bytes& b, size_t offset) {
  return std::string(reinterpret_cast<const char*>(&b[offset + 1]), b[offset]);
}
// Low byte first and signed, so the bytes FF FF read as -1.
int Int16At(const Bytes& b, size_t offset) {
  return static_cast<int16_t>(b[offset] | (b[offset + 1] << 8));
}

struct RawEntry {
  // The tests name just the fields they need; the others keep these defaults, with empty texts and
  // class 1.
  int number = 1;
  std::string racer, yacht_type;
  int entry_class = 1;
  std::string class_name, sail, phrf, tcf;
  std::vector<std::string> portsmouth;  // up to 5
  std::vector<std::string> finishes;    // races 1..n
  std::string last, first, yacht, crew;
};

Bytes EntryBytes(const RawEntry& e) {
  // Every record is 722 bytes and starts out as zeros, so unused fields are empty texts.
  Bytes b(722, 0);
  // Fills the low byte of a 16-bit number and leaves the high byte 0, so numbers up to 255 come
  // out right.
  b[0] = static_cast<uint8_t>(e.number);
  PutText(b, 2, e.racer, 15);
  PutText(b, 18, e.yacht_type, 15);
  // Both bytes are written, low byte first; class 99 gives 99 and then 0.
  b[34] = static_cast<uint8_t>(e.entry_class);
  b[35] = static_cast<uint8_t>(static_cast<unsigned>(e.entry_class) >> 8);
  PutText(b, 36, e.class_name, 18);
  PutText(b, 55, e.sail, 10);
  PutText(b, 66, e.phrf, 6);
  PutText(b, 73, e.tcf, 6);
  // Seven bytes per number, one for the length and six for text: the second starts at 87 and the
  // fifth at 108.
  for (size_t k = 0; k < e.portsmouth.size(); ++k) PutText(b, 80 + 7 * k, e.portsmouth[k], 6);
  // Nine bytes per race: race 1 is at 283, race 2 at 292 and race 24 at 490.
  for (size_t r = 0; r < e.finishes.size(); ++r) PutText(b, 283 + 9 * r, e.finishes[r], 8);
  PutText(b, 643, e.last, 15);
  PutText(b, 659, e.first, 15);
  PutText(b, 675, e.yacht, 15);
  PutText(b, 691, e.crew, 30);
  return b;
}

// Records follow one another with no header or separator, so record n starts at 722 * (n - 1).
Bytes Concat(const std::vector<RawEntry>& entries) {
  Bytes all;
  for (const auto& e : entries) {
    Bytes b = EntryBytes(e);
    all.insert(all.end(), b.begin(), b.end());
  }
  return all;
}

// Classes 1 H, 2 R, 3 F, 4 C, 5 T written as an old file would (digits for H, R, F, T).
Bytes EventBytes() {
  Bytes b(6636, 0);
  PutText(b, 0, "Spring Series", 50);
  PutText(b, 51, "April 2026", 20);
  // The file counts from 0 and the model from 1, so index 1 here is the date of race 2.
  PutText(b, 72 + 9 * 1, "04/18/26", 8);
  const char* names[] = {"PHRF A", "Portsmouth", "Lasers", "TCF", "J/24"};
  const char* systems[] = {"1", "2", "3", "C", "4"};
  // All twelve class slots are written, as an unused class is marked by "_" and "-" and not by an
  // empty text.
  for (int c = 0; c < 12; ++c) {
    PutText(b, 3744 + 19 * c, c < 5 ? names[c] : "_", 18);
    PutText(b, 3972 + 2 * c, c < 5 ? systems[c] : "-", 1);
  }
  // A class takes 216 bytes, 24 races of 9 bytes each. Class 2, race 3 is therefore at 3996 + 216
  // + 18 = 4230.
  PutText(b, 3996 + 216 * 1 + 9 * 2, "10:05:00", 8);  // class 2, race 3
  PutText(b, 288 + 216 * 1 + 9 * 2, "4.2", 8);
  // Wind speeds take 3 bytes each, so a class spans 72 bytes.
  PutText(b, 2880 + 72 * 1 + 3 * 2, "12", 2);
  b[6588 + 2 * 3] = 7;  // race 4 top position
  return b;
}

class RegattaFiles : public ::testing::Test {
 protected:
  // The name must be set before loading, as it selects the file. The reset comes first because
  // loading an empty file leaves the model as it was.
  void SetUp() override {
    s.WriteFile("spring.rac", EventBytes());
    s.model().RegattaName = "spring";
    ResetEvent(s.p());
    LoadEventFile(s.p());
  }
  Session s;
};

TEST_F(RegattaFiles, EventFileLoadsAtItsOffsetsAndConvertsOldClassDigits) {
  auto& m = s.model();
  EXPECT_EQ(m.EventTitle.View(), "Spring Series");
  EXPECT_EQ(m.RaceDate[2].View(), "04/18/26");
  EXPECT_EQ(m.StartTime[2][3].View(), "10:05:00");
  EXPECT_EQ(m.RaceDistance[2][3].View(), "4.2");
  EXPECT_EQ(m.WindSpeed[2][3].View(), "12");
  EXPECT_EQ(m.RaceTopPosition[4], 7);
  std::string letters;
  // Digits 1, 2, 3 and 4 become H, R, F and T, the existing C stays, and the sixth class is
  // unused.
  for (int c = 1; c <= 6; ++c) letters += m.ClassSystem[c].str();
  EXPECT_EQ(letters, "HRFCT-");
  EXPECT_TRUE(ClassInUse(m, 5));
  EXPECT_FALSE(ClassInUse(m, 6));

  SaveEventFile(s.p());
  Bytes saved = s.ReadFile("spring.rac");
  Bytes expected = EventBytes();
  // The + 1 steps over the length byte, so just the five letters differ from the file as it was
  // loaded.
  for (int c = 0; c < 5; ++c) expected[3972 + 2 * c + 1] = "HRFCT"[c];
  EXPECT_EQ(saved, expected);  // the rest byte for byte
}

TEST_F(RegattaFiles, MissingEventFileIsCreatedEmptyAndLeavesTheResetEvent) {
  s.model().RegattaName = "newone";
  ResetEvent(s.p());
  // The empty file holds nothing to load, so the markers checked below are those set by
  // ResetEvent.
  LoadEventFile(s.p());
  EXPECT_TRUE(s.Exists("newone.rac"));
  EXPECT_EQ(s.ReadFile("newone.rac").size(), 0u);
  EXPECT_EQ(s.model().ClassName[1].View(), "_");
  EXPECT_EQ(s.model().ClassSystem[1].View(), "-");
}

TEST_F(RegattaFiles, NamesAreMatchedWithoutRegardToCase) {
  s.WriteFile("OLD.FIN", Concat({{.racer = "WINDSONG", .phrf = "171"}}));
  // The name differs from the file in letter case alone. A save that ignored this would leave two
  // entries files side by side.
  s.model().RegattaName = "old";
  ASSERT_EQ(LoadEntriesFile(s.p()).Outcome, EntriesLoadOutcome::Loaded);
  EXPECT_EQ(s.model().EntryCount, 1);
  ASSERT_TRUE(SaveEntriesFile(s.p()));
  EXPECT_FALSE(s.Exists("old.fin"));  // the existing spelling is kept
  EXPECT_EQ(s.ReadFile("OLD.FIN").size(), 722u);
}

TEST_F(RegattaFiles, UnchangedEntriesRoundTripByteForByte) {
  const std::vector<RawEntry> raw = {
      {.number = 1,
       .racer = "WINDSONG",
       .yacht_type = "J/24",
       .entry_class = 1,
       .class_name = "PHRF A",
       .sail = "USA 1234",
       .phrf = "171",
       .tcf = "0.95",
       .portsmouth = {"88", "88", "88", "88", "88"},
       .finishes = {"114512", "DNF"},
       .last = "Harper",
       .first = "Ellen",
       .yacht = "Windsong",
       .crew = "T. Harper"},
      {.number = 2,
       .racer = "SUNFISH",
       .entry_class = 2,
       .phrf = "150",
       .portsmouth = {"100.6", "103.3", "100.6", "98.9", "98.9"},
       .finishes = {"111530"}},
      {.number = 3, .racer = "LASER 1", .entry_class = 3, .finishes = {"2", "1"}},
  };
  s.WriteFile("spring.fin", Concat(raw));
  ASSERT_EQ(LoadEntriesFile(s.p()).Outcome, EntriesLoadOutcome::Loaded);
  ASSERT_EQ(s.model().EntryCount, 3);
  // The shown text depends on the class: H shows its single number, R joins five numbers with
  // slashes, and F has a fixed phrase instead of a number.
  EXPECT_EQ(s.model().Entries[1].HandicapText.View(), "171");
  EXPECT_EQ(s.model().Entries[2].HandicapText.View(), "100.6/103.3/100.6/98.9/98.9");
  EXPECT_EQ(s.model().Entries[3].HandicapText.View(), "one design by position");
  ASSERT_TRUE(SaveEntriesFile(s.p()));
  // Entry 1 also carries TCF and Portsmouth numbers that its class does not show, and these must
  // survive the round trip.
  EXPECT_EQ(s.ReadFile("spring.fin"), Concat(raw));
}

TEST_F(RegattaFiles, SaveFiltersFinishesDropsEmptyNamesAndRenumbersByFilePlace) {
  s.WriteFile("spring.fin", Concat({{.number = 7, .racer = "A", .entry_class = 3},
                                    {.number = 8, .racer = "B", .entry_class = 3},
                                    {.number = 9, .racer = "C", .entry_class = 3}}));
  ASSERT_EQ(LoadEntriesFile(s.p()).Outcome, EntriesLoadOutcome::Loaded);
  auto& m = s.model();
  // Saving rewrites finishes in the model as well as in the file: the colons go, so this becomes
  // 114512, while the small-letter "dns" is dropped and "DNS" is kept.
  m.Entries[1].FinishEntry[1] = "11:45:12";
  m.Entries[1].FinishEntry[2] = "dns";
  m.Entries[1].FinishEntry[3] = "DNS";
  // An empty racer name is what marks an entry as deleted. C then moves up to the second record
  // and is renumbered from 9 to 2.
  m.Entries[2].RacerName = "";  // deleted
  m.Entries[2].FinishEntry[1] = "9";
  m.Entries[3].FinishEntry[1] = "4";
  m.Entries[3].FinishEntry[2] = "RCP";
  ASSERT_TRUE(SaveEntriesFile(s.p()));
  EXPECT_EQ(m.Entries[1].FinishEntry[1].View(), "114512");
  EXPECT_EQ(m.Entries[1].FinishEntry[2].View(), "");

  Bytes b = s.ReadFile("spring.fin");
  ASSERT_EQ(b.size(), 2 * 722u);
  EXPECT_EQ(Int16At(b, 0), 1);
  EXPECT_EQ(TextAt(b, 2), "A");
  EXPECT_EQ(TextAt(b, 283), "114512");
  EXPECT_EQ(TextAt(b, 283 + 9), "");
  EXPECT_EQ(TextAt(b, 283 + 18), "DNS");
  EXPECT_EQ(Int16At(b, 722), 2);
  EXPECT_EQ(TextAt(b, 722 + 2), "C");
  // Top positions come from the finishes in the file, not from the deleted racer's 9.
  EXPECT_EQ(m.RaceTopPosition[1], 4);
  EXPECT_EQ(m.RaceTopPosition[2], 0);
  // The fixture's event file gave race 4 a 7; with no finishes in that race, saving brings it back
  // to 0.
  EXPECT_EQ(m.RaceTopPosition[4], 0);
}

TEST_F(RegattaFiles, HandicapNumbersComeFromEachEntryAloneByItsClassSystem) {
  s.WriteFile(
      "spring.fin",
      Concat({{.racer = "R", .entry_class = 2, .phrf = "150", .tcf = "0.99", .portsmouth = {"92"}},
              {.racer = "H", .entry_class = 1, .portsmouth = {"71"}},
              {.racer = "C", .entry_class = 4, .phrf = "120"},
              {.racer = "T", .entry_class = 5, .phrf = "99", .portsmouth = {"80"}},
              {.racer = "X", .entry_class = 0, .phrf = "55"},
              {.racer = "Y", .entry_class = 99, .tcf = "1.1"}}));
  ASSERT_EQ(LoadEntriesFile(s.p()).Outcome, EntriesLoadOutcome::Loaded);
  auto& m = s.model();
  EXPECT_EQ(m.Entries[1].HandicapText.View(), "92/92/92/92/92");  // gaps filled on load
  EXPECT_EQ(m.Entries[4].HandicapText.View(), "one-design by time");
  EXPECT_EQ(m.Entries[5].HandicapText.View(), "");  // class 0 names no class
  EXPECT_EQ(m.Entries[6].HandicapText.View(), "");
  // These texts are split or stored at save time by class: three Portsmouth numbers for R, one
  // over-long number for H and a TCF number for C.
  m.Entries[1].HandicapText = "87.5/90/85";
  m.Entries[2].HandicapText = "1234567";
  m.Entries[3].HandicapText = "0.915";
  ASSERT_TRUE(SaveEntriesFile(s.p()));
  Bytes b = s.ReadFile("spring.fin");
  // Takes a 1-based record number and an offset within that record.
  auto field = [&](int rec, size_t off) { return TextAt(b, 722 * (rec - 1) + off); };
  // Two numbers are missing from "87.5/90/85", so the fourth and fifth repeat the first.
  const std::vector<std::string> r_numbers = {"87.5", "90", "85", "87.5", "87.5"};
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(field(1, 80 + 7 * k), r_numbers[k]);
  // Numbers of the systems this class does not use are kept as they were in the file.
  EXPECT_EQ(field(1, 66), "150");
  EXPECT_EQ(field(1, 73), "0.99");
  // The field holds six characters, so the seventh digit is cut off.
  EXPECT_EQ(field(2, 66), "123456");
  EXPECT_EQ(field(2, 73), "");  // never the previous record's TCF number
  EXPECT_EQ(field(2, 80), "71");
  EXPECT_EQ(field(3, 73), "0.915");
  EXPECT_EQ(field(3, 66), "120");
  EXPECT_EQ(field(3, 80), "");
  EXPECT_EQ(field(4, 66), "99");
  EXPECT_EQ(field(4, 80 + 7 * 4), "80");
  // A class number that names no class has no handicap text to store, so its numbers pass through
  // unchanged.
  EXPECT_EQ(field(5, 66), "55");
  EXPECT_EQ(field(6, 73), "1.1");
  // Bytes 499 to 642 lie between race 24 and the last name and must stay zero in every record.
  for (int rec = 1; rec <= 6; ++rec)
    for (size_t i = 499; i < 643; ++i) ASSERT_EQ(b[722 * (rec - 1) + i], 0) << rec << " " << i;
}

TEST(SplitPortsmouthText, SeparatorsPartsAndFill) {
  struct Case {
    const char* text;
    std::vector<std::string> numbers;
  };
  // Five separators are accepted and a sixth part is ignored. In "123456/x7" the first part is cut
  // to five characters and the x is dropped. An empty part, as in "91//88", takes the first
  // number, and so do missing ones.
  const std::vector<Case> cases = {
      {"92", {"92", "92", "92", "92", "92"}},
      {"87.5/90/85", {"87.5", "90", "85", "87.5", "87.5"}},
      {"1,2-3:4;5", {"1", "2", "3", "4", "5"}},
      {"1/2/3/4/5/6", {"1", "2", "3", "4", "5"}},
      {"123456/x7", {"12345", "7", "12345", "12345", "12345"}},
      {"91//88", {"91", "91", "88", "91", "91"}},
      {"", {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    RegattaModel m;
    m.Entries[1].HandicapText = c.text;
    SplitPortsmouthText(m, 1);
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(m.Entries[1].PortsmouthNumbers[k].View(), c.numbers[k - 1]) << c.text << " " << k;
  }
}

TEST_F(RegattaFiles, OneClassLoadKeepsFileOrderAndIsNeverSaved) {
  const std::vector<RawEntry> raw = {{.racer = "A", .entry_class = 3},
                                     {.racer = "B", .entry_class = 1},
                                     {.racer = "C", .entry_class = 3},
                                     {.racer = "D", .entry_class = 2}};
  s.WriteFile("spring.fin", Concat(raw));
  auto& m = s.model();
  // Both settings must be in place before the load, which filters the records as it reads them.
  m.LoadAllClasses = false;
  m.SelectedClass = 3;
  ASSERT_EQ(LoadEntriesFile(s.p()).Outcome, EntriesLoadOutcome::Loaded);
  ASSERT_EQ(m.EntryCount, 2);
  EXPECT_EQ(m.Entries[1].RacerName.View(), "A");
  EXPECT_EQ(m.Entries[2].RacerName.View(), "C");
  // Memory holds just A and C, so writing it out would lose B and D. The save must refuse and name
  // the file.
  const EntriesSave refused = SaveEntriesFile(s.p());
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.Notice.Lines.at(0).find("not the whole entries file spring.fin"),
            std::string::npos);
  EXPECT_EQ(s.ReadFile("spring.fin"), Concat(raw));
}

TEST_F(RegattaFiles, MoreEntriesThanTheModelHoldsAreRefusedWhole) {
  std::vector<RawEntry> raw(121, RawEntry{.racer = "BOAT", .entry_class = 1});
  // The last record alone is in class 2, so a load of that class finds exactly one racer.
  raw[120].entry_class = 2;
  s.WriteFile("spring.fin", Concat(raw));
  auto& m = s.model();
  const EntriesLoad load = LoadEntriesFile(s.p());
  EXPECT_EQ(load.Outcome, EntriesLoadOutcome::TooManyRacers);
  EXPECT_EQ(load.Notice.Lines.at(0), "The entries file spring.fin holds more than 120 racers.");
  // The first 120 racers are not kept either: a partial set in memory could later be taken for the
  // whole file.
  EXPECT_EQ(m.EntryCount, 0);
  EXPECT_FALSE(m.EntriesAreWholeFile);
  EXPECT_FALSE(SaveEntriesFile(s.p()));
  EXPECT_EQ(s.ReadFile("spring.fin").size(), 121 * 722u);

  // One class of the big file fits, and can be scored.
  m.LoadAllClasses = false;
  // The limit applies to the racers that match the class, not to the records in the file, so this
  // load succeeds.
  m.SelectedClass = 2;
  EXPECT_EQ(LoadEntriesFile(s.p()).Outcome, EntriesLoadOutcome::Loaded);
  EXPECT_EQ(m.EntryCount, 1);
}

TEST_F(RegattaFiles, DamagedEntriesFilesNeverReadOutOfBounds) {
  Bytes b = Concat({{.racer = "GOOD", .entry_class = 1}, {.racer = "LONG", .entry_class = 1}});
  // Byte 2 of the second record is the length of its racer name, which holds 15 characters.
  // Loading must clip the length to 15.
  b[722 + 2] = 250;               // racer name length above its capacity
  b.resize(b.size() + 100, 'z');  // a partial record at the end
  s.WriteFile("spring.fin", b);
  const EntriesLoad load = LoadEntriesFile(s.p());
  EXPECT_EQ(load.Outcome, EntriesLoadOutcome::PartialRecord);
  EXPECT_EQ(load.Notice.Lines.at(0),
            "The entries file spring.fin ends in a partial record of 100 bytes.");
  auto& m = s.model();
  // The complete records are still loaded, although the outcome reports the 100 extra bytes.
  ASSERT_EQ(m.EntryCount, 2);
  EXPECT_EQ(m.Entries[2].RacerName.Length(), 15);
  EXPECT_FALSE(SaveEntriesFile(s.p()));  // the tail would be lost
  EXPECT_EQ(s.ReadFile("spring.fin"), b);
}

TEST_F(RegattaFiles, AFailedWriteLeavesTheOldEntriesFile) {
  const std::vector<RawEntry> raw = {{.racer = "A"}, {.racer = "B"}};
  s.WriteFile("spring.fin", Concat(raw));
  ASSERT_EQ(LoadEntriesFile(s.p()).Outcome, EntriesLoadOutcome::Loaded);
  auto& m = s.model();
  // The third entry makes the new file 2166 bytes long, well above the limit set below.
  m.Entries[3].RacerName = "C";
  m.Entries[3].EntryClass = 1;
  m.EntryCount = 3;

  // The file size limit makes the kernel refuse the write part way through the new file.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Room for one record of 722 bytes but not for two, so the write breaks off inside the new file.
  // Just the soft limit is lowered, which lets it be raised again afterwards.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  try {
    (void)SaveEntriesFile(s.p());
    ADD_FAILURE() << "the write should have failed";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 101);
    EXPECT_EQ(e.where, "SaveEntriesFile");
  }
  // The limit and the signal belong to the whole process, so both must be restored for the tests
  // that follow.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(s.ReadFile("spring.fin"), Concat(raw));
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(s.dir())) {
    (void)entry;
    ++files;
  }
  // The two are spring.rac, written by the fixture, and spring.fin.
  EXPECT_EQ(files, 2);  // no temporary file is left behind
}

TEST(RegattaModel, ResetsClearWhatTheyOwnAndNoMore) {
  test::Session s;
  auto& m = s.model();
  // The last racer and the last race are used, so an array that was filled one element short would
  // show.
  EXPECT_EQ(m.Entries[120].RaceMark[24], 'x');
  EXPECT_TRUE(m.LoadAllClasses);
  m.Entries[120].RacerName = "LAST";
  m.Entries[120].RaceMark[3] = 'f';
  m.Entries[120].FinishEntry[3] = "DNF";
  ResetEntries(m);
  EXPECT_TRUE(m.Entries[120].RacerName.Empty());
  EXPECT_TRUE(m.Entries[120].FinishEntry[3].Empty());
  // Clearing the entries empties names and finishes but leaves the race marks alone.
  EXPECT_EQ(m.Entries[120].RaceMark[3], 'f');

  ResetEvent(s.p());
  for (int c = 1; c <= MaxClasses; ++c) {
    EXPECT_EQ(m.ClassName[c].View(), "_");
    EXPECT_EQ(m.ClassSystem[c].View(), "-");
  }
  ResetWorkingFlags(s.p());
  // The length is set to 0 while the stored characters remain, which is what the next check relies
  // on.
  EXPECT_EQ(m.ClassName[1].Length(), 0);
  EXPECT_FALSE(ClassInUse(m, 1));  // the first character still marks it unused
}

TEST(RegattaModel, ClassNumbersOutsideTheTableNameNoClass) {
  RegattaModel m;
  m.ClassSystem[1] = "H";
  // Labels are one character wide: digits up to 9, then A, B and C for 10 to 12. Numbers outside 1
  // to 12 give an empty label.
  const std::vector<std::pair<int, std::string>> labels = {
      {1, "1"}, {9, "9"}, {10, "A"}, {11, "B"}, {12, "C"}, {0, ""}, {13, ""}, {-1, ""}};
  for (const auto& [n, label] : labels) {
    EXPECT_EQ(ClassLabel(n), label);
    if (n != 1) {
      // For 0, 13 and -1 the lookup must answer None without reading beside the table. Classes 2
      // to 12 give None because no system was set for them.
      EXPECT_EQ(ClassScoringSystem(m, n), ScoringSystem::None) << n;
    }
  }
  EXPECT_EQ(ClassScoringSystem(m, 1), ScoringSystem::TimeOnDistance);
}

}  // namespace
}  // namespace kx
