/*
 * Runs the menu for the permanent handicap numbers: the list is loaded, one menu choice is carried
 * out, and control returns to the caller. Entering and modifying work on slots of the model's
 * HandicapList through the shared grid state, and no edit reaches the disk until the loop of forms
 * has ended and the list is saved. Sorting works on the file itself, so it has to follow the save,
 * or it would miss what was just typed. A list that was not loaded whole stops both editing
 * choices before the first form.
 */
#include "handicaps/handicap_screens.hpp"

#include <string>
#include <string_view>

#include "handicaps/handicap_file.hpp"
#include "handicaps/handicap_listings.hpp"
#include "screen/choosers.hpp"
#include "screen/grid_editor.hpp"
#include "screen/menus.hpp"
#include "screen/message_box.hpp"
#include "screen/placed_text.hpp"
#include "shell/data_files.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

// Single-line box characters of the code page.
constexpr char Horizontal = '\xC4', Vertical = '\xB3';
constexpr char TopLeft = '\xDA', TopRight = '\xBF', BottomLeft = '\xC0', BottomRight = '\xD9';

// Lines in view at once. They fill rows 6 to 19, the inside of the box that DrawPickerBox draws,
// so the two change together.
constexpr int kPickerLines = 14;
constexpr int kPickerColumn = 52;

const BarMenuSpec& HandicapMenuSpec() {
  static const BarMenuSpec spec = [] {
    BarMenuSpec s;
    s.column = 15;
    s.rows = {12, 13, 14, 15, 17};
    s.texts = {
        "1. ENTER Handicap Numbers for a NEW CLASS. ",
        "2. MODIFY Handicap Numbers for an Existing Class.",
        "3. PRINT Handicap Numbers (Screen, Printer or Text File).",
        "4. SORT all Handicap Records on the Disk.",
        " 5. QUIT. ",
    };
    s.hash_text = std::string(VersionLine) + "\r\n" + "         Press any key to continue: ";
    // Quitting goes straight back to the main menu, which has nothing to close.
    s.quit_sets_cancel = false;
    s.draw_fixed = [](ScreenContext& c) {
      Screen& scr = c.screen;
      scr.ClrScr();
      const std::string file = std::string("\"") + HandicapFileName + "\".";
      WriteTexts(scr, {
                          {2, 1, "           PERMANENT HANDICAP INFORMATION ENTRY PROCEDURE"},
                          {4, 3,
                           "The \"permanent\" handicap numbers (you can change them whenever you "
                           "wish),"},
                          {5, 3, "are retained in a file called "},
                          {7, 3, "This set of procedures permits you to work with those numbers."},
                          {8, 3, "Choose your option from the list below: "},
                          {21, 3, "Move the selection BAR with the up and down arrows, then"},
                          {22, 3, "Press Enter to process: "},
                      });
      // The sentence on row 5 is 30 characters from column 3, so it ends at column 32 and the file
      // name follows at 33. A change to that text moves this column.
      scr.WriteAt(file, 5, 33, NormalAttr);
    };
    return s;
  }();
  return spec;
}

// The form's fields: grid row k holds the record's k-th text.
struct FormField {
  int row, col, width;
};
// Entry k - 1 belongs to grid row k. Rows and columns match the underscores in DrawRecordForm: the
// label on row 3 takes 22 columns, so typing starts at 23.
constexpr FormField kFormFields[] = {
    {3, 23, 18},  // yacht type: 18 may be typed, the first 15 are kept
    {5, 23, 6},  {6, 23, 6}, {9, 53, 6}, {10, 53, 6}, {11, 53, 6}, {12, 53, 6}, {13, 53, 6},
};
constexpr int kFormRows = 8;

void DrawRecordForm(Program& p, int slot) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  const PlacedText lines[] = {
      {1, 1, nullptr},
      {3, 1, "Yacht Class.........: __________________"},
      {5, 1, "PHRF Number.........: ______"},
      {6, 1, "TCF - PHRF Number...: ______"},
      {8, 1, "PortsMouth Numbers"},
      {9, 1, "    Default (D-PN)................................: ______"},
      {10, 1, "    Wind adjusted - Light wind   (Beaufort # 0-1).: ______"},
      {11, 1, "    Wind adjusted - Medium wind  (Beaufort # 2-3).: ______"},
      {12, 1, "    Wind adjusted - Heavy wind   (Beaufort # 4 +).: ______"},
      {13, 1, "    Wind adjusted - Multihull #4 (Beaufort 5-9)...: ______"},
      {16, 1, "For the Yacht Class, enter the designation of the yacht. For example,"},
      {17, 1, "      CATALINA 22              ODAY 30               PEARSON 35"},
      {18, 1, "      HOBIE 16                 ERICSON 20            FLYING SCOT"},
      {19, 1, "Remember: You must ALWAYS use the same designation for the same class."},
      {20, 1, "We recommend that you write out your list and use it all the time."},
      {23, 1, "                  <Ctrl/Enter or F2: Process Data> "},
  };
  for (const PlacedText& line : lines) {
    s.GotoXY(line.col, line.row);
    if (line.text)
      s.Write(line.text);
    else
      s.Write("Record Number: " + std::to_string(slot) + "         HANDICAP DATA INPUT ");
  }
}

