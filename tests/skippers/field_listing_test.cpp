// The skipper field listing: the selection screen and its two questions, the listing of all
// skippers and of this event's registrants to printer, file and screen, Esc at the per-record
// prompt, and a printout that fails. The ASCII files are compared byte for byte with golden
// files under tests/golden/; a run that differs leaves what it wrote as NAME.actual in the
// working directory.

#include "skippers/field_listing.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "entry/entry_fixture.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "skippers/skipper_file.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::RunScreen;
using test::Session;

// --- Fixtures ------------------------------------------------------------------------------------

// Every field set, a second street line, and a Portsmouth default with an empty medium number.
Skipper Whitaker() {
  Skipper s;
  s.LastName = "Whitaker";
  s.FirstName = "Jane";
  s.RacerName = "WHITAKER, JA";
  s.CrewName = "Tom Beck";
  s.StreetLine1 = "12 Harbour Road";
  s.StreetLine2 = "Apt 4";
  s.City = "Port Elm";
  s.State = "MA";
  s.ZipCode = "02134";
  s.HomePhone = "555-0101";
  s.BusinessPhone = "555-0199";
  s.YachtType = "J 24";
  s.YachtName = "Skylark";
  s.SailNumber = "4321";
  s.PhrfNumber = "171";
  s.TcfNumber = ".9500";
  s.PortsmouthNumbers[1] = "90.5";
  s.PortsmouthNumbers[2] = "92";
  s.PortsmouthNumbers[4] = "88";
  s.PortsmouthNumbers[5] = "87";
  return s;
}

// Most fields empty, one street line, only the multihull Portsmouth number.
Skipper Okafor(const char* first, const char* sail) {
  Skipper s;
  s.LastName = "Okafor";
  s.FirstName = first;
  s.RacerName = "OKAFOR, BE";
  s.StreetLine1 = "7 Mill Lane";
  s.City = "Lakeside";
  s.YachtType = "LASER";
  s.SailNumber = sail;
  s.PortsmouthNumbers[5] = "91.1";
  return s;
}

// Two records carry the same racing name, so one entry lists both.
std::vector<Skipper> ThreeSkippers() {
  return {Whitaker(), Okafor("Ben", "101"), Okafor("Ada", "102")};
}

void WriteSkipperRecords(const Session& s, const std::vector<Skipper>& skippers) {
  Bytes bytes(skippers.size() * SkipperRecord::Size);
  for (size_t k = 0; k < skippers.size(); ++k)
    SkipperRecord::Encode(skippers[k], bytes.data() + k * SkipperRecord::Size);
  s.WriteFile("skippers.prm", bytes);
}

// Classes of three systems, "C" among them, and one without entries; NOBODY has no skipper
// record.
void MakeEventRegatta(Session& s) {
  test::MakeRegatta(s, test::RegattaTable{
                           .classes = {{1, "PHRF", "H"}, {2, "TCF", "C"}, {3, "LASERS", "F"}},
                           .entries = {{"WHITAKER, JA", 1}, {"NOBODY", 1}, {"OKAFOR, BE", 2}},
                       });
}

// The selection screen's keys: the given character typed on each marked row, then F2.
std::string MarkKeys(const std::vector<std::pair<int, std::string>>& marks) {
  std::string keys;
  for (int row = 1; row <= ListedFields; ++row) {
    for (const auto& [f, ch] : marks)
      if (f == row) keys += ch;
    if (row < ListedFields) keys += "{Down}";
  }
  return keys + "{F2}";
}

std::string AllMarked() {
  std::vector<std::pair<int, std::string>> marks;
  for (int f = 1; f <= ListedFields; ++f) marks.push_back({f, "x"});
  return MarkKeys(marks);
}

// Output menu item 3 with a file name, and item 4 (file and printer) with one.
std::string ToFile(const std::string& name) {
  return "{Down}{Down}{Enter}" + name + "{Enter}";
}
std::string ToFileAndPrinter(const std::string& name) {
  return "{Down}{Down}{Down}{Enter}" + name + "{Enter}";
}
const char* const kToScreen = "{Enter}";
const char* const kToPrinter = "{Down}{Enter}";

