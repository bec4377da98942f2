/*
 * Asks where printouts go and how much they contain, and stores the answers in p.report. The
 * output menu runs in a loop: choosing a destination ends it, while the printout options return to
 * it. A destination that needs the printer or a file has that tested or opened before the menu
 * reports success; a failure switches both outputs off and sets CancelFlag. A typed file name is
 * trimmed, then checked, then converted and opened. The menus are static descriptions handed to
 * BarMenu, whose result selects the action.
 */
#include "shell/output_menu.hpp"

#include <cerrno>
#include <cstring>

#include "base/cp437.hpp"
#include "base/record_file.hpp"
#include "screen/boxes.hpp"
#include "screen/choosers.hpp"
#include "screen/line_input.hpp"
#include "screen/menus.hpp"
#include "screen/message_box.hpp"
#include "screen/placed_text.hpp"
#include "shell/data_files.hpp"
#include "shell/program.hpp"
#include "shell/regatta_selection.hpp"
#include "shell/report_sink.hpp"
#include "shell/settings.hpp"

namespace kx {

namespace {

constexpr int kAsciiNameLength = 50;

// Only blanks are cut, and a text of nothing but blanks gives "". In "  PHRF.Res " the first
// letter is at 2 and the last at 9, so 9 - 2 + 1 = 8 characters are kept.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view tail) {
  // The length test has to come first: for a text shorter than the tail the subtraction would wrap
  // round and substr would throw. "Spring.Rac" against ".rac" compares the last 4 of its 10
  // characters and matches.
  return text.size() >= tail.size() &&
         EqualsIgnoreCase(text.substr(text.size() - tail.size()), tail);
}

// Built on the first call and shared from then on. The place of a text in the list is the case
// number in OutputMenu, so the two must change together; the quit item is the exception and comes
// back as 0.
const BarMenuSpec& OutputMenuSpec() {
  static const BarMenuSpec spec = [] {
    BarMenuSpec s;
    s.column = 15;
    // One row per text, in the same order. Row 18 stays blank to set QUIT apart, and the fixed
    // texts keep to rows 3-10 and 21-22, clear of the items.
    s.rows = {12, 13, 14, 15, 17, 19};
    s.texts = {
        "1. Send Output to VIDEO SCREEN only. ",
        "2. Send Output to PRINTER.",
        "3. Send Output to an ASCII file on the disk.",
        "4. Send Output to BOTH an ASCII file and PRINTER.",
        "5. CONFIGURE the printouts (full skippers' names, etc.)",
        "X. QUIT.",
    };
    s.hash_text = "               Version 7.5 -- Fall, 95     Press Enter to continue: ";
    s.draw_fixed = [](ScreenContext& c) {
      Screen& scr = c.screen;
      scr.ClrScr();
      WriteTexts(
          scr,
          {
              {3, 1, "           SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"},
              {5, 3, "   The information that you want can be supplied in a number of ways."},
              {6, 3, "   You can choose to have the information displayed on the video screen"},
              {7, 3, "   only, or it can be printed out (hard copy) on on your printer, or "},
              {8, 3, "   it can be written to a file on your disk, or it can be BOTH printed"},
              {9, 3, "   on your printer AND Written to a file on your disk.  Make your "},
              {10, 3, "   selection from the options listed below: "},
              {21, 3, "      Move the SELECTION BAR with the up and down arrows, then"},
              {22, 3, "                      Press Enter to process: "},
          });
    };
    return s;
  }();
  return spec;
}

// The order follows the case numbers in PrintoutConfigMenu: items 1 and 2 ask a question, while
// the reserved items and QUIT reach its default case and change no option.
const BarMenuSpec& PrintoutConfigSpec() {
  static const BarMenuSpec spec = [] {
    BarMenuSpec s;
    s.column = 15;
    s.rows = {10, 11, 12, 13, 14, 16};
    s.texts = {
        "1. Select format for final printouts (full or one-line. ",
        "2. Do not print out DNC's.",
        "3. reserved",
        "4. reserved",
        "5. reserved",
        "X. QUIT. ",
    };
    s.hash_text = "Version 7f  -- Fall, 95     Press Enter to continue: ";
    // Quitting the options only goes back: the output menu and the configuration menu both
    // carry on after it.
    s.quit_sets_cancel = false;
    s.draw_fixed = [](ScreenContext& c) {
      Screen& scr = c.screen;
      scr.ClrScr();
      WriteTexts(scr,
                 {
                     {1, 10, "Printout configuration option"},
                     {3, 1, "Using this option, you can configure the system so that the"},
                     {4, 1, "printout of final results will include the skipper's full name,"},
                     {5, 1, "yacht name, crew name, etc."},
                     {6, 1, "You can also have a printout of race results which does not include"},
                     {7, 1, "DNC's."},
                     {21, 3, "Move the SELECTION BAR with the up and down arrows, then"},
                     {22, 3, "Press Enter to process: "},
                 });
    };
    return s;
  }();
  return spec;
}

// The printer was asked for and does not answer: the problem box decides. False when the user
// gave up there (CancelFlag is then set).
bool PrinterAnswers(Program& p) {
  if (PrinterReady(p)) return true;
  PrinterProblemBox(p);
  // The printer is not tested again after the box: an answer that leaves CancelFlag clear counts
  // as going on. This needs the flag clear beforehand, which OutputMenu sees to at the top of its
  // loop.
  return !p.menus.CancelFlag;
}

// A destination that could not be set up: nothing goes anywhere this time.
bool GiveUp(Program& p) {
  // The file may already be open at this point: choice 4 opens it first, and the printer can still
  // fail afterwards.
  CloseAsciiFile(p);
  p.report.AsciiFileOn = false;
  p.report.PrinterOn = false;
  p.menus.CancelFlag = true;
  // The result is fixed so that a caller can undo everything and report the failure in one return
  // statement.
  return false;
}

}  // namespace

