// The registration printouts and worksheets: each printout of the fixture club written to an
// ASCII file and compared byte for byte with its golden copy under tests/golden/ (a run that
// differs leaves NAME.actual in the working directory), the printer's page breaks, the screen's
// pauses and prompts, the menu, and printouts whose printer or file fails.
#include "skippers/print_forms.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.hpp"
#include "screen/menus.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/report_sink.hpp"
#include "skippers/skipper_file.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// --- The fixture club, from the table the end-to-end test gives the sample-club maker ----------

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '|');) out.push_back(Trim(field));
  return out;
}

struct Club {
  test::RegattaTable regatta;
  Bytes skippers;
};

// The regatta, class, entry and skipper lines of a sample-club table, read field for field as
// the sample-club maker reads them.
Club ReadClubTable(const std::string& name) {
  std::ifstream in(std::filesystem::path(KELMORIX_GOLDEN_DIR) / name);
  EXPECT_TRUE(in) << name;
  Club club;
  for (std::string line; std::getline(in, line);) {
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    std::vector<std::string> f = Fields(line);
    f.resize(30);
    if (f[0] == "regatta") {
      club.regatta.name = f[1].substr(0, 8);
      club.regatta.title = f[2];
      club.regatta.date = f[3];
    } else if (f[0] == "class") {
      club.regatta.classes.push_back({ReadWholeNumber(f[1]), f[2], f[3]});
    } else if (f[0] == "entry") {
      club.regatta.entries.push_back({.racer = f[1],
                                      .cls = ReadWholeNumber(f[2]),
                                      .sail = f[3],
                                      .handicap = f[5],
                                      .last = f[6],
                                      .first = f[7],
                                      .yacht = f[8],
                                      .crew = f[9],
                                      .yacht_type = f[4]});
    } else if (f[0] == "skipper") {
      Skipper s;
      s.LastName = f[1];
      s.FirstName = f[2];
      s.RacerName = f[3];
      s.CrewName = f[4];
      s.StreetLine1 = f[5];
      s.StreetLine2 = f[6];
      s.City = f[7];
      s.State = f[8];
      s.ZipCode = f[9];
      s.HomePhone = f[10];
      s.BusinessPhone = f[11];
      s.YachtType = f[12];
      s.YachtName = f[13];
      s.SailNumber = f[14];
      s.PhrfNumber = f[15];
      s.TcfNumber = f[16];
      for (int k = 1; k <= 5; ++k) s.PortsmouthNumbers[k] = f[16 + static_cast<size_t>(k)];
      if (s.RacerName.Empty()) MakeRacingName(s);
      club.skippers.resize(club.skippers.size() + SkipperRecord::Size);
      SkipperRecord::Encode(s, club.skippers.data() + club.skippers.size() - SkipperRecord::Size);
    } else {
      ADD_FAILURE() << "a line the fixture does not know: " << line;
    }
  }
  return club;
}

void MakeClub(Session& s, const Club& club) {
  test::MakeRegatta(s, club.regatta);
  s.WriteFile("skippers.prm", club.skippers);
}

std::string ReadText(const Session& s, const std::string& name) {
  const Bytes bytes = s.ReadFile(name);
  return std::string(bytes.begin(), bytes.end());
}

std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::filesystem::path(KELMORIX_GOLDEN_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first line (CR LF ended) where two outputs part, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  size_t line = 1, start = 0;
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    if (expected[i] != actual[i]) break;
    if (expected[i] == '\n') ++line, start = i + 1;
  }
  auto line_at = [&](const std::string& text) {
    const size_t end = text.find('\n', start);
    return "\"" + text.substr(start, end == std::string::npos ? end : end - start + 1) + "\"";
  };
  std::ostringstream out;
  out << "line " << line << ": expected " << line_at(expected) << ", got " << line_at(actual)
      << " (" << expected.size() << " bytes expected, " << actual.size() << " written)";
  return out.str();
}

// Output menu item 3 and the file's name.
std::string ToFile(const std::string& name) {
  return "{Down}{Down}{Enter}" + name + "{Enter}";
}