std::string ReadText(const Session& s, const char* name) {
  const Bytes bytes = s.ReadFile(name);
  return std::string(bytes.begin(), bytes.end());
}

std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::filesystem::path(KELMORIX_GOLDEN_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string expected = ReadGolden(name);
  if (actual == expected) return;
  std::ofstream(name + ".actual", std::ios::binary) << actual;
  ADD_FAILURE() << name << " differs (" << expected.size() << " bytes expected, " << actual.size()
                << " written); written to "
                << (std::filesystem::current_path() / (name + ".actual")).string();
}

bool OnScreen(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (screen.Row(row).find(text) != std::string::npos) return true;
  return false;
}

// --- The selection screen and the questions -----------------------------------------------------

TEST(FieldSelection, ShowsTheSixteenFieldsUnderTheirHeadings) {
  Session s;
  s.p().grid_state.grid.Text(3, 1) = "x";  // a mark left by an earlier form is not kept
  EXPECT_FALSE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_EQ(s.TrimmedRow(1), " PARTICIPANT REGISTRATION INFORMATION");
  EXPECT_EQ(s.TrimmedRow(3), "    _ Last name");
  EXPECT_EQ(s.TrimmedRow(12), "    _ Business Telephone");
  EXPECT_EQ(s.TrimmedRow(13), " YACHT INFORMATION");
  EXPECT_EQ(s.TrimmedRow(14), "    _ Yacht Type");
  EXPECT_EQ(s.TrimmedRow(19), "    _ Portsmouth number");
  EXPECT_EQ(s.TrimmedRow(5), "    _ Crew Name");
  EXPECT_EQ(s.TrimmedRow(21), "Put an \"x\" beside the designation of each field");
  EXPECT_EQ(s.TrimmedRow(22), "that you want to include.");
  EXPECT_EQ(s.TrimmedRow(24), "     Press F2 or Ctrl-Enter to process");
  // The editor waits on the first mark, the underscore of "Last name".
  EXPECT_EQ(s.p().screen.CursorCol(), 5);
  EXPECT_EQ(s.p().screen.CursorRow(), 3);
  EXPECT_EQ(s.p().screen.At(3, 5).attr, HighlightAttr);
  EXPECT_TRUE(s.p().grid_state.grid.Text(3, 1).Empty());
}

TEST(FieldSelection, AsksForLabelsThenForTheScope) {
  Session s(AllMarked());
  EXPECT_FALSE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_EQ(s.TrimmedRow(3), "   Do you wish the information printed with the field labels,");
  EXPECT_EQ(s.TrimmedRow(4).substr(0, 31), "       e.g.  \"Last Name.....:  ");
  EXPECT_EQ(s.TrimmedRow(5), "   or do you wish the information without the field labels?");
  EXPECT_EQ(s.Row(8).substr(0, 26), " Use field names with data");
  EXPECT_EQ(s.Row(8).substr(30, 30), " Use data without field names ");
  EXPECT_EQ(s.p().screen.At(8, 1).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(8, 31).attr, NormalAttr);

  // The scope question is written over the buttons, below the labels question.
  Session t(AllMarked() + "A");
  EXPECT_FALSE(RunScreen([&] { FieldSelection(t.p()); }));
  EXPECT_EQ(t.TrimmedRow(3), "   Do you wish the information printed with the field labels,");
  EXPECT_EQ(t.TrimmedRow(8), "   You can have this information created for all persons in the");
  EXPECT_EQ(t.p().screen.At(8, 1).attr, NormalAttr);
  EXPECT_EQ(t.TrimmedRow(9), "   mailing list database (from all previous regattas as well, or");
  EXPECT_EQ(t.TrimmedRow(10),
            "   You can have this information created ONLY for persons registered");
  EXPECT_EQ(t.TrimmedRow(11), "   for this event.  Which do you wish?");
  // The second button starts 30 columns after the first, over the first one's last characters.
  EXPECT_EQ(t.Row(14).substr(0, 35), "      All persons in Skipper file l");
  EXPECT_EQ(t.Row(14).substr(35, 40), " Persons registered for THIS event only ");
  EXPECT_EQ(t.p().screen.At(14, 6).attr, HighlightAttr);
  EXPECT_EQ(t.p().screen.At(14, 36).attr, NormalAttr);
  EXPECT_EQ(t.p().screen.CursorCol(), 6);
  EXPECT_EQ(t.p().screen.CursorRow(), 14);
}

