/*
 * Runs the skipper file options: a menu picks one action, and adding, changing and deleting work
 * on a record chosen from the pick list. A record travels from the file into SkipperBuffer, from
 * there into the grid's form for editing, and back the same way. After each stored addition or
 * change, RegattaEntryCheck compares the same buffer with the entries file, so the buffer must
 * still hold the record just written. Records are addressed by file position, which holds only
 * until the file is sorted or compacted; the loops therefore fetch a new choice from the list on
 * each pass.
 */
#include "skippers/skipper_maintenance.hpp"

#include <array>
#include <string>
#include <string_view>

#include "base/record_file.hpp"
#include "screen/boxes.hpp"
#include "screen/choosers.hpp"
#include "screen/menus.hpp"
#include "screen/message_box.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/full_registration.hpp"
#include "skippers/print_forms.hpp"
#include "skippers/skipper_file.hpp"
#include "skippers/skipper_pick_list.hpp"
#include "skippers/sort_menu.hpp"
#include "skippers/update_from_skippers.hpp"

namespace kx {
namespace {

// This width goes to both the template and the field declaration in DrawForm; the two calls must
// agree, or the drawn form and its fields would differ.
constexpr int kMaintenanceZipWidth = 10;
constexpr int kFormColumn = 22;
constexpr int kFormFirstScreenRow = 3;
constexpr int kPickListLeft = 42;
// The typed-text box of the skipper list shows black on cyan.
constexpr uint8_t kPickListTypedAttr = 48;
// Pick list positions: 1 " CANCEL", 2 " NEW SKIPPER", then the records from position 0.
constexpr int kPickCancel = 1, kPickNewSkipper = 2, kPickFirstRecord = 3;

// ---- The menu ---------------------------------------------------------------------------

struct OptionItem {
  // The key is only what the indicator shows for the item. ChooseOption tests the typed characters
  // itself, so a changed key has to be changed there too.
  int row;
  const char* text;
  char key;
};
constexpr int kOptionCount = 7;
// The order matters: item n stands at index n - 1, a typed digit is used directly as the item
// number, and SkipperOptions switches on that number. Reserved items keep their places so that the
// later numbers match their texts.
constexpr std::array<OptionItem, kOptionCount> kOptions{{
    {7, " 1. ADD or MODIFY skipper file entries", '1'},
    {8, " 2. DELETE a skipper file entry ", '2'},
    {9, " 3. Reserved", '3'},
    {10, " 4. PRINT Registration and Participant Information ", '4'},
    {11, " 5. Reserved ", '5'},
    {12, " 6. Update the Race Information file from Skipper file ", '6'},
    {14, " X. EXIT from this menu ", 'X'},
}};
// EXIT is the last item, number 7, but it is reached with X or the arrows; the digit 7 is ignored.
constexpr int kExitItem = kOptionCount;
constexpr int kIndicatorRow = 21, kIndicatorCol = 61, kItemColumn = 7;

// Items count from 1, as MenuItems is filled, while kOptions counts from 0. MenuItems must hold
// this menu's texts before the first call.
void DrawOption(Program& p, int item, uint8_t attr) {
  p.screen.WriteAt(p.menus.MenuItems[item], kOptions[static_cast<size_t>(item - 1)].row,
                   kItemColumn, attr);
}

void ShowCurrentOption(Program& p, int item) {
  DrawOption(p, item, HighlightAttr);
  const char key = kOptions[static_cast<size_t>(item - 1)].key;
  p.screen.WriteAt(std::string{' ', key, ' '}, kIndicatorRow, kIndicatorCol, HighlightAttr);
  // GotoXY takes the column first, whereas WriteAt takes the row first. The cursor is put back on
  // the indicator after each redraw of an item.
  p.screen.GotoXY(kIndicatorCol, kIndicatorRow);
}

void DrawOptionsMenu(Program& p, int current) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.WriteAt("SKIPPER FILE REGISTRATION OPTIONS", 5, 20, NormalAttr);
  s.WriteAt("Option: ", 21, 52, NormalAttr);
  s.WriteAt("Press F1 for HELP.  Use arrow keys to move cursor and Press ENTER to select", 23, 1,
            NormalAttr);
  s.WriteAt("your choice.    Or Type in the number of the option chosen and press Enter: ", 24, 1,
            NormalAttr);
  for (int i = 1; i <= kOptionCount; ++i) DrawOption(p, i, NormalAttr);
  ShowCurrentOption(p, current);
}

// The menu's keys differ from the main menu's: "7" to "9" and "C" are read and ignored, and F1
// has no help here, so it sounds the tone like any other key outside the menu.
int ChooseOption(Program& p) {
  // Every slot is emptied first because only items 1 to 7 are filled below; texts left in the
  // others would not belong to this menu.
  for (auto& item : p.menus.MenuItems) item.Clear();
  for (int i = 1; i <= kOptionCount; ++i)
    p.menus.MenuItems[i] = kOptions[static_cast<size_t>(i - 1)].text;
  int current = 1;
  DrawOptionsMenu(p, current);
  // Restores the old item before highlighting the new one, so one item at a time is highlighted.
  // It changes current by reference, and Enter returns that value.
  auto move_to = [&](int item) {
    DrawOption(p, current, NormalAttr);
    current = item;
    ShowCurrentOption(p, current);
  };
  for (;;) {
    const uint8_t code = GetKey(p).code;
    // The local variable does not hide the namespace of the same name here: before "::" C++ looks
    // only for namespaces, types and templates.
    if (code == code::Enter) return current;
    if (code == scan::Up) {
      // The highlight wraps at both ends: Up from item 1 goes to 7, and Down from 7 goes to 1.
      move_to(current == 1 ? kExitItem : current - 1);
    } else if (code == scan::Down) {
      move_to(current == kExitItem ? 1 : current + 1);
    } else if (code >= '1' && code <= '6') {
      // A digit only moves the highlight, for example '4' - '0' gives item 4; Enter is still
      // needed to run it.
      move_to(code - '0');
    } else if (code == 'X' || code == 'x') {
      current = kExitItem;
      // Unlike the digits and arrows, X clears and redraws the whole screen, which also removes a
      // version line shown by "#".
      DrawOptionsMenu(p, current);
    } else if (code == '#') {
      p.screen.WriteAt(VersionLine, kIndicatorRow, 1, NormalAttr);
    } else if (code == '7' || code == '8' || code == '9' || code == 'C' || code == 'c') {
      // Read and ignored.
    } else {
      Beep(p);
    }
  }
}

// ---- The form -----------------------------------------------------------------------------

// Clears the screen and draws the maintenance form with the texts the work area holds.
void DrawForm(Program& p, GridArea& grid) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  DrawSkipperFormTemplate(s, kMaintenanceZipWidth);
  // The fields are declared before the loop, which reads each cell's row and column. Texts must be
  // in the grid before DrawForm is called, or the form appears without them.
  DeclareSkipperForm(grid, kMaintenanceZipWidth);
  for (int r = 1; r <= SkipperFormRows; ++r) {
    const GridCell& cell = grid.Cell(r, SkipperFormField);
    s.WriteAt(FieldWithTemplate(cell), cell.row, cell.col, NormalAttr);
  }
}