bool OutputMenu(Program& p) {
  auto& r = p.report;
  for (;;) {
    // Cleared on every round, because after a 0 from BarMenu this flag alone tells quitting from
    // "#".
    p.menus.CancelFlag = false;
    switch (BarMenu(p, OutputMenuSpec())) {
      case 0:  // the quit item (CancelFlag set) or "#" (destination as it was)
        return !p.menus.CancelFlag;
      case 1:
        r.PrinterOn = false;
        r.AsciiFileOn = false;
        return true;
      case 2:
        r.AsciiFileOn = false;
        r.PrinterOn = true;
        if (!PrinterAnswers(p)) return GiveUp(p);
        return true;
      case 3:
        // The flags change only once the dialog has opened the file, so AsciiFileOn is not
        // switched on for a file that could not be created.
        if (!AsciiFileDialog(p)) return GiveUp(p);
        r.AsciiFileOn = true;
        r.PrinterOn = false;
        return true;
      case 4:
        // When the file cannot be created, the printer is not tested at all.
        if (!AsciiFileDialog(p) || !PrinterAnswers(p)) return GiveUp(p);
        r.AsciiFileOn = true;
        r.PrinterOn = true;
        return true;
      case 5:
        PrintoutConfigMenu(p);
        break;  // and the menu again, its bar on item 1
      default:
        return true;
    }
  }
}

std::string AsciiFileNameProblem(std::string_view name) {
  // The first rule that applies supplies the message, so "old/a.rac" is told about the directory
  // and not about its extension.
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name == "." || name == "..")
    return "The file is written beside the regatta's files: type a name without a directory.";
  // Only the end of the name counts, and case does not: "Spring.Fin" is refused, while
  // "Spring.final" ends in "inal" and passes.
  if (EndsWithIgnoreCase(name, EventFileExtension) ||
      EndsWithIgnoreCase(name, EntriesFileExtension))
    return "Names ending in .RAC or .FIN are the regattas' own files.";
  // Whole names are compared here: "SKIPPERS.PRM" is refused, "skippers.prm.txt" is not.
  for (const char* own :
       {SkipperFileName, HandicapFileName, SettingsBlock::FileName, SkipperWorkFileName}) {
    if (EqualsIgnoreCase(name, own)) return "That name is one of the program's own data files.";
  }
  return "";
}