// Runs the print menu on the fixture club with `keys`, which must all be used, and compares the
// ASCII file it wrote with the golden file of the same name.
void ExpectGolden(const std::string& golden, const std::string& item_keys,
                  const std::string& after_output = "") {
  SCOPED_TRACE(golden);
  Session s(item_keys + ToFile(golden) + after_output);
  MakeClub(s, ReadClubTable("class_registration_list.txt"));
  PrintFormsMenu(s.p());
  EXPECT_TRUE(s.terminal().Empty()) << s.terminal().Remaining() << " keys left";
  EXPECT_EQ(s.p().report.AsciiFile, nullptr);
  const std::string actual = ReadText(s, golden);
  const std::string expected = ReadGolden(golden);
  if (actual != expected) {
    std::ofstream(golden + ".actual", std::ios::binary) << actual;
    ADD_FAILURE() << FirstDifference(expected, actual) << "; written to "
                  << (std::filesystem::current_path() / (golden + ".actual")).string();
  }
}

// Checked by hand, line by line: the title line is 13 spaces, the title, 11 spaces, the date;
// one section per class with a letter and entries (1, 2, 3 and 6; class 4 has no letter, class
// 5 no entries), each class line "      Class: 6: PHRF Non-Spin" with the class number in
// decimal; entry lines 11 + 10 + 2 + 17 + 1 + 19 + 2 + 16 columns: "CAN 18001X" cut to 9,
// NORTHERN LIGHTS (15 of 15) without a following space, shorter texts padded to width + 1; each
// section ends with a form feed and two line ends.
TEST(PrintFormsGolden, StarterWorksheet) {
  ExpectGolden("starter_worksheet.asc", "{Enter}");
}

// Checked by hand: YES to the sort question orders every entry (class 4's too) by sail number as
// text ("18002" first, "999" before "CAN 18001X" and "USA 1234"); the twelve heading lines; with
// double spacing an empty line before each entry line, which is 2 + 16 + 1 + 10 + 1 + 17 + 1 +
// 17 + 1 columns and the racing name unpadded (NORTHERN LIGHTS loses its last letter to the 80
// columns of a line); no page breaks in a file alone and no form feed at its end.
TEST(PrintFormsGolden, FinishWorksheet) {
  ExpectGolden("finish_worksheet.asc", "{Down}{Enter}y", "d");
}

// The file the end-to-end test compares too, of the same table. Checked by hand: a section per
// class with a letter and entries (1, 2, 3, 6); the class line is 19 spaces, the designation,
// "  CLASS  REGISTRATION  LIST "; per entry two lines of eight spaces and the fields (sail to 15
// + 1, yacht name 15 without a following space, type 15 + 1, handicap cut to 10: "one-design"
// for the "T" class, "100.6/103." for the Portsmouth numbers), then the racing name and
// "last, first" cut to 30 ("Hollingsworthy, Maximilian-Kar"); then an empty line; a form feed and
// two line ends after each section.
TEST(PrintFormsGolden, ClassRegistrationList) {
  ExpectGolden("class_registration_list.asc", "{Down}{Down}{Enter}");
}

// Checked by hand: the six heading lines for every class with a letter, class 5 too (without
// entries); per entry the racing name padded to 16 with "last, first" behind it, all cut or
// padded to 37 (NORTHERN LIGHTS' cut to "NORTHERN LIGHTSHollingsworthy, Maximi"), the yacht
// name to 16; the sail to 10 + 1 ("CAN 18001X" unchanged and so without a space), five spaces
// and the type to 26 + 1, the crew unpadded; no empty line in the file between entries (it is
// the screen's) and no form feed anywhere.
TEST(PrintFormsGolden, RegistrantList) {
  ExpectGolden("registrants.asc", "{Down}{Down}{Down}{Enter}");
}

// Checked by hand: every skipper record in file order (Baker's racing name made from his names,
// "BAKER, TO"); the number after two spaces; racing name, names and yacht name run through 15
// spaces and cut to 10, 25 and 15 ("NORTHERN L", "Hollingsworthy, Maximilia"); line 2 after ten
// spaces the sail cut to 10, five spaces, the type to 15, twelve spaces, the crew to 25; an
// empty line after each person and nothing after the last.
TEST(PrintFormsGolden, MailingList) {
  ExpectGolden("mailing_list.asc", "{Down}{Down}{Down}{Down}{Enter}");
}

// --- Text rules --------------------------------------------------------------------------------

TEST(PrintFormsText, PadToAndFitTo) {
  struct Case {
    const char* text;
    int width;
    const char* pad;
    const char* fit;
  } cases[] = {
      {"SEA WOLF", 15, "SEA WOLF        ", "SEA WOLF       "},
      {"NORTHERN LIGHTS", 15, "NORTHERN LIGHTS", "NORTHERN LIGHTS"},  // exactly: no space
      {"CAN 18001X", 9, "CAN 18001", "CAN 18001"},
      {"one-design by time", 10, "one-design", "one-design"},
      {"", 3, "    ", "   "},
      {"AB", 20, "AB                   ", "AB               "},  // fit stays short of 20
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PadTo(c.text, c.width), c.pad) << c.text << " " << c.width;
    EXPECT_EQ(FitTo(c.text, c.width), c.fit) << c.text << " " << c.width;
  }
}