// Each run starts at the last name, the one field EditUntilStorable requires. RunGrid edits rows 1
// to SkipperFormRows in place, so the result is read from the grid afterwards.
void RunForm(Program& p, GridState& g) {
  g.editor.CurrentRow = SkipperFormLastNameRow;
  g.editor.CurrentField = SkipperFormField;
  p.screen.GotoXY(kFormColumn, kFormFirstScreenRow);
  FullRegistrationMode mode(p);
  RunGrid(p, g, mode, 1, SkipperFormRows);
  p.screen.NormalVideo();
}

bool FormIsEmpty(const GridArea& grid) {
  for (int r = 1; r <= SkipperFormRows; ++r)
    if (!grid.Text(r, SkipperFormField).Empty()) return false;
  return true;
}

// A record without a last name counts as deleted and the next compaction would erase it, so
// it is never stored: the user goes back to the form or gives the record up.
bool ReturnToFormForLastName(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  Beep(p);
  s.WriteAt("     This record has no last name, so it cannot be stored:", 9, 1, NormalAttr);
  s.WriteAt("     a record without a last name is a deleted record.", 10, 1, NormalAttr);
  s.WriteAt("     Nothing has been stored.", 12, 1, NormalAttr);
  s.GotoXY(1, 14);
  s.Write("     Do you wish to return to the form and type the last name? ");
  // YES means back to the form, with the texts typed so far still in the grid; NO gives the record
  // up.
  return YesNoChooser(p);
}