// Row 1 is the yacht type, 2 PHRF, 3 TCF; Portsmouth number k sits in row 3 + k, so number 5 is
// row 8. CopyFromForm must use the same order.
void CopyToForm(GridArea& grid, const HandicapItem& item) {
  grid.Text(1, 1) = item.YachtType.View();
  grid.Text(2, 1) = item.PhrfNumber.View();
  grid.Text(3, 1) = item.TcfNumber.View();
  for (int k = 1; k <= 5; ++k) grid.Text(3 + k, 1) = item.PortsmouthNumbers[k].View();
}

void CopyFromForm(const GridArea& grid, HandicapItem& item) {
  // The texts keep what fits: 15 characters of the yacht type, 6 of each number.
  item.YachtType = grid.Text(1, 1).View();
  item.PhrfNumber = grid.Text(2, 1).View();
  item.TcfNumber = grid.Text(3, 1).View();
  for (int k = 1; k <= 5; ++k) item.PortsmouthNumbers[k] = grid.Text(3 + k, 1).View();
}

// A question at (1, 10) answered with YES or NO beside it.
bool AskAnother(Program& p, std::string_view question) {
  Screen& s = p.screen;
  s.ClrScr();
  s.GotoXY(1, 10);
  s.Write(question);
  return YesNoChooser(p);
}

void TellListFull(Program& p) {
  ShowMessage(
      p, {"The handicap file holds at most " + std::to_string(HandicapListMax) + " yacht types,",
          "so no more can be entered."});
}

// A list that is not the whole file is never written back, so nothing is typed into it in vain.
bool RefuseUnlessWhole(Program& p) {
  if (p.model.HandicapListIsWholeFile) return false;
  const std::string name = HandicapFilePath(p).filename().string();
  ShowMessage(p, {"The handicap file " + name + " is not loaded whole, so its records",
                  "cannot be entered or changed here: the file is left as it is."});
  // True stands for refused: the user has been told, and the caller only has to return.
  return true;
}

// Item 1: new records at the end of the list, then the list written back and the file sorted.
void EnterNewRecords(Program& p) {
  auto& m = p.model;
  if (RefuseUnlessWhole(p)) return;
  int forms = 0;
  do {
    // The limit is tested before each form. With one slot left, the first form fills it; a YES
    // then ends here with forms at 1, so that record is still saved.
    if (m.HandicapCount >= HandicapListMax) {
      TellListFull(p);
      break;
    }
    // The form writes to the slot just past the end, and only the count taken up afterwards makes
    // it part of the list: with 10 records, slot 11 is filled and the count becomes 11.
    EditHandicapRecord(p, p.grid_state, m.HandicapCount + 1);
    ++m.HandicapCount;
    ++forms;
  } while (AskAnother(p, "Do you wish to ENTER another record (Y/N): "));
  // Refused before any form was shown: there is nothing new to write.
  if (forms == 0) return;
  // Save first: the sort reads the file, not the list in memory.
  ShowFileNotice(p, SaveHandicapList(p));
  ShowFileNotice(p, SortHandicapFile(p));
}

void DrawModifyTexts(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  WriteTexts(s, {
                    {2, 5, "                   MODIFY HANDICAP INFORMATION"},
                    {5, 5, "The Classes for which Handicaps"},
                    {6, 5, "are already in the system are"},
                    {7, 5, "listed at the right."},
                    {9, 5, "Use the UP ARROW and the DOWN ARROW"},
                    {10, 5, "to move the selection bar to the class"},
                    {11, 5, "you wish to modify."},
                    {13, 5, "Then Press ENTER to Select the class."},
                    {18, 5, "Press F2 to abort this procedure."},
                });
}

