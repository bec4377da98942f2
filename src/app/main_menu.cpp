/*
 * Offers the main menu's items over and over, running the chosen one each time, once a regatta has
 * been selected. Each item number leads to one screen or sub-menu, and the loop has no exit of its
 * own: item 11 ends it by throwing ProgramExit, which main turns into the exit code. Scoring alone
 * gets set-up and clean-up here, since its output flags, print job and text file must not outlast
 * the visit.
 */
#include "app/main_menu.hpp"

#include "app/features.hpp"
#include "base/errors.hpp"
#include "screen/menus.hpp"
#include "screen/message_box.hpp"
#include "shell/program.hpp"
#include "shell/regatta_selection.hpp"

namespace kx {

namespace {

const SelectionMenuSpec& MainMenuSpec() {
  static const SelectionMenuSpec spec = [] {
    SelectionMenuSpec s;
    // Rows, texts and keys are parallel lists, and an entry's place in them, counted from 1, is
    // the number RunMainMenuItem switches on. "C" is tenth in each: row 20, key 'C', case 10. A
    // new item must go into all three at the same place.
    s.rows = {4, 5, 8, 9, 12, 15, 16, 17, 18, 20, 21};
    s.column = 7;
    s.texts = {
        " 1. Enter the Racing CLASSES and Handicap Method ",
        " 2. REGISTER the Racers for the Event ",
        " 3. Enter START Times, Wind Speed and Distance Information ",
        " 4. Enter FINISH Times for Racers ",
        " 5. COMPUTE the Finishes (Race or Regatta) ",
        " 6. FULL INFORMATION Registration of Skippers ",
        " 7. PRINT Registration and Participant information",
        " 8. Work with HANDICAP (PHRF/Portsmouth) Information ",
        " 9. Choose a Different REGATTA",
        " C. CONFIGURE Penalties, Tiebreaker, time, printouts, etc.",
        " X. EXIT from this program ",
    };
    s.keys = {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'C', 'X'};
    s.indicator_row = 24;
    s.indicator_col = 61;
    s.version_row = 24;
    s.draw_fixed = [](ScreenContext& c) {
      Screen& scr = c.screen;
      scr.WriteAt("            KELMORIX!  REGATTA SCORING PROGRAM", 1, 1, NormalAttr);
      scr.WriteAt("   SETUP THE CLASSES AND REGISTER THE YACHTS ", 3, 1, NormalAttr);
      scr.WriteAt("   ENTER START AND FINISH TIMES", 7, 1, NormalAttr);
      scr.WriteAt("   SCORE THE EVENT", 11, 1, NormalAttr);
      scr.WriteAt("    MISCELLANEOUS PROCEDURES", 14, 1, NormalAttr);
      scr.WriteAt("Use arrow keys to move cursor and Press ENTER to select", 23, 1, NormalAttr);
      scr.WriteAt("Or Type in the number of the option chosen and press Enter: ", 24, 1,
                  NormalAttr);
    };
    return s;
  }();
  return spec;
}

// Item 5: one visit to the scoring menu, and what closes it.
void ScoringVisit(Program& p) {
  auto& r = p.report;
  r.KeyAfterOutput = false;
  p.screen.ClrScr();
  p.model.LoadAllClasses = false;
  RunScoringMenu(p);
  // A cancelled visit skips both the page eject and the wait for a key; the flag is cleared so
  // that it ends this visit only.
  if (p.menus.CancelFlag) {
    p.menus.CancelFlag = false;
  } else {
    if (r.PrinterOn) {
      // The printouts are done; a printer that fails now only costs the page eject.
      bool printed = true;
      try {
        EmitToPrinter(p, "\f");
      } catch (const OutputFailed&) {
        printed = false;
      }
      // EndJob stands first in the condition so that the job is ended even when the form feed has
      // already failed. Either failure brings the same message.
      if (!p.printer.EndJob() || !printed)
        ShowMessage(p, {"The printer did not take the whole printout.",
                        "Check the printer, then print again."});
    }
    if (r.KeyAfterOutput) {
      p.screen.WriteAt("Press any key to continue: ", 25, 1, NormalAttr);
      p.screen.GotoXY(28, 25);
      GetKey(p);
    }
  }
  // Whatever the visit did, the next screen loads every class and no file stays open.
  p.model.LoadAllClasses = true;
  CloseAsciiFile(p);
  r.AsciiFileOn = false;
  r.KeyAfterOutput = false;
}

}  // namespace

void RunMainMenuItem(Program& p, int item) {
  switch (item) {
    case 1:
      p.screen.ClrScr();
      RunClassesScreen(p);
      break;
    case 2:
      RunRegistration(p);
      break;
    case 3:
      RunStartDataItem(p);
      break;
    case 4:
      RunFinishItem(p);
      break;
    case 5:
      ScoringVisit(p);
      break;
    case 6:
      RunSkipperOptions(p);
      break;
    case 7:
      RunPrintForms(p);
      break;
    case 8:
      RunHandicapWork(p);
      break;
    case 9:
      SelectOtherRegatta(p);
      break;
    case 10:
      RunConfiguration(p);
      break;
    case 11:
      // The attribute is reset before the clear and the throw, so the last screen is wiped in
      // normal video.
      p.screen.TextAttr = NormalAttr;
      p.screen.ClrScr();
      throw ProgramExit{0};
  }
}

void MainMenu(Program& p) {
  // Texts left in the shared item list are wiped before the first regatta is chosen.
  for (auto& item : p.menus.MenuItems) item.Clear();
  SelectInitialRegatta(p);
  int current = 1;
  for (;;) {
    const int item = SelectionMenu(p, MainMenuSpec(), current);
    RunMainMenuItem(p, item);
  }
}

}  // namespace kx