// Runs the form until it holds a record that may be stored (true) or the user gives it up. A
// form left completely empty when adding is given up without a question.
bool EditUntilStorable(Program& p, GridState& g, bool adding) {
  for (;;) {
    RunForm(p, g);
    if (!g.grid.Text(SkipperFormLastNameRow, SkipperFormField).Empty()) return true;
    // Only an addition may end silently. When a stored record is modified, an emptied form still
    // leads to the question, since the user may have cleared it by mistake.
    if (adding && FormIsEmpty(g.grid)) return false;
    if (!ReturnToFormForLastName(p)) return false;
    // The question has cleared the screen, so the form is drawn again before the next run; the
    // grid itself was not touched.
    DrawForm(p, g.grid);
  }
}

// The skipper list at the right of the screen; its position (0 for no choice).
int PickSkipper(Program& p) {
  Screen& s = p.screen;
  // The list draws its typed-text box in the current TextAttr, so this is set before the call and
  // normal video is restored after it.
  s.TextAttr = kPickListTypedAttr;
  const int item = SkipperPickList(p, kPickListLeft);
  s.NormalVideo();
  return item;
}

// Whether a pick list position names a record of the file.
bool NamesRecord(Program& p, int item) {
  // With 5 records, items 3 to 7 name positions 0 to 4. Item 0 (no choice) and items past the
  // records fail, and callers then show the blank entry message.
  return item >= kPickFirstRecord && item - kPickFirstRecord < SkipperCount(p);
}

bool AskAgain(Program& p, std::string_view question) {
  p.screen.NormalVideo();
  p.screen.ClrScr();
  p.screen.GotoXY(1, 10);
  p.screen.Write(question);
  return YesNoChooser(p);
}

void AddLoop(Program& p) {
  GridState& g = p.grid_state;
  Skipper& buffer = p.model.SkipperBuffer;
  do {
    // Buffer and grid are emptied on each pass, so nothing of the previous skipper carries over
    // into the next record.
    ClearSkipper(buffer);
    g.grid.Clear();
    DrawForm(p, g.grid);
    if (EditUntilStorable(p, g, true)) {
      CopyFormToSkipper(g.grid, buffer);
      // The write comes before the check because it fills an empty racing name in the buffer, and
      // RegattaEntryCheck searches the entries by that name.
      WriteSkipper(p, SkipperWrite::Append);
      RegattaEntryCheck(p);
    }
  } while (AskAgain(p, "Do you wish to enter another record: "));
}

// Modifies the record at position k; returns whether the user wants to modify another.
bool ModifyRecord(Program& p, int k) {
  GridState& g = p.grid_state;
  Skipper& buffer = p.model.SkipperBuffer;
  // ReadSkipper leaves the buffer as it is when the file is missing; clearing first keeps an
  // earlier skipper's data from showing up as this record.
  ClearSkipper(buffer);
  ReadSkipper(p, k);
  g.grid.Clear();
  CopySkipperToForm(buffer, g.grid);
  DrawForm(p, g.grid);
  if (EditUntilStorable(p, g, false)) {
    CopyFormToSkipper(g.grid, buffer);
    // Position k is still right here because nothing sorts the file between the choice and this
    // write; the caller sorts only after ModifyRecord returns.
    WriteSkipper(p, SkipperWrite::Replace, k);
    RegattaEntryCheck(p);
  }
  return AskAgain(p, "      Do you wish to modify another record: ");
}

// ---- The regatta check --------------------------------------------------------------------

std::string Pad15(std::string_view text) {
  std::string out(text.substr(0, 15));
  out.resize(15, ' ');
  return out;
}

// Why the entries file can take no new entry; empty when it can.
FileNotice AppendRefusal(const Program& p, size_t file_size) {
  const std::string name = EntriesFilePath(p).filename().string();
  // The size must be a whole multiple of the record size. A remainder means a partial record at
  // the end, and a record appended after it would not start on a record boundary. An empty file
  // passes both tests.
  if (file_size % EntryRecord::Size != 0) {
    return {{"The entries file " + name + " ends in a partial record,",
             "so the skipper is not entered in the regatta: nothing is added to it.",
             "The skipper was kept in the skipper file."}};
  }
  const size_t records = file_size / EntryRecord::Size;
  if (records >= static_cast<size_t>(MaxEntries)) {
    return {{"A regatta holds at most " + std::to_string(MaxEntries) + " racers, and " + name +
                 " already holds " + std::to_string(records) + ".",
             "The skipper is not entered in the regatta.",
             "The skipper was kept in the skipper file."}};
  }
  return {};
}