struct ChoiceCase {
  const char* keys;
  bool first;
};

// The keys of both questions: "A" takes the first choice and "S" the second wherever the
// highlight is, Enter the highlighted one; the arrows and their letters switch; "Y" and "N"
// mean nothing here.
class FieldListingChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FieldListingChoice, LabelsQuestion) {
  const ChoiceCase& c = GetParam();
  Session s(MarkKeys({{1, "x"}}) + c.keys + "A" + kToScreen);
  WriteSkipperRecords(s, {Whitaker()});
  EXPECT_FALSE(RunScreen([&] { FieldSelection(s.p()); }));  // stops at the record's prompt
  EXPECT_EQ(s.TrimmedRow(4),
            c.first ? "          NAME: Last.........: Whitaker" : "          Whitaker");
}

TEST_P(FieldListingChoice, ScopeQuestion) {
  const ChoiceCase& c = GetParam();
  Session s(MarkKeys({{1, "x"}}) + "A" + c.keys + kToScreen);
  WriteSkipperRecords(s, {Whitaker()});
  MakeEventRegatta(s);
  EXPECT_FALSE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_EQ(s.TrimmedRow(1), c.first ? "       Skipper File Information"
                                     : "  Skipper File Information.  Class: PHRF");
}

INSTANTIATE_TEST_SUITE_P(
    FieldListingCases, FieldListingChoice,
    testing::Values(ChoiceCase{"A", true}, ChoiceCase{"a", true}, ChoiceCase{"S", false},
                    ChoiceCase{"s", false}, ChoiceCase{"{Enter}", true},
                    ChoiceCase{"{Right}{Enter}", false}, ChoiceCase{"{Down}{Up}{Enter}", true},
                    ChoiceCase{"M{Enter}", false}, ChoiceCase{"{Left}A", true},
                    ChoiceCase{"yn{Enter}", true}, ChoiceCase{"{Right}xN{Enter}", false}));

// --- Golden listings -----------------------------------------------------------------------------

// All skippers with labels, every field marked. Checked line by line: the heading twice and
// nothing else before the first record (the file gets no empty lines and no indent); all 16
// labels in selection order, each followed directly by its value; Whitaker's second street line
// under 21 + 10 spaces; "Portsmouth numbers.: 90.5/92//88/87", the five numbers joined by "/"
// with the empty medium one kept as "//"; the Okafor records print every label, an empty value
// leaving the label alone with its trailing blank, and their Portsmouth field is the multihull
// number 91.1 alone; one empty line after each record; CR LF throughout, no form feed.
TEST(FieldListingGolden, AllSkippersWithLabels) {
  Session s(AllMarked() + "AA" + ToFile("labels.asc") + "aaa" + "a");
  WriteSkipperRecords(s, ThreeSkippers());
  EXPECT_TRUE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_TRUE(s.terminal().Empty());
  ExpectGolden("field_listing_labels.asc", ReadText(s, "labels.asc"));
}

// All skippers without labels; fields 1, 2, 5, 6, 12 and 16 marked with "x", "X", "7", "-",
// "q" and a space (any character marks). Checked line by line: the heading twice; per record
// only the marked fields in field order, values without labels or indent; Whitaker's address
// on two lines, the second starting with exactly ten spaces; the Okafor records have no yacht
// name, so field 12 prints nothing for them; Portsmouth as 90.5/92//88/87 and 91.1; one empty
// line after each record.
TEST(FieldListingGolden, AllSkippersWithoutLabels) {
  Session s(MarkKeys({{1, "x"}, {2, "X"}, {5, "7"}, {6, "-"}, {12, "q"}, {16, "{Space}"}}) + "SA" +
            ToFile("plain.asc") + "aaa" + "a");
  WriteSkipperRecords(s, ThreeSkippers());
  EXPECT_TRUE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_TRUE(s.terminal().Empty());
  ExpectGolden("field_listing_plain.asc", ReadText(s, "plain.asc"));
}