// --- Page breaks and pauses ----------------------------------------------------------------------

// "R001" for 1: racers and skippers whose number the printouts show.
std::string Racer(int i) {
  const std::string digits = std::to_string(i);
  return "R" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// A regatta of `n` entries in one PHRF class, racers R001, R002, ... in that order.
void MakeFleet(Session& s, int n) {
  test::RegattaTable regatta{.title = "Fleet", .date = "May 1", .classes = {{1, "PHRF", "H"}}};
  for (int i = 1; i <= n; ++i) {
    const std::string name = Racer(i);
    regatta.entries.push_back({.racer = name, .cls = 1, .sail = name, .handicap = "150"});
  }
  test::MakeRegatta(s, regatta);
}

// n skippers whose racing names are R001, R002, ...
void MakeSkippers(Session& s, int n) {
  Bytes bytes(static_cast<size_t>(n) * SkipperRecord::Size);
  for (int i = 1; i <= n; ++i) {
    Skipper k;
    const std::string name = Racer(i);
    k.LastName = "Person";
    k.FirstName = name;
    k.RacerName = name;
    SkipperRecord::Encode(k, bytes.data() + static_cast<size_t>(i - 1) * SkipperRecord::Size);
  }
  s.WriteFile("skippers.prm", bytes);
}

// For each form feed, the number of the last racer R### written before it.
std::vector<int> BreaksAfter(const std::string& text) {
  std::vector<int> breaks;
  int last = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\f') breaks.push_back(last);
    if (text[i] == 'R' && i + 3 < text.size() && isdigit(text[i + 1]) && isdigit(text[i + 2]) &&
        isdigit(text[i + 3]))
      last = std::stoi(text.substr(i + 1, 3));
  }
  return breaks;
}

struct BreakCase {
  const char* name;
  const char* item;                // the menu keys of the item (and the sort question's answer)
  const char* after;               // keys after the output menu (the spacing question)
  int entries;                     // racers, or skippers for the mailing list
  std::vector<int> printer, file;  // form feeds after these racers
};
void PrintTo(const BreakCase& c, std::ostream* out) {
  *out << c.name;
}

class PrintFormsPageBreaks : public testing::TestWithParam<BreakCase> {};

