/*
 * Runs the print menu and writes its worksheets and lists. The printouts build their text line by
 * line and pass it through one shared report line to the chosen outputs, stopping for a key only
 * when the screen is the sole destination. PrintItem frames each of them: output menu, printout,
 * closing of the outputs, with a failed output arriving as an exception. The lists by class reload
 * the model's entries for one class at a time, so afterwards the model does not hold the whole
 * regatta; the finish worksheet therefore loads all entries again before it prints.
 */
#include "skippers/print_forms.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "entry/sort_entries.hpp"
#include "screen/boxes.hpp"
#include "screen/choosers.hpp"
#include "screen/menus.hpp"
#include "screen/message_box.hpp"
#include "screen/placed_text.hpp"
#include "shell/file_notice.hpp"
#include "shell/output_menu.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/report_sink.hpp"
#include "skippers/field_listing.hpp"
#include "skippers/skipper_file.hpp"
#include "skippers/sort_menu.hpp"

namespace kx {

namespace {

// The values are the positions in the menu's texts, so the two must be kept in the same order.
// QUIT, the eighth text, has no name here and falls to the default branch.
enum Item {
  StarterItem = 1,
  FinishItem,
  ClassListItem,
  RegistrantsItem,
  MailingListItem,
  FieldsItem,
  SortItem,
};

const BarMenuSpec& PrintFormsMenuSpec() {
  // Built once, on the first call, and shared by later ones.
  static const BarMenuSpec spec = [] {
    BarMenuSpec s;
    s.column = 15;
    // One row for each text, in the same order. The gaps at 10 and 15 are for the headings drawn
    // below, so item 3 stands on row 11 and item 7 on row 16.
    s.rows = {8, 9, 11, 12, 13, 14, 16, 18};
    s.texts = {
        "1. Race Committee STARTER Worksheet (by class). ",
        "2. Race Committee FINISH Worksheet (as sorted).",
        "3. Regatta Registration List (by class).",
        "4. List of registrants for this event.",
        "5. List of all persons in mail list database.",
        "6. View or Print Registration Fields.",
        "7. SORT Information by name, sail or phrf number.",
        "8. QUIT. ",
    };
    s.hash_text = std::string(VersionLine) + "\r\n" + "     Press any key to continue: ";
    s.quit_sets_cancel = false;
    s.draw_fixed = [](ScreenContext& c) {
      c.screen.ClrScr();
      WriteTexts(c.screen,
                 {
                     {2, 1, "  PRINT REGISTRATION AND REPORT FORMS"},
                     {4, 3, "The program can print out a number of forms which may be helpful"},
                     {5, 3, "in the adminstration of a race or a regatta."},
                     {7, 10, "RACE COMMITTEE WORKSHEETS"},
                     {10, 10, "REGISTRATION PRINTOUTS"},
                     {15, 10, "SORT DATA"},
                     {21, 3, "Move the SELECTION BAR with the up and down arrows, then"},
                     {22, 3, "Press Enter to process: "},
                 });
    };
    return s;
  }();
  return spec;
}

// --- Output primitives -------------------------------------------------------------------------

constexpr std::string_view kPausePrompt = "Press Any Key to Continue: ";
constexpr std::string_view kListRule =
    "     ----------------------------------------------------------------";
// The rows the scrolling lists write in; the heading above and the prompt below stay.
constexpr int kRegistrantTop = 7, kMailingTop = 9, kListBottom = 21;

void Emit(Program& p, std::string_view line) {
  p.report.ReportLine = line;  // cut at 80
  EmitLine(p);
}

// Decides whether a printout waits for keys. With a printer or a file on, it runs through without
// stopping.
bool ScreenOnly(const Program& p) {
  return !p.report.PrinterOn && !p.report.AsciiFileOn;
}

bool Among(int n, std::initializer_list<int> positions) {
  return std::find(positions.begin(), positions.end(), n) != positions.end();
}

// The file gets two line ends after its form feed, the printer the form feed alone. Nothing is
// written to the screen.
void PageBreak(Program& p) {
  EmitToPrinter(p, "\f");
  EmitToFile(p, "\f\r\n\r\n");
}

// The prompt on the bottom row; output goes on where it stood.
void PausePrompt(Program& p) {
  Screen& s = p.screen;
  // The position is kept so that the next line goes on below the last one, not after the prompt on
  // row 25. The prompt is blanked over its full length for the same reason: no trace of it stays
  // on screen.
  const int col = s.WhereX(), row = s.WhereY();
  s.WriteAt(kPausePrompt, 25, 1, NormalAttr);
  s.GotoXY(static_cast<int>(kPausePrompt.size()) + 1, 25);
  GetKey(p);
  s.WriteAt(std::string(kPausePrompt.size(), ' '), 25, 1, NormalAttr);
  s.GotoXY(col, row);
}

void FullScreen(Screen& s) {
  s.Window(1, 1, Screen::Cols, Screen::Rows);
}

// The lists that scroll in a window: between two names the prompt below the window, on the
// whole screen, then on in the window where the output stood. False when Esc was pressed.
bool NextNamePrompt(Program& p, int window_top) {
  Screen& s = p.screen;
  // These are positions on the whole screen, taken while the window is still set; they are turned
  // back into window positions below.
  const int col = s.CursorCol(), row = s.CursorRow();
  // The prompt uses rows 22 to 24, below the window's last row, so the window must be lifted
  // first.
  FullScreen(s);
  s.GotoXY(1, 22);
  s.WriteLine(kListRule);
  s.WriteLine("              Press Any Key to Continue with the next name.");
  s.Write("              Press ESC to abort this procedure: ");
  const Key key = GetKey(p);
  s.Window(1, window_top, Screen::Cols, kListBottom);
  // GotoXY counts from the window's top: with the top at 7, screen row 12 is window row 6.
  s.GotoXY(col, row - window_top + 1);
  // An extended key carries its own code, which may equal that of Esc without being Esc, so it
  // always goes on.
  return key.extended || key.code != code::Esc;
}

std::string Title(const Program& p, std::string_view indent) {
  return std::string(indent) + p.model.EventTitle.str() + "           " + p.model.EventDate.str();
}

// Runs section(k) for every class with a scoring letter, on the entries of that class alone.
// A section returns false to end the printout. A file that could not be loaded whole is told
// once, not once a class.
template <typename Section>
void ForEachScoredClass(Program& p, Section section) {
  auto& m = p.model;
  bool told = false;
  for (int k = 1; k <= MaxClasses; ++k) {
    if (ClassScoringSystem(m, k) == ScoringSystem::None) continue;
    ShowWorking(p);
    CopySettings(p);
    // The class and the flag are set before the load, which goes by them. Each pass replaces the
    // entries and EntryCount that the section then prints.
    m.SelectedClass = k;
    m.LoadAllClasses = false;
    const EntriesLoad load = LoadEntriesFile(p);
    if (!told && !load.Notice.Empty()) {
      ShowFileNotice(p, load.Notice);
      told = true;
    }
    const bool go_on = section(k);
    // A section may leave its scroll window set, also after Esc. Clearing without lifting it would
    // wipe only the window and leave the heading.
    FullScreen(p.screen);
    p.screen.ClrScr();
    // A break rather than a return, so that the flag below is reset. An output failure skips that
    // line, and PrintFormsMenu then resets the flag.
    if (!go_on) break;
  }
  m.LoadAllClasses = true;
}

// The end of a starter worksheet or registration list section: the page is ejected, and the
// screen waits.
void EndSection(Program& p) {
  PageBreak(p);
  if (ScreenOnly(p)) PausePrompt(p);
}

// Every twentieth entry on a screen-only printout, and a page break where a page is full.
void PageEntry(Program& p, int n) {
  // Here n counts within one class. A class of 60 entries shown only on screen waits after 20, 40
  // and 60, and breaks the page after 50.
  if (ScreenOnly(p) && n % 20 == 0) PausePrompt(p);
  if (n == 50 || n == 100) PageBreak(p);
}

// --- The printouts -----------------------------------------------------------------------------

void StarterSection(Program& p, int k) {
  const auto& m = p.model;
  p.screen.ClrScr();
  Emit(p, Title(p, "             "));
  Emit(p, "");
  Emit(p, "                  Race Committee: STARTING SEQUENCE WORKSHEET ");
  Emit(p, "");
  Emit(p, "      Class: " + std::to_string(k) + ": " + m.ClassName[k].str());
  Emit(p, "    Race ______      Starting Time: _____________ ");
  Emit(p, "");
  Emit(p, " Starter   Sail #     Yacht Name         Yacht Class        Skipper");
  Emit(p, "");
  for (int n = 1; n <= m.EntryCount; ++n) {
    const Entry& e = m.Entries[n];
    Emit(p, "   _____   " + PadTo(e.SailNumber.View(), 9) + "  " + PadTo(e.YachtName.View(), 16) +
                " " + PadTo(e.YachtType.View(), 18) + "  " + PadTo(e.RacerName.View(), 15));
    PageEntry(p, n);
  }
  EndSection(p);
}

void ClassListSection(Program& p, int k) {
  const auto& m = p.model;
  p.screen.ClrScr();
  Emit(p, Title(p, "             "));
  Emit(p, "");
  Emit(p, "                   " + m.ClassName[k].str() + "  CLASS  REGISTRATION  LIST ");
  Emit(p, "");
  Emit(p, "           Sail #         Yacht Name        Yacht Type       Handicap # ");
  Emit(p, "");
  for (int n = 1; n <= m.EntryCount; ++n) {
    const Entry& e = m.Entries[n];
    Emit(p, "        " + PadTo(e.SailNumber.View(), 15) + "   " + PadTo(e.YachtName.View(), 15) +
                " " + PadTo(e.YachtType.View(), 15) + " " + PadTo(e.HandicapText.View(), 10));
    Emit(p, "        " + PadTo(e.RacerName.View(), 15) + " " +
                PadTo(e.LastName.str() + ", " + e.FirstName.str(), 30));
    Emit(p, "");
    PageEntry(p, n);
  }
  EndSection(p);
}

// False when Esc ended the printout.
bool RegistrantSection(Program& p, int k) {
  const auto& m = p.model;
  Screen& s = p.screen;
  s.ClrScr();
  s.GotoXY(1, 1);
  Emit(p, Title(p, "     "));
  Emit(p, "      Class Registration List for:    " + m.ClassName[k].str());
  Emit(p, "");
  Emit(p, "           Racer         Skipper Name           Yacht Name ");
  Emit(p, "           Sail #        Racing Class           Crew Name ");
  Emit(p, kListRule);
  s.Window(1, kRegistrantTop, Screen::Cols, kListBottom);
  for (int n = 1; n <= m.EntryCount; ++n) {
    const Entry& e = m.Entries[n];
    // This blank line goes straight to the screen, so printer and file do not get it.
    s.WriteLine();
    Emit(p, "          " +
                PadTo(PadTo(e.RacerName.View(), 15) + e.LastName.str() + ", " + e.FirstName.str(),
                      37) +
                PadTo(e.YachtName.View(), 16));
    Emit(p, "          " + PadTo(e.SailNumber.View(), 10) + PadTo("     " + e.YachtType.str(), 26) +
                e.CrewName.str());
    if (p.report.PrinterOn && (n == 50 || n == 100)) PageBreak(p);
    // The question comes after each name, the last of a class included, so the names can be read
    // before the next class clears the screen.
    if (ScreenOnly(p) && !NextNamePrompt(p, kRegistrantTop)) return false;
  }
  return true;
}

// Right-aligns up to three digits: 7 gives two blanks and "7. ", 42 one blank and "42. ". The
// result is five characters up to 999, matching the five blanks that open a person's second line.
std::string MailingNumber(int n) {
  const std::string spaces = n <= 9 ? "  " : n < 100 ? " " : "";
  return spaces + std::to_string(n) + ". ";
}

}  // namespace

// A text that fills the width is cut to it, while a shorter one is padded to one column more:
// "ABC" at width 5 becomes six characters, "ABCDE" stays five. The printouts' column spacing rests
// on this. A negative width counts as 0 and gives an empty text.
std::string PadTo(std::string_view text, int width) {
  const auto w = static_cast<size_t>(std::max(width, 0));
  if (text.size() >= w) return std::string(text.substr(0, w));
  std::string out(text);
  out.resize(w + 1, ' ');
  return out;
}

// Unlike PadTo, this adds no extra column. Fifteen blanks are appended before the cut, so widths
// up to 15 come out exact, and in a wider column at most 15 blanks follow the text.
std::string FitTo(std::string_view text, int width) {
  return (std::string(text) + std::string(15, ' ')).substr(0, static_cast<size_t>(width));
}

void StarterWorksheet(Program& p) {
  // Classes without entries print nothing, but returning true keeps the loop going to the next
  // class.
  ForEachScoredClass(p, [&](int k) {
    if (p.model.EntryCount > 0) StarterSection(p, k);
    return true;
  });
}

void ClassRegistrationList(Program& p) {
  ForEachScoredClass(p, [&](int k) {
    if (p.model.EntryCount > 0) ClassListSection(p, k);
    return true;
  });
}

void RegistrantList(Program& p) {
  ForEachScoredClass(p, [&](int k) { return RegistrantSection(p, k); });
}

// Prints the entries as they stand in the model, in that order; loading and sorting are the
// caller's part.
void FinishWorksheet(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  s.GotoXY(1, 10);
  s.WriteLine("For single spacing on the printout, press S.");
  s.Write("For double spacing, press any other key: ");
  const Key key = GetKey(p);
  // An extended key is never taken for S, whatever its code.
  const bool single = !key.extended && (key.code == 'S' || key.code == 's');

  s.ClrScr();
  Emit(p, "                 Race Committee:  FINISH WORKSHEET ");
  Emit(p, "");
  Emit(p, "  Race: _______     Distance (PHRF):________    Wind Strength: _____");
  Emit(p, "");
  Emit(p, Title(p, "              "));
  Emit(p, "");
  Emit(p, "      Race #..: ____        Start Time: ________ ");
  Emit(p, "      Distance: ______   Wind Strength: ______");
  Emit(p, "");
  Emit(p, "     Finish Time   Sail #    Yacht Name       Yacht Class    Skipper   ");
  Emit(p, "");
  Emit(p, "");
  const auto& m = p.model;
  for (int n = 1; n <= m.EntryCount; ++n) {
    // The columns add up like this: 19 characters before the sail number, 11 with it when it is
    // short, then 18 each for a short yacht name and class. That makes 66, so a racing name of 15
    // would end in column 81.
    const Entry& e = m.Entries[n];
    if (!single) Emit(p, "");
    // ReportLine holds 80 columns: after a sail number shorter than 9, a racing name of 15 loses
    // its last character.
    Emit(p, "  " + std::string("   ____________ ") + " " + PadTo(e.SailNumber.View(), 9) + " " +
                PadTo(e.YachtName.View(), 16) + " " + PadTo(e.YachtType.View(), 16) + " " +
                e.RacerName.str());
    // Counted in entries, not lines, so double spacing scrolls twice as far between prompts.
    if (ScreenOnly(p) && n % 20 == 0) PausePrompt(p);
    // The pages hold fewer entries with double spacing.
    if (p.report.PrinterOn && (single ? Among(n, {44, 90}) : Among(n, {22, 48, 74, 100})))
      PageBreak(p);
  }
  // Only the printer gets this last eject; the file ends without a form feed.
  EmitToPrinter(p, "\f");
  if (ScreenOnly(p)) PausePrompt(p);
}

void MailingList(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  Emit(p, "    Registrant list:  Skipper, Yacht name, type & sail number; crew name ");
  Emit(p, "");
  Emit(p, Title(p, "              "));
  Emit(p, "");
  Emit(p, "          Skipper        Skipper's Name             Yacht Name ");
  Emit(p, "          Sail Number    Yacht type                 Crew ");
  Emit(p, "  -------------------------------------------------------------------       ");
  const int count = SkipperCount(p);
  s.Window(1, kMailingTop, Screen::Cols, kListBottom);
  // A reference to the shared buffer, so each ReadSkipper below changes what r shows.
  const Skipper& r = p.model.SkipperBuffer;
  for (int n = 1; n <= count; ++n) {
    // People are numbered from 1 on paper, records from 0 in the file.
    ReadSkipper(p, n - 1);
    Emit(p, "     " + MailingNumber(n) + FitTo(r.RacerName.View(), 10) + "     " +
                FitTo(r.LastName.str() + ", " + r.FirstName.str(), 25) + "  " +
                FitTo(r.YachtName.View(), 15));
    Emit(p, "     " + std::string("     ") + FitTo(r.SailNumber.View(), 10) + "     " +
                FitTo(r.YachtType.View(), 15) + "            " + FitTo(r.CrewName.View(), 25));
    Emit(p, "");
    if (n == count) break;  // the last person has no page eject and no prompt after it
    // One person to a printed page.
    EmitToPrinter(p, "\f");
    // Esc leaves the loop instead of the function, so the full screen is still restored.
    if (ScreenOnly(p) && !NextNamePrompt(p, kMailingTop)) break;
  }
  FullScreen(s);
}

namespace {

void SortQuestion(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  s.GotoXY(1, 8);
  for (const char* line : {
           "   All data may be sorted by sail number, by skipper's last name or",
           "   by the handicap number.",
           "",
           "   Most race committees wish the finish worksheet to be sorted by",
           "   sail number, since that is the easiest way to record finishes.",
           "   If you select the \"Yes\" option below, the data will print out",
           "   by sail number.  If you select the \"No\" option, the list will print",
           "   out however it was last sorted.",
           "",
           "",
       })
    s.WriteLine(line);
  s.Write("    Do you wish the list sorted by SAIL NUMBER? ");
  if (YesNoChooser(p)) SortEntriesBySailNumber(p);
  s.ClrScr();
}

void LoadAllEntries(Program& p) {
  // Set before the load, so that the entries of every class are read and not those of one selected
  // class.
  p.model.LoadAllClasses = true;
  LoadEntriesFileTelling(p);
}

void RunPrintout(Program& p, Item item) {
  switch (item) {
    case StarterItem:
      StarterWorksheet(p);
      break;
    case FinishItem:
      LoadAllEntries(p);
      FinishWorksheet(p);
      break;
    case ClassListItem:
      ClassRegistrationList(p);
      break;
    case RegistrantsItem:
      // The list loads the entries class by class itself.
      RegistrantList(p);
      break;
    case MailingListItem:
      MailingList(p);
      break;
    default:
      break;
  }
}

void PrintItem(Program& p, Item item) {
  // Asked before the output menu, so a sort that was answered with YES stays done even if the user
  // then quits the output menu.
  if (item == FinishItem) SortQuestion(p);
  if (!OutputMenu(p)) return;  // quit: nothing is printed
  try {
    RunPrintout(p, item);
  } catch (const OutputFailed& failed) {
    // The failure may come from inside a scrolling list, so its window is lifted before the
    // message is drawn.
    FullScreen(p.screen);
    // The result is ignored here, since the user is about to be told of the failure anyway.
    FinishOutputs(p);
    ShowMessage(p, {failed.message, "The regatta's files and the skipper file were not changed."});
    return;
  }
  // Reached when no output threw: the printer may still report only at the closing that it did not
  // take everything.
  if (!FinishOutputs(p))
    ShowMessage(p, {"The printer did not take the whole printout.",
                    "Check the printer, then print again."});
}

}  // namespace

void PrintFormsMenu(Program& p) {
  p.menus.CancelFlag = false;
  const int item = BarMenu(p, PrintFormsMenuSpec());
  if (item >= StarterItem) CopySettings(p);
  switch (item) {
    case StarterItem:
    case FinishItem:
    case ClassListItem:
    case RegistrantsItem:
    case MailingListItem:
      PrintItem(p, static_cast<Item>(item));
      break;
    // The field listing and the sort bypass PrintItem; the listing opens its own output menu and
    // closes its own outputs.
    case FieldsItem:
      FieldSelection(p);
      break;
    case SortItem:
      ShowWorking(p);
      SortMenu(p);
      break;
    default:  // QUIT and "#" only leave
      break;
  }
  // Whatever the item did, the next screen loads every class, and a quit output or sort menu
  // does not reach the caller as a cancel.
  p.model.LoadAllClasses = true;
  p.menus.CancelFlag = false;
}

}  // namespace kx
