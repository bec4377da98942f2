// The handicap listings: the heading and line layouts of the printer, the ASCII file and the
// screen, the pauses of a screen listing, how each item ends, and a printout that fails.

#include "handicaps/handicap_listings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "handicaps/handicap_file.hpp"
#include "handicaps/handicap_fixture.hpp"
#include "screen/menus.hpp"
#include "screen/script_terminal.hpp"

namespace kx {
namespace {

using test::HandicapRow;
using test::NumberedRows;
using test::Session;
using test::WriteHandicapFile;

bool OnScreen(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (screen.Row(row).find(text) != std::string::npos) return true;
  return false;
}
bool OnScreen(Session& s, const std::string& text) {
  return OnScreen(s.p().screen, text);
}

std::string ReadText(const Session& s, const char* name) {
  const Bytes bytes = s.ReadFile(name);
  return std::string(bytes.begin(), bytes.end());
}

const char* const kPrintedHeading =
    "                      LIST OF HANDICAPS IN SYSTEM\r\n"
    "\r\n"
    "  Rec.#  Yacht Type   PHRF   TCF                 Portsmouth\r\n"
    "                                     D-PN   #1(0-1) #2(2-3) #3(4+) #4(5-9)\r\n"
    "\r\n";

// Every field full: the widened texts still leave one space after each.
const HandicapRow kFull = {
    "ABCDEFGHIJKLMNO", "123456", "1.2345", {"111111", "22", "3.3", "44", "5"}};
// What follows the record number and its colon on the printer and in the file...
const char* const kFullPrinted =
    ":  ABCDEFGHIJKLMNO   123456  1.2345 111111  22      3.3     44      5      ";
// ... and what follows the record number on the screen.
const char* const kFullOnScreen =
    "  ABCDEFGHIJKLMNO 123456   1.2345 111111  22      3.3     44      5      ";

// 260 records, the full one at slots 5, 50, 100 and 260.
std::vector<HandicapRow> TableWithFullRecords() {
  auto rows = NumberedRows(HandicapListMax);
  for (int slot : {5, 50, 100, 260}) rows[static_cast<size_t>(slot) - 1] = kFull;
  return rows;
}

struct LineCase {
  int n;
  const char* printer;  // the number as the printer gets it
  const char* file;     // and as the file and the screen get it
};

class HandicapLineLayout : public testing::TestWithParam<LineCase> {};

TEST_P(HandicapLineLayout, NumbersTheRecordForEachDestination) {
  const LineCase& c = GetParam();
  Session s;
  WriteHandicapFile(s, TableWithFullRecords());
  ASSERT_TRUE(LoadHandicapList(s.p()).Empty());
  Program& p = s.p();

  p.report.PrinterOn = true;
  p.report.AsciiFileOn = true;
  ASSERT_TRUE(OpenAsciiFile(p, s.dir() / "list.txt"));
  p.screen.ClrScr();
  HandicapLine(p, c.n);
  CloseAsciiFile(p);

  EXPECT_EQ(s.printer().text, std::string(c.printer) + kFullPrinted + "\r\n");
  EXPECT_EQ(ReadText(s, "list.txt"), std::string(c.file) + kFullPrinted + "\r\n");
  const std::string on_screen = std::string(c.file) + kFullOnScreen;
  EXPECT_EQ(s.Row(1), on_screen + std::string(80 - on_screen.size(), ' '));
  EXPECT_EQ(s.Row(1).substr(21, 6), "123456");  // the PHRF number at column 22
  EXPECT_TRUE(s.terminal().Empty());            // with the printer or file on, no pause
}

// On the printer record 100 starts in column 1, records 1 to 9 after three spaces and 10 to 99
// after two; the file and the screen give the numbers one column less.
INSTANTIATE_TEST_SUITE_P(HandicapCases, HandicapLineLayout,
                         testing::Values(LineCase{5, "   5", "  5"}, LineCase{50, "  50", " 50"},
                                         LineCase{100, "100", "100"}, LineCase{260, "260", "260"}));

TEST(HandicapLineLayout, EmptyFieldsKeepTheirColumns) {
  Session s;
  WriteHandicapFile(s, {{"J 24", "171"}, {"LASER", "", "", {"91.1"}}});
  ASSERT_TRUE(LoadHandicapList(s.p()).Empty());
  s.p().report.PrinterOn = true;
  HandicapLine(s.p(), 1);
  HandicapLine(s.p(), 2);
  EXPECT_EQ(s.printer().text,
            "   1:  J 24              171                                                   \r\n"
            "   2:  LASER                            91.1                                   \r\n");
}

TEST(HandicapHeadingLayout, PrinterAndFileGetTheSameBlockAfterThePrinterPrompt) {
  Session s;
  Program& p = s.p();
  p.report.PrinterOn = true;
  p.report.AsciiFileOn = true;
  ASSERT_TRUE(OpenAsciiFile(p, s.dir() / "list.txt"));
  EXPECT_THROW(HandicapHeading(p), ScriptEnded);  // waits for the printer to be made ready
  EXPECT_EQ(s.TrimmedRow(10), "            MAKE SURE YOUR PRINTER IS TURNED ON AND READY.");
  EXPECT_EQ(s.TrimmedRow(12), "                       PRESS ANY KEY TO CONTINUE:");
  EXPECT_EQ(s.printer().text, "");

  s.Keys("a");
  HandicapHeading(p);
  CloseAsciiFile(p);
  EXPECT_EQ(s.printer().text, kPrintedHeading);
  EXPECT_EQ(ReadText(s, "list.txt"), kPrintedHeading);
}

TEST(HandicapHeadingLayout, ScreenHeadingOnAClearedScreen) {
  Session s;
  s.p().screen.WriteAt("OLD", 20, 1, NormalAttr);
  HandicapHeading(s.p());
  EXPECT_EQ(s.TrimmedRow(1), "                   List of HANDICAPS IN SYSTEM");
  EXPECT_EQ(s.TrimmedRow(2), "");
  EXPECT_EQ(s.TrimmedRow(3), "Rec.  Yacht Type    PHRF   TCF       Portsmouth");
  EXPECT_EQ(s.Row(4),
            "                                      D-PN   #1(0-1)  #2(2-3)  #3(4+)  #4(5-9)  ");
  EXPECT_FALSE(OnScreen(s, "OLD"));
  EXPECT_EQ(s.p().screen.WhereY(), 7);  // the 80 columns ran on to row 5, then a blank line
}

// --- Screen paging -----------------------------------------------------------------------------

struct PagingCase {
  int records;
  std::vector<int> pauses;  // the record numbers after which the listing waits for a key
};

class HandicapScreenPaging : public testing::TestWithParam<PagingCase> {};

TEST_P(HandicapScreenPaging, PausesEveryTwentyRecordsAndAfterTheLast) {
  const PagingCase& c = GetParam();
  Session s(std::string(300, 'a'));
  WriteHandicapFile(s, NumberedRows(c.records));
  ASSERT_TRUE(LoadHandicapList(s.p()).Empty());
  std::vector<int> pauses;
  for (int n = 1; n <= c.records; ++n) {
    const size_t keys = s.terminal().Remaining();
    HandicapLine(s.p(), n);
    if (s.terminal().Remaining() != keys) pauses.push_back(n);
  }
  EXPECT_EQ(pauses, c.pauses);
}

std::vector<int> EveryTwenty(int up_to, int last) {
  std::vector<int> out;
  for (int n = 20; n <= up_to; n += 20) out.push_back(n);
  if (out.empty() || out.back() != last) out.push_back(last);
  return out;
}

INSTANTIATE_TEST_SUITE_P(HandicapCases, HandicapScreenPaging,
                         testing::Values(PagingCase{25, {20, 25}}, PagingCase{20, {20}},
                                         PagingCase{3, {3}},
                                         // Past 140 the listing still stops every 20 records.
                                         PagingCase{150, EveryTwenty(150, 150)},
                                         PagingCase{HandicapListMax, EveryTwenty(260, 260)}));

TEST(HandicapScreenPaging, AfterAPauseTheHeadingIsShownAgainOnAClearedScreen) {
  // Item 1, screen only; the keys run out at the first pause.
  Session s("{Enter}{Enter}");
  WriteHandicapFile(s, NumberedRows(25));
  EXPECT_THROW(HandicapPrintMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(25), "Press Any Key to Continue the list:");
  EXPECT_EQ(s.Row(24).substr(0, 12), " 20  TYPE 20");

  Session t("{Enter}{Enter}a");
  WriteHandicapFile(t, NumberedRows(25));
  EXPECT_THROW(HandicapPrintMenu(t.p()), ScriptEnded);
  EXPECT_EQ(t.TrimmedRow(1), "                   List of HANDICAPS IN SYSTEM");
  EXPECT_EQ(t.TrimmedRow(7), "");  // one more blank line
  EXPECT_EQ(t.Row(8).substr(0, 12), " 21  TYPE 21");
  EXPECT_EQ(t.Row(12).substr(0, 12), " 25  TYPE 25");
  EXPECT_EQ(t.TrimmedRow(25), "Press Any Key to Continue the list:");
  EXPECT_FALSE(OnScreen(t, "TYPE 20 "));
}

// --- The print menu ----------------------------------------------------------------------------

struct MenuCase {
  const char* name;
  std::vector<HandicapRow> rows;
  const char* keys;     // the whole visit
  std::string printed;  // what the printer got
  int jobs;             // printer jobs ended
};
void PrintTo(const MenuCase& c, std::ostream* out) {
  *out << c.name;
}

const std::vector<HandicapRow> kSmallTable = {
    {"J 24", "171"}, {"LASER", "", "", {"91.1"}}, {"HOBIE 16", "", "", {"70.1"}}};
const char* const kLine1 =
    "   1:  J 24              171                                                   \r\n";
const char* const kLine2 =
    "   2:  LASER                            91.1                                   \r\n";
const char* const kLine3 =
    "   3:  HOBIE 16                         70.1                                   \r\n";

class HandicapPrintMenuItems : public testing::TestWithParam<MenuCase> {};

TEST_P(HandicapPrintMenuItems, PrintTheSelectedRecordsAndEndAsTheItemDoes) {
  const MenuCase& c = GetParam();
  Session s(c.keys);
  WriteHandicapFile(s, c.rows);
  HandicapPrintMenu(s.p());
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(s.printer().text, c.printed);
  EXPECT_EQ(s.printer().jobs, c.jobs);
  EXPECT_FALSE(s.p().menus.CancelFlag);
}

// Printer: item, printer, the printer prompt, then the final message.
INSTANTIATE_TEST_SUITE_P(
    HandicapCases, HandicapPrintMenuItems,
    testing::Values(
        MenuCase{"AllToThePrinterEndsWithAFormFeed", kSmallTable, "{Enter}{Down}{Enter}aa",
                 std::string(kPrintedHeading) + kLine1 + kLine2 + kLine3 + "\f\r\n", 1},
        MenuCase{"PhrfToThePrinterEndsWithAFormFeed", kSmallTable, "{Down}{Enter}{Down}{Enter}aa",
                 std::string(kPrintedHeading) + kLine1 + "\f\r\n", 1},
        MenuCase{"PortsmouthToThePrinterEndsWithout", kSmallTable,
                 "{Down}{Down}{Enter}{Down}{Enter}aa",
                 std::string(kPrintedHeading) + kLine2 + kLine3, 1},
        MenuCase{"EmptyTablePrintsTheHeading",
                 {},
                 "{Enter}{Down}{Enter}aa",
                 std::string(kPrintedHeading) + "\f\r\n",
                 1},
        // Screen only: the pause after the last record, then the final message.
        MenuCase{"AllToTheScreen", kSmallTable, "{Enter}{Enter}aa", "", 0},
        // Records 2 and 3 have no PHRF number: no pause, although record 3 is the last.
        MenuCase{"PhrfToTheScreenPausesOnlyAfterPrintedRecords", kSmallTable,
                 "{Down}{Enter}{Enter}a", "", 0},
        MenuCase{"ReservedReturnsAtOnce", kSmallTable, "{Down}{Down}{Down}{Enter}", "", 0},
        MenuCase{"Quit", kSmallTable, "X{Enter}", "", 0},
        MenuCase{"QuitInTheOutputMenu", kSmallTable, "{Enter}X{Enter}", "", 0},
        MenuCase{"Hash", kSmallTable, "#a", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandicapPrintMenuItems, FinalMessageAndHashPrompt) {
  Session s("{Down}{Enter}{Enter}");
  WriteHandicapFile(s, kSmallTable);
  EXPECT_THROW(HandicapPrintMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(25), "All numbers have been printed.  Press any key to continue:");

  Session t("#");
  EXPECT_THROW(HandicapPrintMenu(t.p()), ScriptEnded);
  EXPECT_EQ(t.TrimmedRow(8), "  Choose your option from the list below:");
  EXPECT_EQ(t.TrimmedRow(12),
            "              1. Print ALL handicap records (PHRF, Portsmouth, etc.)");
  EXPECT_EQ(t.Row(23).substr(0, 51), VersionLine);
  EXPECT_EQ(t.TrimmedRow(24), "     Press any key to continue:");
}

TEST(HandicapPrintMenuItems, TheFileGetsTheListingAndIsClosed) {
  // Item 1, output item 4 (both), the default name, the printer prompt, the final message.
  Session s("{Enter}{Down}{Down}{Down}{Enter}{Enter}aa");
  WriteHandicapFile(s, kSmallTable);
  HandicapPrintMenu(s.p());
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(
      ReadText(s, "Results.ASC"),
      std::string(kPrintedHeading) +
          "  1:  J 24              171                                                   \r\n"
          "  2:  LASER                            91.1                                   \r\n"
          "  3:  HOBIE 16                         70.1                                   \r\n");
  EXPECT_EQ(s.printer().text, std::string(kPrintedHeading) + kLine1 + kLine2 + kLine3 + "\f\r\n");
  EXPECT_EQ(s.p().report.AsciiFile, nullptr);
  EXPECT_FALSE(s.p().report.AsciiFileOn);
}

// --- A printout that fails ---------------------------------------------------------------------

// Answers the readiness test, then takes `accepted` writes and refuses the rest.
class FailingPrinter : public PrinterChannel {
 public:
  explicit FailingPrinter(int accepted) : accepted_(accepted) {}
  bool Write(std::string_view) override { return accepted_-- > 0; }
  bool Ready() override { return true; }
  bool EndJob() override {
    ++jobs;
    return false;
  }
  int jobs = 0;

 private:
  int accepted_;
};

struct FailureCase {
  const char* name;
  int accepted;       // printer writes that succeed
  bool file_is_full;  // the ASCII file is on a full disk
  const char* keys;   // up to the failure's message
  const char* message;
};
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

// A program on its own directory with the failing printer and a table of 30 records; the ASCII
// file's default name leads to a full disk when asked.
struct FailingRun {
  FailingRun(const FailureCase& c, const std::string& keys)
      : terminal(keys), printer(c.accepted), p(terminal, printer, dir.path()) {
    std::ofstream(dir.path() / "Handicap.prm", std::ios::binary)
        << Text(test::HandicapBytes(NumberedRows(30)));
    if (c.file_is_full) std::filesystem::create_symlink("/dev/full", dir.path() / "Results.ASC");
  }
  static std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
  test::TempDir dir;
  ScriptTerminal terminal;
  FailingPrinter printer;
  Program p;
};

class HandicapFailedPrintout : public testing::TestWithParam<FailureCase> {};

TEST_P(HandicapFailedPrintout, EndsWithAMessageNeverWithTheFinalOne) {
  const FailureCase& c = GetParam();
  if (c.file_is_full && ::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";

  FailingRun told(c, c.keys);
  EXPECT_THROW(HandicapPrintMenu(told.p), ScriptEnded);  // the message waits for its key
  EXPECT_TRUE(OnScreen(told.p.screen, c.message));

  // With the message's key the listing returns: no final message waits for another.
  FailingRun run(c, std::string(c.keys) + "a");
  HandicapPrintMenu(run.p);
  EXPECT_TRUE(run.terminal.Empty());
  EXPECT_FALSE(OnScreen(run.p.screen, "All numbers have been printed."));
  EXPECT_EQ(run.p.report.AsciiFile, nullptr);
  EXPECT_EQ(run.printer.jobs, c.file_is_full ? 0 : 1);  // the job is ended, not left open
}

INSTANTIATE_TEST_SUITE_P(
    HandicapCases, HandicapFailedPrintout,
    testing::Values(FailureCase{"PrinterFailsAtTheHeading", 0, false, "{Enter}{Down}{Enter}a",
                                "The printer stopped accepting output"},
                    FailureCase{"PrinterFailsHalfWay", 10, false, "{Enter}{Down}{Enter}a",
                                "The printer stopped accepting output"},
                    // Every line went out, but the job as a whole did not.
                    FailureCase{"PrinterJobFails", 1000, false, "{Enter}{Down}{Enter}a",
                                "The printer did not take the whole printout."},
                    // Output item 3 and the default name.
                    FailureCase{"FileOnAFullDisk", 0, true, "{Enter}{Down}{Down}{Enter}{Enter}",
                                "could not be written (is the disk full?)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