// Item 2: records chosen from the list and changed in place; the list is written back however
// the item ends (an emptied yacht type deletes its record).
void ModifyRecords(Program& p) {
  if (RefuseUnlessWhole(p)) return;
  for (;;) {
    DrawModifyTexts(p);
    const int slot = HandicapClassPicker(p);
    // Slot 0 leaves the loop but not the function, so changes made in earlier rounds are still
    // saved below.
    if (slot == 0) break;
    EditHandicapRecord(p, p.grid_state, slot);
    if (!AskAnother(p, "Do you wish to MODIFY another record (Y/N): ")) break;
  }
  ShowFileNotice(p, SaveHandicapList(p));
}

void SortItem(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  s.WriteAt("Sorting:  Please wait a moment.", 10, 10, NormalAttr);
  // Presented before the sort starts, so the message is up while it runs.
  Present(p);
  ShowFileNotice(p, SortHandicapFile(p));
}

void DrawPickerBox(Screen& s) {
  const std::string border(20, Horizontal);
  // The frame is 22 columns wide, 50 to 71; the yacht types start at 52, with a blank column after
  // the left edge.
  s.WriteAt(TopLeft + border + TopRight, 5, 50, NormalAttr);
  const std::string middle = Vertical + std::string(20, ' ') + Vertical;
  for (int row = 6; row <= 19; ++row) s.WriteAt(middle, row, 50, NormalAttr);
  s.WriteAt(BottomLeft + border + BottomRight, 20, 50, NormalAttr);
}

}  // namespace

void HandicapMenu(Program& p) {
  p.grid_state.grid.Clear();
  ShowFileNotice(p, LoadHandicapList(p));
  switch (BarMenu(p, HandicapMenuSpec())) {
    case 1:
      EnterNewRecords(p);
      break;
    case 2:
      ModifyRecords(p);
      break;
    case 3:
      p.screen.ClrScr();
      HandicapPrintMenu(p);
      break;
    case 4:
      SortItem(p);
      break;
    default:  // QUIT or "#"
      break;
  }
}

void EditHandicapRecord(Program& p, GridState& g, int slot) {
  HandicapItem& item = p.model.HandicapList[slot];
  GridArea& grid = g.grid;
  // The texts go into the grid first; the drawing clears the screen, so the values are written
  // over the underscores only after it.
  CopyToForm(grid, item);
  DrawRecordForm(p, slot);
  for (int k = 1; k <= kFormRows; ++k) {
    const FormField& f = kFormFields[k - 1];
    grid.Declare(k, 1, f.row, f.col, f.width);
    p.screen.WriteAt(grid.Text(k, 1).View(), f.row, f.col, NormalAttr);
  }
  // The grid state outlives this form, so the cursor is put back on the yacht type for each
  // record.
  g.editor.CurrentRow = 1;
  g.editor.CurrentField = 1;
  PlainMode mode;
  // F2, Ctrl+Enter and Esc all keep what was typed.
  RunGrid(p, g, mode, 1, kFormRows);
  CopyFromForm(grid, item);
}

int HandicapClassPicker(Program& p) {
  Screen& s = p.screen;
  const auto& m = p.model;
  DrawPickerBox(s);
  // Lines past the last record give an empty text, so a short list leaves the rest of the page
  // blank.
  auto type_of = [&](int slot) {
    return slot <= m.HandicapCount ? m.HandicapList[slot].YachtType.View() : std::string_view();
  };
  int bar = 1, offset = 0;
  for (;;) {
    for (int i = 1; i <= kPickerLines; ++i) {
      // Each line is blanked before its text, or the tail of a longer yacht type would remain
      // after scrolling.
      s.WriteAt(std::string(16, ' '), 5 + i, kPickerColumn, NormalAttr);
      s.WriteAt(type_of(offset + i), 5 + i, kPickerColumn, NormalAttr);
    }
    s.WriteAt(type_of(offset + bar), 5 + bar, kPickerColumn, HighlightAttr);
    s.GotoXY(kPickerColumn, 5 + bar);

    const Key key = GetKey(p);
    if (!key.extended && key.code == code::Enter) return offset + bar;
    if (key.extended && key.code == scan::F2) return 0;
    if (key.extended && key.code == scan::Up) {
      if (bar > 1)
        --bar;
      else if (offset > 0)
        --offset;
      else
        Beep(p);
    } else if (key.extended && key.code == scan::Down) {
      // Compares the slot, not the line, so the bar stops on the last record on any page.
      if (offset + bar < m.HandicapCount) {
        if (bar < kPickerLines)
          ++bar;
        else
          ++offset;
      } else {
        Beep(p);
      }
    } else {
      Beep(p);
    }
  }
}

}  // namespace kx