// The entry of the regatta at position `match` takes the skipper's data. Its racing name, class,
// number and race data stay; the yacht and its numbers are taken only where the skipper has
// them, so a record that leaves them empty never wipes an entry's handicap.
void UpdateEntry(Program& p, const std::filesystem::path& file, int match) {
  const Skipper& sk = p.model.SkipperBuffer;
  uint8_t record[EntryRecord::Size];
  // The record is read again by position, and if that fails nothing is written. Decoding the whole
  // record first lets the fields not assigned below go back with their old values.
  if (!ReadRecordAt(file, match, record, sizeof record, "RegattaEntryCheck")) return;
  Entry e;
  EntryRecord::Decode(record, e);
  // Copies a field only when the skipper has one: an empty PhrfNumber leaves the entry's number in
  // place, a filled one replaces it.
  auto take = [](auto& to, const auto& from) {
    if (!from.Empty()) to = from;
  };
  take(e.YachtType, sk.YachtType);
  take(e.SailNumber, sk.SailNumber);
  take(e.PhrfNumber, sk.PhrfNumber);
  take(e.TcfNumber, sk.TcfNumber);
  for (int k = 1; k <= 5; ++k) take(e.PortsmouthNumbers[k], sk.PortsmouthNumbers[k]);
  // These four are copied even when empty, so a crew name cleared in the skipper record is cleared
  // in the entry as well.
  e.LastName = sk.LastName;
  e.FirstName = sk.FirstName;
  e.YachtName = sk.YachtName;
  e.CrewName = sk.CrewName;
  // The entry's own number is passed back to the encoder, so the update does not renumber it.
  EntryRecord::Encode(e, e.EntryNumber, record);
  WriteRecordAt(file, match, record, sizeof record, "RegattaEntryCheck");
}

void OfferUpdate(Program& p, const std::filesystem::path& file, int match, const Entry& entered) {
  Screen& s = p.screen;
  const Skipper& sk = p.model.SkipperBuffer;
  s.WriteAt("          UPDATE REGATTA REGISTRATION INFORMATION         ", 6, 1, NormalAttr);
  s.WriteAt("  " + sk.RacerName.str() + " has apparently already been entered in the regatta.", 8,
            1, NormalAttr);
  s.WriteAt("  You may now update the existing regatta information for this skipper ", 9, 1,
            NormalAttr);
  s.WriteAt("  with the information you have just added or modified.", 10, 1, NormalAttr);
  s.WriteAt("                     Current Regatta     New Registration", 12, 1, NormalAttr);
  s.WriteAt("                       Information        Information", 13, 1, NormalAttr);
  // The views point into the entry and SkipperBuffer without copying; both outlive the loop that
  // prints them. The racing names are equal by the match, so the other lines are what lets the
  // user tell two people apart.
  const struct {
    const char* label;
    std::string_view entered, skipper;
  } lines[] = {
      {"        Racing Name:      ", entered.RacerName, sk.RacerName},
      {"        Name, Last.:      ", entered.LastName, sk.LastName},
      {"              First:      ", entered.FirstName, sk.FirstName},
      {"              Yacht:      ", entered.YachtName, sk.YachtName},
      {"             Sail #:      ", entered.SailNumber, sk.SailNumber},
  };
  int row = 15;
  for (const auto& line : lines) {
    s.WriteAt(std::string(line.label) + Pad15(line.entered) + "    " + std::string(line.skipper),
              row++, 1, NormalAttr);
  }
  s.GotoXY(1, 21);
  s.Write("  Do you wish to update this Skipper's regatta entry? ");
  if (!YesNoChooser(p)) return;
  s.GotoXY(1, 18);
  s.WriteLine("               Now updating information..... ");
  UpdateEntry(p, file, match);
  s.WriteLine();
  s.Write("               Done.      ");
}