// This event's registrants with labels, fields 1, 4 and 13 marked. Checked line by line: one
// block per class in use (PHRF "H", TCF "C", LASERS "F"), each two empty lines, the heading
// "  Skipper File Information.  Class: " with the designation, and an empty line; class PHRF
// lists Whitaker and nothing for NOBODY, who has no skipper record; class TCF lists both
// records whose racing name is OKAFOR, BE, in file order (sail 101, then 102); LASERS has no
// entries and only its heading; one empty line after each record; no form feed in the file.
TEST(FieldListingGolden, RegistrantsOfThisEvent) {
  Session s(MarkKeys({{1, "x"}, {4, "x"}, {13, "x"}}) + "AS" + ToFile("event.asc") + "aaa");
  WriteSkipperRecords(s, ThreeSkippers());
  MakeEventRegatta(s);
  EXPECT_TRUE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_TRUE(s.terminal().Empty()) << "one key per listed record, no final prompt";
  ExpectGolden("field_listing_event.asc", ReadText(s, "event.asc"));
  EXPECT_TRUE(s.model().LoadAllClasses);
  EXPECT_EQ(s.model().SelectedClass, 3);  // the entries of the last class processed
  EXPECT_EQ(s.p().report.AsciiFile, nullptr);
}

// --- Printer and screen
// ---------------------------------------------------------------------------

struct PrinterCase {
  const char* name;
  const char* scope;  // the scope question's key
  const char* keys;   // after the output menu
  std::string printed;
};
void PrintTo(const PrinterCase& c, std::ostream* out) {
  *out << c.name;
}

class FieldListingPrinter : public testing::TestWithParam<PrinterCase> {};

// The printer gets each text after ten spaces (the second address line as it stands in the
// text), its own heading lines and, per class of the registrants listing, four empty lines
// before the heading and a form feed after the class; one job for the whole listing.
TEST_P(FieldListingPrinter, GetsTheIndentedListingInOneJob) {
  const PrinterCase& c = GetParam();
  Session s(MarkKeys({{1, "x"}, {5, "x"}}) + "A" + c.scope + kToPrinter + c.keys);
  WriteSkipperRecords(s, {Whitaker()});
  test::MakeRegatta(
      s, test::RegattaTable{.classes = {{1, "PHRF", "H"}}, .entries = {{"WHITAKER, JA", 1}}});
  EXPECT_TRUE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(s.printer().text, c.printed);
  EXPECT_EQ(s.printer().jobs, 1);
}

const char* const kPrintedRecord =
    "          NAME: Last.........: Whitaker\r\n"
    "          Street Address.....: 12 Harbour Road\r\n"
    "                               Apt 4\r\n"
    "\r\n";