bool AsciiFileDialog(Program& p) {
  Screen& s = p.screen;
  static constexpr const char* kHelp[] = {
      "",
      "ASCII (Text) File Name: ",
      "",
      "",
      "You have chosen to have the output sent to an ASCII (Text)",
      "file.  Now, ENTER the FILE NAME for the file.",
      "",
      "The file name can be any legal file name,",
      "with any extension EXCEPT \".FIN\" or \".RAC\". ",
      "",
      "",
      "Legal file names might be: ",
      "    Windmill     Windmill.Res      PHRF.Res      Results.PHF",
      "",
      "",
  };
  // A refused name, or a "no" to erasing an existing file, starts again with a fresh screen. The
  // loop ends when the file is open or could not be created.
  for (;;) {
    s.ClrScr();
    for (const char* line : kHelp) s.WriteLine(line);
    s.Write("File Name: ");
    std::string name = Trimmed(ReadLine(p, kAsciiNameLength));
    // The default name goes through the same checks as a typed one, including the question about
    // an existing file.
    if (name.empty()) name = DefaultAsciiFileName;
    // Checking before the conversion is enough: UTF-8 never uses the byte of a slash inside a
    // non-ASCII character, so a name that passes here still names no directory afterwards.
    if (const std::string problem = AsciiFileNameProblem(name); !problem.empty()) {
      ShowMessage(p, {problem, "Please type another name."});
      continue;
    }
    // Typed in the screen's code page; the file system spells names in UTF-8.
    const std::string file_name = Cp437ToUtf8(name);
    if (FileExists(p, file_name)) {
      s.WriteLine();
      s.WriteLine();
      s.WriteLine("Sorry, that file already exists.");
      s.Write("Do you want to erase it and use the name again?    ");
      if (!YesNoChooser(p)) continue;
    }
    // Opening empties the file, so for an existing one this line must come after the question
    // above.
    if (OpenAsciiFile(p, ResolveName(p.dir, file_name))) return true;
    // Copied at once, since building the message may change errno before strerror gets to read it.
    const int error = errno;
    ShowMessage(
        p, {"The file " + name + " could not be created:", std::string(std::strerror(error)) + ".",
            "Nothing was written, and no other file was changed."});
    return false;
  }
}

void PrintoutConfigMenu(Program& p) {
  switch (BarMenu(p, PrintoutConfigSpec())) {
    case 1:
      FullInformationQuestion(p);
      break;
    case 2:
      DncQuestion(p);
      break;
    default:
      break;
  }
  // The menu description covers only the quit item; this also clears whatever the menu or one of
  // the questions above left set.
  p.menus.CancelFlag = false;
}

void FullInformationQuestion(Program& p) {
  p.report.FullPrintout = false;
  p.screen.ClrScr();
  WriteTexts(
      p.screen,
      {
          {2, 1, "                        Printout Options "},
          {4, 1, "There are two options available for printing out the results. "},
          {5, 1, "The first option is the \"Brief\" printout.  If you select this option,"},
          {6, 1, "the printout will give you the skipper's \"racing name\", the sail number"},
          {7, 1, "and then the numerical printout data.  It will look like this: "},
          {9, 1, "   Name      Sail #  Handicap   Finish    Elapsed    Corrected    Points"},
          {10, 1, "2. SKIPPER    1234     220      02:21:20   01:21:20   01:10:05     2.0  "},
          {12, 1, "If you select the \"full information\" printout, it  will give you the"},
          {13, 1, "Yacht's name, sail number, skipper full name and crew name in addition"},
          {14, 1, "to the numerical data.  It will look like this:"},
          {16, 1, " 2. Yacht name    Sk: Skipper's Name    Cr: Crew's Name"},
          {17, 1, "      Sail #     220      02:21:20   01:21:20   01:10:05     2.0 "},
          {19, 1, "  Do you want the printout to include full information?"},
      });
  // GotoXY takes the column first, while the text table above gives the row first: this is column
  // 20 of row 21, two rows below the question.
  p.screen.GotoXY(20, 21);
  p.report.FullPrintout = YesNoChooser(p);
}

void DncQuestion(Program& p) {
  p.screen.ClrScr();
  WriteTexts(p.screen, {
                           {6, 10, "Printout configuration option"},
                           {8, 1, "Using this option, you can configure your printouts so that"},
                           {9, 1, "DNC's are not printed out for scores of individual races."},
                           {10, 1, "DNC's will still be printed for the final regatta standings."},
                           {12, 1, "This option is meant for those clubs that have races where"},
                           {13, 1, "a large number of racers do not compete in a number of races."},
                           {14, 1, "It just saves printing."},
                           {18, 1, "Do you wish to have DNC's printed? "},
                       });
  // The question starts in column 1 and is 35 characters long with its trailing blank, so the
  // answer goes in column 36 of the same row.
  p.screen.GotoXY(36, 18);
  // A yes keeps the DNCs, the opposite sense to the menu item that leads here, "Do not print out
  // DNC's".
  p.report.PrintDncs = YesNoChooser(p);
}

}  // namespace kx