// The 12 lines fill rows 9 to 20. Their trailing blanks matter, as they overwrite what OfferEntry
// wrote on these rows before.
void WriteClassChoiceHelp(Screen& s) {
  std::string hint_17 = "         classes shows only: \"1. _\"";
  hint_17.resize(61, ' ');
  const std::string lines[] = {std::string(48, ' '),
                               "         Select the racing class                ",
                               "         for this skipper  from                 ",
                               "         the list of classes on                 ",
                               "         the right.                          ",
                               std::string(45, ' '),
                               std::string(61, ' '),
                               "         NOTE:  If the list of                               ",
                               hint_17,
                               "         Then you need to return             ",
                               "         to menu item #1 to set up           ",
                               "         the classes for this regatta        "};
  int row = 9;
  for (const std::string& line : lines) s.WriteAt(line, row++, 1, NormalAttr);
}

void OfferEntry(Program& p, size_t file_size) {
  Screen& s = p.screen;
  const RegattaModel& m = p.model;
  const Skipper& sk = m.SkipperBuffer;
  const std::string name = sk.RacerName.str();
  s.WriteAt("     Registrant.: " + name, 7, 1, NormalAttr);
  s.WriteAt("     Full Name..: " + sk.LastName.str() + ", " + sk.FirstName.str(), 8, 1, NormalAttr);
  s.WriteAt("                   ENTER REGISTRANT IN REGATTA?      ", 11, 1, NormalAttr);
  s.WriteAt("      " + name + " is not yet entered in the regatta.", 13, 1, NormalAttr);
  s.GotoXY(1, 14);
  s.Write("      Do you wish to enter " + name + " in this regatta?  ");
  if (!YesNoChooser(p)) return;
  // Told before the class is asked for, so that nobody picks a class for an entry that cannot
  // be made.
  if (FileNotice refusal = AppendRefusal(p, file_size); !refusal.Empty()) {
    ShowFileNotice(p, refusal);
    return;
  }
  s.WriteAt(std::string(63, ' '), 12, 1, NormalAttr);
  s.WriteAt(std::string(63, ' '), 13, 1, NormalAttr);
  s.WriteAt(std::string(76, ' '), 14, 1, NormalAttr);
  s.WriteAt(std::string(78, ' '), 15, 1, NormalAttr);
  WriteClassChoiceHelp(s);
  DrawWideBox(p);
  // Classes count from 1 and the array from 0, so class k goes to index k - 1. A class not in use
  // still gets a line, shown as "_", which keeps line numbers equal to class numbers.
  std::array<std::string, MaxClasses> designations;
  for (int k = 1; k <= MaxClasses; ++k)
    designations[static_cast<size_t>(k - 1)] = ClassInUse(m, k) ? m.ClassName[k].str() : "_";
  // CANCEL gives 0 and "#" -1: neither chooses a class.
  const int chosen = ClassChooser(p, designations);
  // The flag is cleared whatever was chosen, so a CANCEL here ends only this offer and is not left
  // set for the code that runs next.
  p.menus.CancelFlag = false;
  if (chosen <= 0) return;
  ShowFileNotice(p, AppendEntryFromSkipper(p, chosen));
}

}  // namespace

// Runs one choice and returns without showing the menu again; items 3 and 5 do nothing.
void SkipperOptions(Program& p) {
  switch (ChooseOption(p)) {
    case 1:
      AddOrModifySkippers(p);
      break;
    case 2:
      DeleteSkippers(p);
      break;
    case 4:
      PrintFormsMenu(p);
      break;
    case 6:
      UpdateRegattaFromSkippers(p);
      break;
    case kExitItem:
      p.screen.ClrScr();
      break;
    default:  // the reserved items
      break;
  }
}

void AddOrModifySkippers(Program& p) {
  Screen& s = p.screen;
  for (;;) {
    s.NormalVideo();
    s.ClrScr();
    s.WriteAt("Select the record you wish", 7, 5, NormalAttr);
    s.WriteAt("to modify from the list", 8, 5, NormalAttr);
    s.WriteAt("at the right.", 9, 5, NormalAttr);
    const int item = PickSkipper(p);
    if (item == kPickCancel) return;
    if (item == kPickNewSkipper) {
      AddLoop(p);
      // Additions are sorted once, after the last one; appending does not move the records already
      // there.
      SortMailList(p);
      return;
    }
    if (!NamesRecord(p, item)) {
      BlankEntryMessage(p);
      return;
    }
    const bool again = ModifyRecord(p, item - kPickFirstRecord);
    // The sort can move any record, so the position just used is no longer valid. The next pass
    // builds the list anew from the sorted file.
    SortMailList(p);
    if (!again) return;
  }
}

