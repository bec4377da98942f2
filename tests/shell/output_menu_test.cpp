/*
 * Plays scripted keys into the output menu, its ASCII file dialog and its printout options, then
 * checks the return value, the report settings, the files and the screen. A script that runs out
 * while the program waits for a key raises ScriptEnded, so tests that inspect a half-finished
 * dialog expect that exception. Tests that let a dialog finish mostly check that the terminal is
 * empty afterwards, which shows that no key was left unread. Keys are queued before the call, so
 * files and printer state can still be set up after the Session is built.
 */
#include "shell/output_menu.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Searches rows 1 to 25 one at a time, so a text that wraps onto a second row is not found.
bool OnScreen(const Session& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.Row(row).find(text) != std::string::npos) return true;
  return false;
}

// Gives the bytes without a terminator, the form in which ReadFile results are compared.
Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// --- The output menu ---------------------------------------------------------------------------

struct DestinationCase {
  // The cases fill these fields by position, so their order matters. A case that gives just a name
  // and keys expects success with both printer and file off.
  const char* name;
  const char* keys;
  bool printer_on_before = false;  // as an earlier printout left it
  bool file_on_before = false;
  bool printer_ready = true;
  // Also fixes the expected CancelFlag, which must be the opposite of the return value.
  bool result = true;
  bool printer_on = false;
  bool file_on = false;
  bool file_open = false;  // Results.ASC was created and is open
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Failures then show the case name instead of raw bytes.
void PrintTo(const DestinationCase& c, std::ostream* out) {
  *out << c.name;
}

class OutputMenuItems : public testing::TestWithParam<DestinationCase> {};

// Runs one whole script through the menu. The start state is set first because several cases check
// that an earlier destination is switched off or kept.
TEST_P(OutputMenuItems, SetTheDestination) {
  const DestinationCase& c = GetParam();
  Session s(c.keys);
  auto& r = s.p().report;
  r.PrinterOn = c.printer_on_before;
  r.AsciiFileOn = c.file_on_before;
  s.printer().ready = c.printer_ready;
  EXPECT_EQ(OutputMenu(s.p()), c.result);
  EXPECT_EQ(s.p().menus.CancelFlag, !c.result);
  EXPECT_EQ(r.PrinterOn, c.printer_on);
  EXPECT_EQ(r.AsciiFileOn, c.file_on);
  // The open file is checked apart from the flag: in QuitKeepsTheDestination the flag was merely
  // preset, so it stays on while no file is open.
  EXPECT_EQ(r.AsciiFile != nullptr, c.file_open);
  if (c.file_open) {
    EXPECT_TRUE(s.Exists("Results.ASC"));
  }
  EXPECT_TRUE(s.terminal().Empty());
  EXPECT_EQ(s.printer().text, "");  // choosing a printer prints nothing
}

// The bar starts on item 1. For AsciiFile two Downs reach item 3, the first Enter chooses it and
// the second accepts the default file name. In ConfigureThenScreen two Ups wrap past X to item 5,
// "X{Enter}" leaves the options, and the last Enter takes item 1, which switches the earlier
// printer off.
INSTANTIATE_TEST_SUITE_P(
    Scripts, OutputMenuItems,
    testing::Values(
        DestinationCase{"ScreenSwitchesAnEarlierPrinterOff", "{Enter}", true, true},
        DestinationCase{"Printer", "{Down}{Enter}", false, true, true, true, true, false},
        // The problem box: "q" gives up, and so does any key while the printer stays off.
        DestinationCase{"PrinterOffQuitInTheBox", "{Down}{Enter}q", false, false, false, false},
        DestinationCase{"PrinterStaysOff", "{Down}{Enter}a", false, false, false, false},
        DestinationCase{"AsciiFile", "{Down}{Down}{Enter}{Enter}", true, false, true, true, false,
                        true, true},
        DestinationCase{"Both", "PPP{Enter}{Enter}", false, false, true, true, true, true, true},
        // The file is created first; a printer that then stays off leaves nothing chosen.
        DestinationCase{"BothWithThePrinterOff", "{Down}{Down}{Down}{Enter}{Enter}q", false, false,
                        false, false},
        DestinationCase{"QuitKeepsTheDestination", "X{Enter}", true, true, true, false, true, true},
        DestinationCase{"UpWrapsToQuit", "{Up}{Enter}", false, false, true, false},
        DestinationCase{"HashKeepsTheDestination", "#{Enter}", true, false, true, true, true},
        DestinationCase{"HashAfterADialogSwitchedBothOff", "#a", false, false, true, true},
        DestinationCase{"ConfigureThenScreen", "{Up}{Up}{Enter}X{Enter}{Enter}", true, false, true,
                        true}));

TEST(OutputMenu, DrawsItsItemsAndBeepsAtOtherKeys) {
  // There is no Enter, so the menu is still waiting when the script ends and its drawing can be
  // read.
  Session s("5{Down}");
  EXPECT_THROW(OutputMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(3), "           SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN");
  EXPECT_EQ(s.TrimmedRow(12), std::string(14, ' ') + "1. Send Output to VIDEO SCREEN only.");
  EXPECT_EQ(s.TrimmedRow(17),
            std::string(14, ' ') + "5. CONFIGURE the printouts (full skippers' names, etc.)");
  EXPECT_EQ(s.TrimmedRow(19), std::string(14, ' ') + "X. QUIT.");
  EXPECT_EQ(s.TrimmedRow(22), std::string(24, ' ') + "Press Enter to process:");
  EXPECT_EQ(s.terminal().Tones(), 1);  // "5" is not a key of this menu
  // Item 2 is on row 13 and its text starts in column 15. The bar being there shows that the
  // rejected "5" did not move it and that Down still worked.
  EXPECT_EQ(s.p().screen.At(13, 15).attr, HighlightAttr);
}

TEST(OutputMenu, HashShowsItsVersionTextAndWaits) {
  // With no key after "#" the version text stays up. The table's "#a" and "#{Enter}" cases show
  // that the next key ends the menu with success.
  Session s("#");
  EXPECT_THROW(OutputMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(23),
            "               Version 7.5 -- Fall, 95     Press Enter to continue:");
}

// After the printout options the menu is back with its bar on item 1 and nothing chosen.
TEST(OutputMenu, ConfigureReturnsToTheMenuOnItemOne) {
  // Four Downs reach item 5 and Enter opens the options. The next Enter picks their first item, Y
  // answers its question, and the keys run out back in the output menu.
  Session s("{Down}{Down}{Down}{Down}{Enter}{Enter}Y");
  // Preset so that the later check can tell a kept destination from one cleared by the detour
  // through the options.
  s.p().report.AsciiFileOn = true;
  EXPECT_THROW(OutputMenu(s.p()), ScriptEnded);
  EXPECT_TRUE(s.p().report.FullPrintout);
  EXPECT_EQ(s.TrimmedRow(3), "           SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN");
  EXPECT_EQ(s.p().screen.At(12, 15).attr, HighlightAttr);
  // Row 17 holds item 5, where the bar was before the options were opened.
  EXPECT_EQ(s.p().screen.At(17, 15).attr, NormalAttr);
  EXPECT_TRUE(s.p().report.AsciiFileOn);
  EXPECT_FALSE(s.p().report.PrinterOn);
  EXPECT_FALSE(s.p().menus.CancelFlag);
}

TEST(OutputMenu, PrinterOffShowsTheProblemBox) {
  Session s("{Down}{Enter}");
  // Has to be switched off before the menu runs, as the printer is tested when its item is chosen.
  s.printer().ready = false;
  EXPECT_THROW(OutputMenu(s.p()), ScriptEnded);
  EXPECT_TRUE(OnScreen(s, "--  WE HAVE A PROBLEM  --"));
  EXPECT_TRUE(OnScreen(s, "Your printer is not responding."));
}

TEST(OutputMenu, AFileThatCannotBeCreatedCancels) {
  // Two Downs and Enter choose the file item, "Reports" and Enter give the name, and the last
  // Enter dismisses the error message.
  Session s("{Down}{Down}{Enter}Reports{Enter}{Enter}");
  // A directory of that name makes creating the file fail.
  std::filesystem::create_directory(s.dir() / "Reports");
  // Unlike quitting, which keeps the earlier destination, a failed creation must switch this
  // printer off too.
  s.p().report.PrinterOn = true;
  EXPECT_FALSE(OutputMenu(s.p()));
  EXPECT_TRUE(s.p().menus.CancelFlag);
  EXPECT_FALSE(s.p().report.AsciiFileOn);
  EXPECT_FALSE(s.p().report.PrinterOn);
  EXPECT_EQ(s.p().report.AsciiFile, nullptr);
  EXPECT_TRUE(s.terminal().Empty());
}

// --- The ASCII file dialog ---------------------------------------------------------------------

TEST(AsciiFileDialog, EnterAloneCreatesResultsAsc) {
  Session s("{Enter}");
  // An empty answer stands for Results.ASC. ASSERT stops the test here, since the path and the
  // open file mean nothing if the dialog failed.
  ASSERT_TRUE(AsciiFileDialog(s.p()));
  EXPECT_EQ(s.p().report.AsciiFilePath, s.dir() / "Results.ASC");
  ASSERT_NE(s.p().report.AsciiFile, nullptr);
  EXPECT_TRUE(s.Exists("Results.ASC"));
  EXPECT_TRUE(s.terminal().Empty());
}

// The keys end in the middle of the name, so row 16 shows the prompt with the letters typed so
// far.
TEST(AsciiFileDialog, AsksForTheNameBelowItsHelp) {
  Session s("Club");
  EXPECT_THROW(AsciiFileDialog(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(2), "ASCII (Text) File Name:");
  EXPECT_EQ(s.TrimmedRow(9), "with any extension EXCEPT \".FIN\" or \".RAC\".");
  EXPECT_EQ(s.TrimmedRow(13), "    Windmill     Windmill.Res      PHRF.Res      Results.PHF");
  EXPECT_EQ(s.TrimmedRow(16), "File Name: Club");
}

TEST(AsciiFileDialog, AnExistingFileIsReplacedOnlyAfterYes) {
  // The first run stops at the YES/NO question, which proves that the old contents survive until
  // it is answered.
  Session s("{Enter}");
  s.WriteFile("results.asc", Text("earlier results"));  // names match in any case
  EXPECT_THROW(AsciiFileDialog(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(19), "Sorry, that file already exists.");
  EXPECT_EQ(s.TrimmedRow(20), "Do you want to erase it and use the name again?     YES   NO");
  EXPECT_EQ(s.ReadFile("results.asc"), Text("earlier results"));

  // A second call starts the dialog from the beginning, so the Enter for the default name has to
  // be given again before Y.
  s.Keys("{Enter}Y");
  ASSERT_TRUE(AsciiFileDialog(s.p()));
  EXPECT_EQ(s.p().report.AsciiFilePath.filename(), "results.asc");  // its own spelling kept
  // After the yes the file is emptied at once, before any result is written to it.
  EXPECT_TRUE(s.ReadFile("results.asc").empty());
  EXPECT_TRUE(s.terminal().Empty());
}

TEST(AsciiFileDialog, NoAsksForAnotherName) {
  // Enter proposes the existing Results.ASC, N declines, and the second name is typed with blanks
  // on both sides.
  Session s("{Enter}N  Windmill.Res {Enter}");
  s.WriteFile("Results.ASC", Text("keep me"));
  ASSERT_TRUE(AsciiFileDialog(s.p()));
  EXPECT_EQ(s.ReadFile("Results.ASC"), Text("keep me"));
  EXPECT_EQ(s.p().report.AsciiFilePath, s.dir() / "Windmill.Res");  // blanks around it dropped
  EXPECT_TRUE(s.Exists("Windmill.Res"));
  EXPECT_TRUE(s.terminal().Empty());
}

// A refused name is explained and asked again; the file of that name is never touched.
TEST(AsciiFileDialog, RefusedNamesAreAskedAgain) {
  for (const char* name :
       {"CLUB.RAC", "club.Fin", "SKIPPERS.PRM", "handicap.PRM", "Kelmorix.Cfg", "SKIP.TMP"}) {
    SCOPED_TRACE(name);
    // A new Session for each name gives a fresh directory, so one case's files cannot affect the
    // next.
    Session s(std::string(name) + "{Enter}");
    // The refused file really exists here, so any write to it would show in the later comparison.
    s.WriteFile(name, Text("regatta data"));
    EXPECT_THROW(AsciiFileDialog(s.p()), ScriptEnded);
    EXPECT_TRUE(OnScreen(s, "Please type another name."));

    // The second Enter dismisses the explanation, and the dialog then asks again and accepts
    // Other.txt.
    s.Keys(std::string(name) + "{Enter}{Enter}Other.txt{Enter}");
    ASSERT_TRUE(AsciiFileDialog(s.p()));
    EXPECT_EQ(s.ReadFile(name), Text("regatta data"));
    EXPECT_EQ(s.p().report.AsciiFilePath, s.dir() / "Other.txt");
    EXPECT_EQ(s.terminal().Remaining(), 0u);
  }
}

TEST(AsciiFileDialog, ANameWithADirectoryIsAskedAgain) {
  // Each bad name takes two Enters, one to submit it and one to dismiss the message. The fifth
  // Enter yields Results.ASC, so a refused name does not linger as the answer.
  Session s("../Results.ASC{Enter}{Enter}sub/r.txt{Enter}{Enter}{Enter}");
  ASSERT_TRUE(AsciiFileDialog(s.p()));
  EXPECT_EQ(s.p().report.AsciiFilePath, s.dir() / "Results.ASC");
  EXPECT_TRUE(s.terminal().Empty());
}

TEST(AsciiFileDialog, ANameThatCannotBeCreatedEndsWithAMessage) {
  Session s("Reports{Enter}");
  std::filesystem::create_directory(s.dir() / "Reports");
  EXPECT_THROW(AsciiFileDialog(s.p()), ScriptEnded);
  EXPECT_TRUE(OnScreen(s, "The file Reports could not be created:"));

  // Here the Enter after the message ends the dialog with false. A name that is refused beforehand
  // is asked again, but a failed creation is not.
  s.Keys("Reports{Enter}{Enter}");
  EXPECT_FALSE(AsciiFileDialog(s.p()));
  EXPECT_EQ(s.p().report.AsciiFile, nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(s.dir() / "Reports"));
  EXPECT_TRUE(s.terminal().Empty());
}

struct NameCase {
  const char* name;
  bool refused;
};
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.name;
}

class AsciiFileNames : public testing::TestWithParam<NameCase> {};

// An empty problem text means that the name is acceptable.
TEST_P(AsciiFileNames, AreRefusedOnlyWhenTheyWouldHitTheProgramsFiles) {
  EXPECT_EQ(!AsciiFileNameProblem(GetParam().name).empty(), GetParam().refused);
}

// Letter case does not matter and just the last extension counts: "fleet.rac.txt" passes while
// "X.RAC" and the bare ".Fin" are refused. The .PRM names are refused as whole names, so
// "skippers.prm.bak" and plain "handicap" pass. A slash, a drive path or a dot name is refused as
// well.
INSTANTIATE_TEST_SUITE_P(
    Table, AsciiFileNames,
    testing::Values(NameCase{"Results.ASC", false}, NameCase{"Windmill", false},
                    NameCase{"PHRF.Res", false}, NameCase{"fleet.rac.txt", false},
                    NameCase{"racing.fin2", false}, NameCase{"skippers.prm.bak", false},
                    NameCase{"handicap", false}, NameCase{"x.rac", true}, NameCase{"X.RAC", true},
                    NameCase{".Fin", true}, NameCase{"skippers.prm", true},
                    NameCase{"Skippers.Prm", true}, NameCase{"HANDICAP.PRM", true},
                    NameCase{"kelmorix.cfg", true}, NameCase{"skip.TMP", true},
                    NameCase{"/tmp/out.txt", true}, NameCase{"a/b", true},
                    NameCase{"C:\\OUT.TXT", true}, NameCase{"..", true}, NameCase{".", true}));

// --- The printout options ----------------------------------------------------------------------

struct OptionCase {
  const char* name;
  const char* keys;
  // The settings before the menu, then those expected after it. A question changes just its own
  // setting, so the other one must come through as it was.
  bool full_before, dncs_before;
  bool full, dncs;
};
void PrintTo(const OptionCase& c, std::ostream* out) {
  *out << c.name;
}

class PrintoutOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(PrintoutOptions, FollowTheAnswers) {
  const OptionCase& c = GetParam();
  Session s(c.keys);
  s.p().report.FullPrintout = c.full_before;
  s.p().report.PrintDncs = c.dncs_before;
  // Set on purpose, so the check below proves that the menu clears it and does not merely leave it
  // alone.
  s.p().menus.CancelFlag = true;
  PrintoutConfigMenu(s.p());
  EXPECT_EQ(s.p().report.FullPrintout, c.full);
  EXPECT_EQ(s.p().report.PrintDncs, c.dncs);
  EXPECT_FALSE(s.p().menus.CancelFlag);  // both of its callers carry on
  EXPECT_TRUE(s.terminal().Empty());
}

// Each answer starts from the opposite setting, so a question that did nothing would fail. YES has
// the bar at first: "{Enter}{Enter}" answers yes, and a Right before the second Enter answers no.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PrintoutOptions,
    testing::Values(OptionCase{"FullYes", "{Enter}Y", false, true, true, true},
                    OptionCase{"FullEnterIsYes", "{Enter}{Enter}", false, true, true, true},
                    OptionCase{"FullNo", "{Enter}n", true, true, false, true},
                    OptionCase{"FullBarOnNo", "{Enter}{Right}{Enter}", true, true, false, true},
                    OptionCase{"DncsNo", "{Down}{Enter}N", true, true, true, false},
                    OptionCase{"DncsYes", "{Down}{Enter}y", false, false, false, true},
                    OptionCase{"Reserved", "{Down}{Down}{Enter}", true, false, true, false},
                    OptionCase{"Quit", "X{Enter}", true, false, true, false},
                    OptionCase{"Hash", "#{Enter}", false, true, false, true}));

TEST(PrintoutOptions, QuestionsPutTheirButtonsWhereTheTextSays) {
  // No keys at all, so each question stops at its first wait, fully drawn. The second is drawn
  // over the first on the same screen.
  Session s;
  EXPECT_THROW(FullInformationQuestion(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(19), "  Do you want the printout to include full information?");
  EXPECT_EQ(s.TrimmedRow(5),
            "The first option is the \"Brief\" printout.  If you select this option,");
  EXPECT_EQ(s.p().screen.Text(21, 20, 11), " YES   NO  ");

  EXPECT_THROW(DncQuestion(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(6), "         Printout configuration option");
  EXPECT_EQ(s.TrimmedRow(18), "Do you wish to have DNC's printed?  YES   NO");
}

TEST(PrintoutOptions, MenuShowsItsItems) {
  Session s;
  EXPECT_THROW(PrintoutConfigMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(1), "         Printout configuration option");
  EXPECT_EQ(s.TrimmedRow(10),
            std::string(14, ' ') + "1. Select format for final printouts (full or one-line.");
  EXPECT_EQ(s.TrimmedRow(16), std::string(14, ' ') + "X. QUIT.");
}

}  // namespace
}  // namespace kx