// To the printer and a file at once (output item 4): the printer gets its page breaks; the file
// gets a page break's form feed only where the printout writes one to every destination.
TEST_P(PrintFormsPageBreaks, FallAfterTheListedEntries) {
  const BreakCase& c = GetParam();
  Session s(std::string(c.item) + "{Down}{Down}{Down}{Enter}both.asc{Enter}" + c.after);
  MakeFleet(s, c.entries);
  MakeSkippers(s, c.entries);
  PrintFormsMenu(s.p());
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(BreaksAfter(s.printer().text), c.printer);
  EXPECT_EQ(BreaksAfter(ReadText(s, "both.asc")), c.file);
  EXPECT_EQ(s.printer().jobs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    PrintForms, PrintFormsPageBreaks,
    testing::Values(
        BreakCase{"Starter", "{Enter}", "", 101, {50, 100, 101}, {50, 100, 101}},
        BreakCase{
            "ClassRegistration", "{Down}{Down}{Enter}", "", 101, {50, 100, 101}, {50, 100, 101}},
        BreakCase{
            "FinishDouble", "{Down}{Enter}n", "d", 101, {22, 48, 74, 100, 101}, {22, 48, 74, 100}},
        BreakCase{"FinishSingle", "{Down}{Enter}n", "s", 101, {44, 90, 101}, {44, 90}},
        BreakCase{"FinishDoubleThirty", "{Down}{Enter}n", "x", 30, {22, 30}, {22}},
        BreakCase{"FinishSingleThirty", "{Down}{Enter}n", "S", 30, {30}, {}},
        BreakCase{"Registrants", "{Down}{Down}{Down}{Enter}", "", 101, {50, 100}, {50, 100}},
        // A page a person on the printer; none after the last, none in the file.
        BreakCase{"MailingList", "{Down}{Down}{Down}{Down}{Enter}", "", 3, {1, 2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PauseCase {
  const char* name;
  const char* item;
  const char* after;
  int entries;
  int pauses;
};
void PrintTo(const PauseCase& c, std::ostream* out) {
  *out << c.name;
}

class PrintFormsScreenPauses : public testing::TestWithParam<PauseCase> {};

// On the screen only (output item 1) a worksheet pauses after every 20 entries and once more at
// the end: with one key fewer the printout is still waiting at the prompt.
TEST_P(PrintFormsScreenPauses, AfterEveryTwentyEntriesAndAtTheEnd) {
  const PauseCase& c = GetParam();
  const std::string keys = std::string(c.item) + "{Enter}" + c.after;
  Session s(keys + std::string(static_cast<size_t>(c.pauses), 'a'));
  MakeFleet(s, c.entries);
  PrintFormsMenu(s.p());
  EXPECT_TRUE(s.terminal().Empty());

  Session t(keys + std::string(static_cast<size_t>(c.pauses - 1), 'a'));
  MakeFleet(t, c.entries);
  EXPECT_THROW(PrintFormsMenu(t.p()), ScriptEnded);
  EXPECT_EQ(t.TrimmedRow(25), "Press Any Key to Continue:");
}

INSTANTIATE_TEST_SUITE_P(PrintForms, PrintFormsScreenPauses,
                         testing::Values(PauseCase{"Starter25", "{Enter}", "", 25, 2},
                                         PauseCase{"Starter40", "{Enter}", "", 40, 3},
                                         PauseCase{"ClassRegistration20", "{Down}{Down}{Enter}", "",
                                                   20, 2},
                                         PauseCase{"Finish45", "{Down}{Enter}n", "d", 45, 3},
                                         PauseCase{"Finish5", "{Down}{Enter}n", "s", 5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The scrolling lists -------------------------------------------------------------------------

bool OnScreen(const Session& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.Row(row).find(text) != std::string::npos) return true;
  return false;
}

TEST(RegistrantList, ScrollsUnderItsHeadingAndAsksBetweenNames) {
  // Screen only; the keys run out at the sixth name's prompt.
  Session s("{Down}{Down}{Down}{Enter}{Enter}aaaaa");
  MakeFleet(s, 6);
  EXPECT_THROW(PrintFormsMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(1), "     Fleet           May 1");
  EXPECT_EQ(s.TrimmedRow(2), "      Class Registration List for:    PHRF");
  EXPECT_EQ(s.TrimmedRow(6),
            "     ----------------------------------------------------------------");
  EXPECT_EQ(s.TrimmedRow(22),
            "     ----------------------------------------------------------------");
  EXPECT_EQ(s.TrimmedRow(23), "              Press Any Key to Continue with the next name.");
  EXPECT_EQ(s.TrimmedRow(24), "              Press ESC to abort this procedure:");
  // Six names of three rows have scrolled the window (rows 7 to 21) by four rows.
  EXPECT_EQ(s.Row(7).substr(0, 14), "          R002");
  EXPECT_EQ(s.Row(19).substr(0, 14), "          R006");
  EXPECT_EQ(s.Row(20).substr(0, 14), "          R006");
  EXPECT_EQ(s.TrimmedRow(21), "");
  EXPECT_FALSE(OnScreen(s, "R001"));
}

TEST(RegistrantList, EscAfterTheFirstEntryEndsThePrintout) {
  // Two classes of two; a second name or class would wait for another key.
  Session s("{Down}{Down}{Down}{Enter}{Enter}{Esc}");
  test::MakeRegatta(s, {.classes = {{1, "One", "H"}, {2, "Two", "H"}},
                        .entries = {{"A1", 1}, {"A2", 1}, {"B1", 2}, {"B2", 2}}});
  PrintFormsMenu(s.p());
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_TRUE(s.p().model.LoadAllClasses);
}

TEST(MailingList, EscEndsItAndTheLastPersonHasNoPrompt) {
  Session s("{Down}{Down}{Down}{Down}{Enter}{Enter}{Esc}");
  MakeSkippers(s, 3);
  PrintFormsMenu(s.p());
  EXPECT_TRUE(s.terminal().Empty());

  Session t("{Down}{Down}{Down}{Down}{Enter}{Enter}aa");  // two prompts for three persons
  MakeSkippers(t, 3);
  PrintFormsMenu(t.p());
  EXPECT_TRUE(t.terminal().Empty());
}

TEST(MailingList, NumbersKeepTheirColumn) {
  Session s("{Down}{Down}{Down}{Down}{Enter}" + ToFile("mail.asc"));
  MakeSkippers(s, 100);
  PrintFormsMenu(s.p());
  const std::string text = ReadText(s, "mail.asc");
  for (const char* line : {"\r\n       1. R001 ", "\r\n       9. R009 ", "\r\n      10. R010 ",
                           "\r\n      99. R099 ", "\r\n     100. R100 "})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// --- The menu ------------------------------------------------------------------------------------

TEST(PrintFormsMenu, ShowsItsItemsWithTheBarOnTheFirst) {
  Session s;
  EXPECT_THROW(PrintFormsMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(2), "  PRINT REGISTRATION AND REPORT FORMS");
  EXPECT_EQ(s.TrimmedRow(5), "  in the adminstration of a race or a regatta.");
  EXPECT_EQ(s.TrimmedRow(7), "         RACE COMMITTEE WORKSHEETS");
  EXPECT_EQ(s.TrimmedRow(8), "              1. Race Committee STARTER Worksheet (by class).");
  EXPECT_EQ(s.TrimmedRow(9), "              2. Race Committee FINISH Worksheet (as sorted).");
  EXPECT_EQ(s.TrimmedRow(10), "         REGISTRATION PRINTOUTS");
  EXPECT_EQ(s.TrimmedRow(11), "              3. Regatta Registration List (by class).");
  EXPECT_EQ(s.TrimmedRow(12), "              4. List of registrants for this event.");
  EXPECT_EQ(s.TrimmedRow(13), "              5. List of all persons in mail list database.");
  EXPECT_EQ(s.TrimmedRow(14), "              6. View or Print Registration Fields.");
  EXPECT_EQ(s.TrimmedRow(15), "         SORT DATA");
  EXPECT_EQ(s.TrimmedRow(16), "              7. SORT Information by name, sail or phrf number.");
  EXPECT_EQ(s.TrimmedRow(18), "              8. QUIT.");
  EXPECT_EQ(s.TrimmedRow(22), "  Press Enter to process:");
  EXPECT_EQ(s.p().screen.At(8, 15).attr, HighlightAttr);
  EXPECT_EQ(s.p().screen.At(9, 15).attr, NormalAttr);

  Session t("#");
  EXPECT_THROW(PrintFormsMenu(t.p()), ScriptEnded);
  EXPECT_EQ(t.Row(23).substr(0, 51), VersionLine);
  EXPECT_EQ(t.TrimmedRow(24), "     Press any key to continue:");
}

TEST(PrintFormsMenu, LeavesWithoutCancelAndWithEveryClassToLoad) {
  struct Case {
    const char* what;
    const char* keys;
  } cases[] = {
      {"quit", "{Up}{Enter}"},
      {"X moves to quit", "X{Enter}"},
      {"hash", "#a"},
      {"output menu quit", "{Enter}X{Enter}"},
      {"sort menu quit", "{Up}{Up}{Enter}X{Enter}"},
      // Items 2 and 4 load every class, then one class at a time: the next screen must not
      // load one class only.
      {"finish worksheet", "{Down}{Enter}n{Enter}sa"},
      {"registrants", "{Down}{Down}{Down}{Enter}{Enter}aa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s(c.keys);
    test::MakeRegatta(s, {.classes = {{1, "One", "H"}, {2, "Two", "H"}},
                          .entries = {{"A1", 1}, {"B1", 2}},
                          .selected_class = 2});
    PrintFormsMenu(s.p());
    EXPECT_TRUE(s.terminal().Empty());
    EXPECT_FALSE(s.p().menus.CancelFlag);
    EXPECT_TRUE(s.p().model.LoadAllClasses);
    EXPECT_EQ(s.printer().text, "");
  }
}

TEST(PrintFormsMenu, SortItemOpensTheSortMenu) {
  Session s("{Up}{Up}{Enter}");
  EXPECT_THROW(PrintFormsMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(3), "           HOW DO YOU WANT THE INFORMATION TO BE SORTED?");
}

TEST(FinishWorksheet, ListsTheEntriesFileInItsOrderOrSortedBySailNumber) {
  struct Case {
    const char* answer;
    const char* order;  // racers as listed
  } cases[] = {{"n", "R001 R002 R003"}, {"y", "R003 R002 R001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Session s(std::string("{Down}{Enter}") + c.answer + ToFile("f.asc") + "d");
    test::MakeRegatta(s, {.classes = {{1, "PHRF", "H"}},
                          .entries = {{"R001", 1, "30"}, {"R002", 1, "20"}, {"R003", 1, "1"}}});
    PrintFormsMenu(s.p());
    const std::string text = ReadText(s, "f.asc");
    std::string order;
    for (size_t at = text.find(" R00"); at != std::string::npos; at = text.find(" R00", at + 1))
      order += (order.empty() ? "" : " ") + text.substr(at + 1, 4);
    EXPECT_EQ(order, c.order);
  }
}

// --- Failing outputs -----------------------------------------------------------------------------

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
  const char* item;   // the item's keys
  const char* after;  // keys after the output menu
  int accepted;       // printer writes that succeed
  bool file_is_full;  // output to an ASCII file on a full disk instead of the printer
  const char* message;
};
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

// The fixture club on its own directory with the failing printer; "Results.ASC", the default
// name, on a full disk when asked.
struct FailingRun {
  FailingRun(const FailureCase& c, const std::string& keys)
      : terminal(keys), printer(c.accepted), p(terminal, printer, dir.path()) {
    const Club club = ReadClubTable("class_registration_list.txt");
    test::MakeRegatta(p, club.regatta);
    std::ofstream(dir.path() / "skippers.prm", std::ios::binary)
        << std::string(club.skippers.begin(), club.skippers.end());
    if (c.file_is_full) std::filesystem::create_symlink("/dev/full", dir.path() / "Results.ASC");
  }
  test::TempDir dir;
  ScriptTerminal terminal;
  FailingPrinter printer;
  Program p;
};

std::string Keys(const FailureCase& c) {
  return std::string(c.item) + (c.file_is_full ? "{Down}{Down}{Enter}{Enter}" : "{Down}{Enter}") +
         c.after;
}

bool OnScreen(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (screen.Row(row).find(text) != std::string::npos) return true;
  return false;
}

class PrintFormsFailedPrintout : public testing::TestWithParam<FailureCase> {};

TEST_P(PrintFormsFailedPrintout, EndsWithAMessageAndTheJobEnded) {
  const FailureCase& c = GetParam();
  if (c.file_is_full && ::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";

  FailingRun told(c, Keys(c));
  EXPECT_THROW(PrintFormsMenu(told.p), ScriptEnded);  // the message waits for its key
  EXPECT_TRUE(OnScreen(told.p.screen, c.message));

  FailingRun run(c, Keys(c) + "a");
  PrintFormsMenu(run.p);
  EXPECT_TRUE(run.terminal.Empty());
  EXPECT_EQ(run.p.report.AsciiFile, nullptr);
  EXPECT_FALSE(run.p.report.AsciiFileOn);
  EXPECT_EQ(run.printer.jobs, c.file_is_full ? 0 : 1);
  EXPECT_TRUE(run.p.model.LoadAllClasses);
  // The message was shown on the whole screen, not in a list's window.
  EXPECT_EQ(run.p.screen.WindowTop(), 1);
  EXPECT_EQ(run.p.screen.WindowBottom(), 25);
}

INSTANTIATE_TEST_SUITE_P(
    PrintForms, PrintFormsFailedPrintout,
    testing::Values(FailureCase{"StarterPrinterFailsHalfWay", "{Enter}", "", 12, false,
                                "The printer stopped accepting output"},
                    FailureCase{"FinishPrinterFailsAtOnce", "{Down}{Enter}n", "s", 0, false,
                                "The printer stopped accepting output"},
                    FailureCase{"ClassListPrinterFailsHalfWay", "{Down}{Down}{Enter}", "", 20,
                                false, "The printer stopped accepting output"},
                    FailureCase{"RegistrantsPrinterFailsInTheList", "{Down}{Down}{Down}{Enter}", "",
                                8, false, "The printer stopped accepting output"},
                    FailureCase{"MailingListPrinterFailsAtAPageEject",
                                "{Down}{Down}{Down}{Down}{Enter}", "", 10, false,
                                "The printer stopped accepting output"},
                    // Every line went out, but the job as a whole did not.
                    FailureCase{"StarterJobFails", "{Enter}", "", 100000, false,
                                "The printer did not take the whole printout."},
                    FailureCase{"RegistrantsFileOnAFullDisk", "{Down}{Down}{Down}{Enter}", "", 0,
                                true, "could not be written (is the disk full?)"},
                    FailureCase{"MailingListFileOnAFullDisk", "{Down}{Down}{Down}{Down}{Enter}", "",
                                0, true, "could not be written (is the disk full?)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