void DeleteSkippers(Program& p) {
  Screen& s = p.screen;
  GridState& g = p.grid_state;
  Skipper& buffer = p.model.SkipperBuffer;
  for (;;) {
    s.NormalVideo();
    s.ClrScr();
    s.WriteAt("Select the Name that you ", 9, 5, NormalAttr);
    s.WriteAt("wish to DELETE from the", 10, 5, NormalAttr);
    s.WriteAt("list at the right.", 11, 5, NormalAttr);
    const int item = PickSkipper(p);
    // Leaving here keeps the records emptied so far until a later deletion ends with NO.
    if (item == kPickCancel || item == kPickNewSkipper) return;
    if (!NamesRecord(p, item)) {
      BlankEntryMessage(p);
      return;
    }
    // Earlier deletions in this loop only emptied last names, so no record has moved. An emptied
    // record is still listed, without its last name, until the compaction.
    const int k = item - kPickFirstRecord;
    ClearSkipper(buffer);
    ReadSkipper(p, k);
    g.grid.Clear();
    CopySkipperToForm(buffer, g.grid);
    DrawForm(p, g.grid);
    // The question box covers rows 10 to 14 of the form from column 10; the rest of the record
    // stays visible around it.
    s.WriteAt(std::string(45, ' '), 10, 10, NormalAttr);
    s.WriteAt("     DO YOU WISH TO DELETE THIS RECORD?      ", 11, 10, NormalAttr);
    for (int row = 12; row <= 14; ++row) s.WriteAt(std::string(45, ' '), row, 10, NormalAttr);
    s.GotoXY(24, 13);
    if (YesNoChooser(p)) {
      // An empty last name is the deletion mark that CompactSkipperFile looks for; the record
      // keeps its place until then.
      buffer.LastName.Clear();
      g.grid.Text(SkipperFormLastNameRow, SkipperFormField).Clear();
    }
    // This runs after either answer: after YES it stores the mark, after NO it writes back the
    // record that was read.
    WriteSkipper(p, SkipperWrite::Replace, k);
    if (!AskAgain(p, "      Do you wish to delete another record: ")) {
      // One compaction removes every record without a last name, including those left by an
      // earlier visit that ended with CANCEL.
      CompactSkipperFile(p);
      return;
    }
  }
}

void BlankEntryMessage(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.GotoXY(1, 10);
  s.WriteLine("          Sorry, but you have chosen a blank entry.");
  s.WriteLine("            You must select the name of a skipper");
  s.WriteLine("              on the list and then press enter.");
  s.WriteLine();
  s.Write("                 Press any key to continue: ");
  GetKey(p);
}

// Matching is by racing name alone, which is made from the last name and two letters of the first:
// Anna and Andrew Miller both give "MILLER, AN". That is why a match is shown for comparison and
// changed only after YES.
void RegattaEntryCheck(Program& p) {
  Screen& s = p.screen;
  const RegattaModel& m = p.model;
  s.NormalVideo();
  s.ClrScr();
  s.GotoXY(1, 3);
  s.WriteLine("     Regatta: " + m.EventTitle.str());
  s.WriteLine("     Date...: " + m.EventDate.str());
  s.WriteLine();

  const auto file = EntriesFilePath(p);
  CreateIfMissing(file, "RegattaEntryCheck");
  const Bytes data = ReadWholeFile(file, "RegattaEntryCheck");
  // The division drops a partial record at the end, so the loop decodes whole records only.
  const size_t records = data.size() / EntryRecord::Size;
  int match = -1;
  Entry matched;
  for (size_t k = 0; k < records; ++k) {
    Entry e;
    EntryRecord::Decode(data.data() + k * EntryRecord::Size, e);
    // The last entry of the racing name is the one shown and updated.
    if (e.RacerName == m.SkipperBuffer.RacerName) {
      // No break follows, so a later duplicate replaces an earlier one: with matches at positions
      // 2 and 5, match ends as 5.
      match = static_cast<int>(k);
      matched = e;
    }
  }
  if (match >= 0)
    OfferUpdate(p, file, match, matched);
  else
    OfferEntry(p, data.size());
}

}  // namespace kx