INSTANTIATE_TEST_SUITE_P(
    FieldListingCases, FieldListingPrinter,
    testing::Values(PrinterCase{"AllSkippers", "A", "aa",
                                std::string("\r\n       Skipper File Information\r\n\r\n") +
                                    kPrintedRecord},
                    PrinterCase{"Registrants", "S", "a",
                                std::string("\r\n\r\n\r\n\r\n  Skipper File Information.  Class: "
                                            "PHRF\r\n\r\n") +
                                    kPrintedRecord + "\f\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldListingScreen, AllSkippersPauseAfterEachRecordThenAtTheEnd) {
  Session s(MarkKeys({{1, "x"}, {5, "x"}}) + "AA" + kToScreen);
  WriteSkipperRecords(s, {Whitaker(), Okafor("Ben", "101")});
  EXPECT_FALSE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_EQ(s.TrimmedRow(1), "       Skipper File Information");
  EXPECT_EQ(s.TrimmedRow(3), "");
  EXPECT_EQ(s.TrimmedRow(4), "          NAME: Last.........: Whitaker");
  EXPECT_EQ(s.TrimmedRow(5), "          Street Address.....: 12 Harbour Road");
  EXPECT_EQ(s.TrimmedRow(6), "                               Apt 4");
  EXPECT_EQ(s.Row(24).substr(34), "Press any key to continue (ESC to terminate): ");

  EXPECT_EQ(s.p().screen.At(24, 35).attr, NormalAttr);

  Session t(MarkKeys({{1, "x"}, {5, "x"}}) + "AA" + kToScreen + "aa");
  WriteSkipperRecords(t, {Whitaker(), Okafor("Ben", "101")});
  EXPECT_FALSE(RunScreen([&] { FieldSelection(t.p()); }));  // waits at the final prompt
  // Two empty lines after the first record, one before the second; the prompt was blanked.
  EXPECT_EQ(t.TrimmedRow(7), "");
  EXPECT_EQ(t.TrimmedRow(8), "");
  EXPECT_EQ(t.TrimmedRow(9), "");
  EXPECT_EQ(t.TrimmedRow(10), "          NAME: Last.........: Okafor");
  EXPECT_EQ(t.TrimmedRow(11), "          Street Address.....: 7 Mill Lane");
  EXPECT_EQ(t.Row(24), std::string(44, ' ') + "press any key to continue: " + std::string(9, ' '));
}

TEST(FieldListingScreen, RegistrantsPauseAfterEachRecordAndBlankThePrompt) {
  Session s(MarkKeys({{1, "x"}}) + "AS" + kToScreen);
  WriteSkipperRecords(s, ThreeSkippers());
  MakeEventRegatta(s);
  EXPECT_FALSE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_EQ(s.TrimmedRow(1), "  Skipper File Information.  Class: PHRF");
  EXPECT_EQ(s.TrimmedRow(3), "          NAME: Last.........: Whitaker");
  EXPECT_EQ(s.Row(24).substr(44, 27), "press any key to continue: ");

  Session t(MarkKeys({{1, "x"}}) + "AS" + kToScreen + "a");
  WriteSkipperRecords(t, ThreeSkippers());
  MakeEventRegatta(t);
  EXPECT_FALSE(RunScreen([&] { FieldSelection(t.p()); }));
  EXPECT_EQ(t.TrimmedRow(1), "  Skipper File Information.  Class: TCF");
  EXPECT_EQ(t.TrimmedRow(3), "          NAME: Last.........: Okafor");
  EXPECT_EQ(t.TrimmedRow(4), "");
  EXPECT_EQ(t.Row(24).substr(44, 27), "press any key to continue: ");
}

// --- Ways out ------------------------------------------------------------------------------------

// Esc at a record's prompt ends the listing there: no final prompt, the printer job is ended
// and the ASCII file is closed with what was listed so far.
TEST(FieldListingEsc, EndsAtOnceAndClosesTheFile) {
  Session s(MarkKeys({{1, "x"}}) + "SA" + ToFileAndPrinter("esc.asc") + "{Esc}");
  WriteSkipperRecords(s, ThreeSkippers());
  EXPECT_TRUE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_FALSE(OnScreen(s.p().screen, "press any key to continue: "));
  EXPECT_EQ(s.p().report.AsciiFile, nullptr);
  EXPECT_FALSE(s.p().report.AsciiFileOn);
  EXPECT_EQ(s.printer().jobs, 1);
  EXPECT_EQ(ReadText(s, "esc.asc"),
            "       Skipper File Information\r\n"
            "       Skipper File Information\r\n"
            "Whitaker\r\n"
            "\r\n");
  EXPECT_EQ(s.printer().text,
            "\r\n       Skipper File Information\r\n\r\n"
            "          Whitaker\r\n"
            "\r\n");
}

TEST(FieldListingQuit, QuitInTheOutputMenuListsNothing) {
  Session s(MarkKeys({{1, "x"}}) + "AA" + "X{Enter}");
  WriteSkipperRecords(s, ThreeSkippers());
  EXPECT_TRUE(RunScreen([&] { FieldSelection(s.p()); }));
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(s.printer().text, "");
  EXPECT_FALSE(OnScreen(s.p().screen, "Skipper File Information"));
}

// --- A printout that fails -----------------------------------------------------------------------

// Answers the readiness test, then takes `accepted` writes and refuses the rest; its jobs fail.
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
  bool registrants;
  int accepted;       // printer writes that succeed
  bool file_is_full;  // the ASCII file "full.asc" is on a full disk
  std::string keys;   // from the scope answer up to the failure's message
  const char* message;
};
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

// A program on its own directory with the failing printer, three skippers and the event.
struct FailingRun {
  FailingRun(const FailureCase& c, const std::string& keys)
      : terminal(keys), printer(c.accepted), p(terminal, printer, dir.path()) {
    Bytes bytes(3 * SkipperRecord::Size);
    const auto skippers = ThreeSkippers();
    for (size_t k = 0; k < skippers.size(); ++k)
      SkipperRecord::Encode(skippers[k], bytes.data() + k * SkipperRecord::Size);
    std::ofstream(dir.path() / "skippers.prm", std::ios::binary)
        << std::string(bytes.begin(), bytes.end());
    test::MakeRegatta(p, test::RegattaTable{.classes = {{1, "PHRF", "H"}, {2, "TCF", "C"}},
                                            .entries = {{"WHITAKER, JA", 1}, {"OKAFOR, BE", 2}}});
    if (c.file_is_full) std::filesystem::create_symlink("/dev/full", dir.path() / "full.asc");
  }
  test::TempDir dir;
  ScriptTerminal terminal;
  FailingPrinter printer;
  Program p;
};

class FieldListingFailure : public testing::TestWithParam<FailureCase> {};

// A printer or disk that fails ends the listing with a message, never with the final prompt;
// the printer job is ended, the ASCII file closed, and the registrants listing leaves every
// class to be loaded again.
TEST_P(FieldListingFailure, EndsWithAMessage) {
  const FailureCase& c = GetParam();
  if (c.file_is_full && ::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  const std::string keys = AllMarked() + "A" + c.keys;

  FailingRun told(c, keys);
  EXPECT_FALSE(RunScreen([&] { FieldSelection(told.p); }));  // the message waits for its key
  EXPECT_TRUE(OnScreen(told.p.screen, c.message));

  FailingRun run(c, keys + "a");
  EXPECT_TRUE(RunScreen([&] { FieldSelection(run.p); }));
  EXPECT_TRUE(run.terminal.Empty()) << "no prompt after the message";
  EXPECT_EQ(run.p.report.AsciiFile, nullptr);
  EXPECT_FALSE(run.p.report.AsciiFileOn);
  EXPECT_EQ(run.printer.jobs, c.file_is_full ? 0 : 1);
  EXPECT_TRUE(run.p.model.LoadAllClasses);
}

INSTANTIATE_TEST_SUITE_P(
    FieldListingCases, FieldListingFailure,
    testing::Values(FailureCase{"PrinterFailsAtTheHeading", false, 0, false, "A{Down}{Enter}",
                                "The printer stopped accepting output"},
                    // The heading and four lines of the first record go out.
                    FailureCase{"PrinterFailsHalfWay", false, 5, false, "A{Down}{Enter}",
                                "The printer stopped accepting output"},
                    // Every line went out, but the job as a whole did not: after the last record's
                    // prompt and the final one, the message.
                    FailureCase{"PrinterJobFails", false, 1000, false, "A{Down}{Enter}aaaa",
                                "The printer did not take the whole printout."},
                    FailureCase{"FileOnAFullDisk", false, 0, true,
                                "A{Down}{Down}{Enter}full.asc{Enter}",
                                "could not be written (is the disk full?)"},
                    // The first class's heading and Whitaker's record, then the second class fails.
                    FailureCase{"RegistrantsPrinterFailsInTheSecondClass", true, 19, false,
                                "S{Down}{Enter}a", "The printer stopped accepting output"},
                    FailureCase{"RegistrantsFileOnAFullDisk", true, 0, true,
                                "S{Down}{Down}{Enter}full.asc{Enter}",
                                "could not be written (is the disk full?)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
