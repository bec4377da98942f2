/*
 * Runs the registration screen, on which entries are edited twenty to a page and then saved.
 * RegistrationPages copies a page of entries into the grid and back, while RegistrationMode
 * handles keys, hints and the F1 lists. Both work on one RegistrationRows array, which holds what
 * a line carries but does not show, so a skipper picked with F1 reaches the entry only when the
 * page is stored. The entry count lives in the paging and in the model, and SyncEntryCount keeps
 * the two equal. RegistrationScreen fixes the order: sort by name, load, edit, save, sort by sail
 * number.
 */
#include "skippers/registration_grid.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/numbers.hpp"
#include "base/record_file.hpp"
#include "entry/sort_entries.hpp"
#include "handicaps/handicap_file.hpp"
#include "handicaps/handicap_pick_list.hpp"
#include "screen/boxes.hpp"
#include "screen/choosers.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/full_registration.hpp"
#include "skippers/skipper_file.hpp"
#include "skippers/skipper_pick_list.hpp"

namespace kx {
namespace {

constexpr int kFirstScreenRow = 3;  // table row r is screen row r + 2
constexpr int kHintRow = 24;
constexpr int kSkipperListLeft = 45;
// The typed-text box of the pick lists shows black on cyan.
constexpr uint8_t kPickListTypedAttr = 48;

struct FieldPlace {
  int col, width;
};
// Indexed by field number, so place 0 is a filler. The columns must match the underscores
// DrawRegistrationPage writes: "  1. " takes columns 1 to 5, the class is at 6, and the racer name
// fills 8 to 22.
constexpr std::array<FieldPlace, RegistrationFieldsPerRow + 1> kPlaces{
    {{0, 0}, {6, 1}, {8, 15}, {24, 10}, {35, 15}, {51, 29}}};

// Rows count from 1: on the page that starts at entry 21, row 3 is entry 23.
int EntryOfRow(const GridRun& run, int row) {
  return run.PageStart() + row - 1;
}

void WriteFieldNormally(Program& p, const GridCell& cell) {
  p.screen.WriteAt(FieldWithTemplate(cell), cell.row, cell.col, NormalAttr);
}

void ShowRow(Program& p, GridRun& run, int row) {
  for (int f = 1; f <= RegistrationFieldsPerRow; ++f) WriteFieldNormally(p, run.Cell(row, f));
}

// Goes by the class as it stands in the field, not by the stored entry, so a class just typed
// already decides which handicap is taken.
ScoringSystem SystemOfRow(const Program& p, GridRun& run, int row) {
  return ClassScoringSystem(p.model, ClassFromField(run.Cell(row, RegistrationClassField).text));
}

// The number a class scored by its own handicap takes from a boat's numbers; none for the
// one-design classes and for a field that names no scored class.
template <typename Numbers>
std::optional<std::string> OwnHandicap(ScoringSystem system, const Numbers& n,
                                       bool empty_unless_first) {
  // An empty number still comes back as a value. Only a system without a number of its own gives
  // nullopt, and callers rely on that difference.
  switch (system) {
    case ScoringSystem::TimeOnDistance:
      return n.PhrfNumber.str();
    case ScoringSystem::TimeOnTime:
      return n.TcfNumber.str();
    case ScoringSystem::Portsmouth:
      return JoinPortsmouth(n.PortsmouthNumbers, empty_unless_first);
    default:
      return std::nullopt;
  }
}

bool IsOneDesign(ScoringSystem system) {
  return system == ScoringSystem::OneDesignByTime || system == ScoringSystem::OneDesignByPosition;
}

// The handicap of a picked or looked-up boat: its own number, "NA" for a one-design class, and
// nothing when the class field names no scored class (a guess there would be stored).
template <typename Numbers>
std::string PickedHandicap(ScoringSystem system, const Numbers& n) {
  // Passing true makes a boat without a first Portsmouth number give an empty text instead of
  // "////", so a later lookup still finds the field empty.
  if (auto own = OwnHandicap(system, n, true)) return *own;
  return IsOneDesign(system) ? "NA" : "";
}

// The grid's texts can hold more than a column shows, so the cut to the column width has to happen
// here.
void SetField(GridArea& grid, int row, int field, std::string_view text) {
  grid.Text(row, field) = text.substr(0, static_cast<size_t>(kPlaces[field].width));
}

// Call this after each change to the paging's count. The cap keeps the count within the entries
// the model can hold.
void SyncEntryCount(Program& p, GridPaging& paging) {
  paging.EntryCount = std::min(paging.EntryCount, MaxEntries);
  p.model.EntryCount = paging.EntryCount;
}

// Carries pages between the model's entries and the grid. What has no column travels in rows_, so
// loading and storing must treat the same set of members.
class RegistrationPages : public GridPages {
 public:
  RegistrationPages(Program& p, RegistrationRows& rows, GridPaging& paging)
      : p_(p), rows_(rows), paging_(paging) {}

  void DrawPage(GridRun& run, int page_start) override {
    DrawRegistrationPage(p_, run, page_start);
  }

  // The cells must have been declared by DrawRegistrationPage first, because the texts are written
  // at the positions held in them.
  void LoadPage(GridRun& run, int page_start) override {
    GridArea& grid = run.grid();
    for (int r = 1; r <= RegistrationRowsPerPage; ++r) {
      const Entry& e = p_.model.Entries[page_start + r - 1];
      grid.Text(r, RegistrationClassField) = ClassFieldText(e.EntryClass);
      grid.Text(r, RegistrationRacerField) = e.RacerName.View();
      grid.Text(r, RegistrationSailField) = e.SailNumber.View();
      grid.Text(r, RegistrationYachtTypeField) = e.YachtType.View();
      grid.Text(r, RegistrationHandicapField) = HandicapFieldText(e.HandicapText.View());
      RegistrationRow& row = rows_[r];
      // The reset drops the taken mark and the handicap numbers of the page shown before. Left
      // standing, they would be stored into this page's entries.
      row = RegistrationRow{};
      row.LastName = e.LastName;
      row.FirstName = e.FirstName;
      row.YachtName = e.YachtName;
      row.CrewName = e.CrewName;
      for (int f = 1; f <= RegistrationFieldsPerRow; ++f) {
        const GridCell& cell = grid.Cell(r, f);
        p_.screen.WriteAt(cell.text.View(), cell.row, cell.col, NormalAttr);
      }
    }
    run.ed().CurrentRow = 1;
    run.ed().CurrentField = RegistrationClassField;
  }

  void StorePage(GridRun& run, int page_start) override {
    RegattaModel& m = p_.model;
    const GridArea& grid = run.grid();
    for (int r = 1; r <= RegistrationRowsPerPage; ++r) {
      const int n = page_start + r - 1;
      Entry& e = m.Entries[n];
      RegistrationRow& row = rows_[r];
      e.EntryNumber = n;
      e.RacerName = grid.Text(r, RegistrationRacerField).View();
      e.SailNumber = grid.Text(r, RegistrationSailField).View();
      const StrN<80>& class_text = grid.Text(r, RegistrationClassField);
      // ClassFromField gives 0 for an empty text, so without this test a blanked field would wipe
      // out the entry's class. A typed "0" does set class 0.
      if (!class_text.Empty()) e.EntryClass = ClassFromField(class_text);
      // The test also guards the index: an entry can hold a number that is no class, and ClassName
      // must not be read with it.
      if (IsClassNumber(e.EntryClass))
        e.EntryClassName = m.ClassName[e.EntryClass].View();
      else
        e.EntryClassName.Clear();
      e.LastName = row.LastName;
      e.FirstName = row.FirstName;
      e.YachtName = row.YachtName;
      e.CrewName = row.CrewName;
      e.YachtType = grid.Text(r, RegistrationYachtTypeField).View();
      e.HandicapText = StoredHandicapText(grid.Text(r, RegistrationHandicapField).View());
      if (row.TakenFromSkipperFile) {
        // The finishes and special handicaps were the racer's before.
        for (int race = 1; race <= MaxRaces; ++race) {
          e.FinishEntry[race].Clear();
          e.RaceHandicap[race].Clear();
        }
        // Copied only for a line taken from the skipper file. LoadPage leaves these members of the
        // row empty, so copying them for other lines would erase the entry's numbers.
        e.PhrfNumber = row.PhrfNumber;
        e.TcfNumber = row.TcfNumber;
        e.PortsmouthNumbers = row.PortsmouthNumbers;
        // Storing the same page again must not clear finishes a second time, so the mark is used
        // up here.
        row.TakenFromSkipperFile = false;
      }
      // A racer typed on a page beyond the entries is kept: the save writes up to the count.
      if (!e.RacerName.Empty()) paging_.EntryCount = std::max(paging_.EntryCount, n);
    }
    SyncEntryCount(p_, paging_);
  }

  // The page was stored when the run ended.
  void StoreAskedPage(GridRun&, int) override {}

 private:
  Program& p_;
  RegistrationRows& rows_;
  GridPaging& paging_;
};

// The class chooser's bar starts on the line of the entry's class (class 1 when it has none).
int ChooserLineOfClass(const RegattaModel& m, int class_number) {
  auto line_of = [&](int k) {
    if (!ClassInUse(m, k)) return 0;
    int line = 1;  // CANCEL
    for (int c = 1; c <= k; ++c)
      if (ClassInUse(m, c)) ++line;
    return line;
  };
  if (!IsClassNumber(class_number)) class_number = 1;
  int line = line_of(class_number);
  if (line == 0) line = line_of(1);
  return line == 0 ? 1 : line;
}

}  // namespace

// Fills only the unseen part; the caller sets the visible fields. The mark set last makes
// StorePage clear the former racer's finishes and take over these handicap numbers.
void TakeSkipperIntoRow(const Skipper& s, RegistrationRow& row) {
  row.LastName = s.LastName;
  row.FirstName = s.FirstName;
  row.YachtName = s.YachtName;
  row.CrewName = s.CrewName;
  row.PhrfNumber = s.PhrfNumber;
  row.TcfNumber = s.TcfNumber;
  row.PortsmouthNumbers = s.PortsmouthNumbers;
  row.TakenFromSkipperFile = true;
}

int ClassFromField(std::string_view text) {
  if (!text.empty()) {
    // Only the first character is looked at, so any text that begins with "A" is class 10.
    switch (text[0]) {
      case 'A':
      case 'a':
        return 10;
      case 'B':
      case 'b':
        return 11;
      case 'C':
      case 'c':
        return 12;
    }
  }
  return ReadWholeNumber(text);
}

std::string ClassFieldText(int class_number) {
  if (class_number == 0) return "";
  if (IsClassNumber(class_number)) return ClassLabel(class_number);
  return std::to_string(class_number);
}

std::string HandicapFieldText(std::string_view stored) {
  return stored == "1" ? "NA" : std::string(stored);
}

// The match is exact. "NA" comes from a loaded entry or a pick, since Allowed accepts no letters
// in this field.
std::string StoredHandicapText(std::string_view field) {
  return field == "NA" ? "1" : std::string(field);
}

std::string JoinPortsmouth(const Array1<StrN<6>, 5>& numbers, bool empty_unless_first) {
  if (empty_unless_first && numbers[1].Empty()) return "";
  std::string text = numbers[1].str();
  // Empty numbers keep their slash, so each number keeps its place: "90", "88" and three empty
  // ones give "90/88///".
  for (int k = 2; k <= 5; ++k) text += "/" + numbers[k].str();
  return text;
}

bool RegistrationMode::Allowed(GridRun& run, int row, int field, char ch) {
  // The slash is needed for joined Portsmouth numbers.
  if (field == RegistrationHandicapField)
    return ch == '-' || ch == '.' || ch == '/' || (ch >= '0' && ch <= '9');
  return GridMode::Allowed(run, row, field, ch);
}

bool RegistrationMode::UpperCase(GridRun&, int, int field) {
  return field == RegistrationRacerField || field == RegistrationYachtTypeField;
}

void RegistrationMode::ShowHint(GridRun& run) {
  Screen& s = p_.screen;
  // Blanks the whole row first, so that fields without an F1 list do not keep the hint of the
  // field just left.
  s.WriteAt(std::string(Screen::Cols, ' '), kHintRow, 1, NormalAttr);
  const char* hint = nullptr;
  switch (run.Field()) {
    case RegistrationClassField:
      hint = "            ===  PRESS F1 FOR LIST OF AVAILABLE CLASSES  === ";
      break;
    case RegistrationRacerField:
      hint = "  ===  PRESS F1 FOR LIST OF SKIPPERS IN THE PERMANENT REGISTRATION LIST ===   ";
      break;
    case RegistrationYachtTypeField:
      hint = "         ====   PRESS F1 FOR THE HELP LIST OF HANDICAP NUMBERS   ====         ";
      break;
  }
  if (hint) s.WriteAt(hint, kHintRow, 1, BrightAttr);
}

void RegistrationMode::Lookup(GridRun& run) {
  if (HandicapLookupOn) LookupHandicap(p_, run);
}

void RegistrationMode::F1(GridRun& run) {
  switch (run.Field()) {
    case RegistrationClassField:
      ClassList(run);
      return;
    case RegistrationRacerField:
      SkipperList(run);
      return;
    case RegistrationYachtTypeField:
      HandicapList(run);
      return;
  }
}

void RegistrationMode::ClassList(GridRun& run) {
  Screen& s = p_.screen;
  RegattaModel& m = p_.model;
  const int row = run.Row();
  ScreenBuffer saved;
  s.SaveScreen(1, 1, Screen::Cols, Screen::Rows, saved);
  const uint8_t attr = s.TextAttr;
  s.NormalVideo();
  DrawWideBox(p_);
  std::array<std::string, MaxClasses> designations;
  // Classes count from 1 and the array from 0, hence k - 1. An unused class is passed as "_", so
  // the later classes keep their places.
  for (int k = 1; k <= MaxClasses; ++k)
    designations[static_cast<size_t>(k - 1)] = ClassInUse(m, k) ? m.ClassName[k].str() : "_";
  p_.menus.ClassChooserLine = ChooserLineOfClass(m, m.Entries[EntryOfRow(run, row)].EntryClass);
  // CANCEL (0) and "#" (-1) choose nothing.
  const int chosen = ClassChooser(p_, designations);
  p_.menus.CancelFlag = false;
  s.RestoreScreen(1, 1, Screen::Cols, Screen::Rows, saved);
  s.TextAttr = attr;
  // Assigned directly because SetField would cut "10" to the column's single character, and the
  // entry would land in class 1.
  if (chosen > 0) run.grid().Text(row, RegistrationClassField) = std::to_string(chosen);
  ShowRow(p_, run, row);
  run.Go(row, RegistrationRacerField);
}

void RegistrationMode::SkipperList(GridRun& run) {
  Screen& s = p_.screen;
  const int row = run.Row();
  ScreenBuffer saved;
  s.SaveScreen(1, 1, Screen::Cols, Screen::Rows, saved);
  const uint8_t attr = s.TextAttr;
  s.TextAttr = kPickListTypedAttr;
  const int position = SkipperPickList(p_, kSkipperListLeft);
  s.TextAttr = attr;
  if (position == 2) {  // NEW SKIPPER
    FullRegistration(p_, run.g, EntryOfRow(run, row), rows_[row]);
    // The page is drawn afresh here instead of restored from the saved screen. Drawing clears the
    // screen, so the texts have to be written after it.
    DrawRegistrationPage(p_, run, run.PageStart());
    WriteRegistrationTexts(p_, run);
    s.TextAttr = attr;
    run.Go(row, RegistrationRacerField);
    return;
  }
  s.RestoreScreen(1, 1, Screen::Cols, Screen::Rows, saved);
  // The list's first two positions are CANCEL and NEW SKIPPER, so position 3 is record 0 of the
  // skipper file and position 5 is record 2.
  if (position >= 3) {
    PickSkipper(run, position - 3);
    return;
  }
  ShowRow(p_, run, row);
  // CANCEL goes back to the class; no choice (Esc, a filler) stays where it was.
  run.Go(row, position == 1 ? RegistrationClassField : RegistrationRacerField);
}

void RegistrationMode::PickSkipper(GridRun& run, int position) {
  Screen& s = p_.screen;
  const int row = run.Row();
  // Readability is tested first because SkipperCount creates a missing file. The range test
  // matters too: ReadSkipper leaves the buffer unchanged past the last record, and the line would
  // be filled with the skipper read before.
  if (!FileReadable(SkipperFilePath(p_)) || position >= SkipperCount(p_)) {
    ScreenBuffer saved;
    s.SaveScreen(1, 1, Screen::Cols, Screen::Rows, saved);
    const uint8_t attr = s.TextAttr;
    s.NormalVideo();
    s.ClrScr();
    s.WriteAt("Sorry, but there is no Registration file.", 10, 10, NormalAttr);
    s.WriteAt("Press any key to continue: ", 12, 10, NormalAttr);
    // The prompt starts at column 10 and is 27 characters long, so the cursor waits at column 37,
    // just behind it.
    s.GotoXY(37, 12);
    GetKey(p_);
    s.RestoreScreen(1, 1, Screen::Cols, Screen::Rows, saved);
    s.TextAttr = attr;
    ShowRow(p_, run, row);
    run.Go(row, RegistrationRacerField);
    return;
  }
  ReadSkipper(p_, position);
  // A reference into the shared buffer, not a copy: another ReadSkipper before the end of this
  // method would change the skipper under it.
  const Skipper& skipper = p_.model.SkipperBuffer;
  GridArea& grid = run.grid();
  SetField(grid, row, RegistrationRacerField, skipper.RacerName.View());
  SetField(grid, row, RegistrationSailField, skipper.SailNumber.View());
  SetField(grid, row, RegistrationYachtTypeField, skipper.YachtType.View());
  TakeSkipperIntoRow(skipper, rows_[row]);
  // Replaces the former racer's handicap even with an empty text. That is what lets the lookup
  // below fill the field from the yacht class, as it leaves a filled one alone.
  SetField(grid, row, RegistrationHandicapField,
           PickedHandicap(SystemOfRow(p_, run, row), skipper));
  LookupHandicap(p_, run);
  ShowRow(p_, run, row);
  run.Go(row, skipper.SailNumber.Empty() ? RegistrationSailField : RegistrationYachtTypeField);
}

void RegistrationMode::HandicapList(GridRun& run) {
  const int row = run.Row();
  const int slot = HandicapPickListOverForm(p_, kPickListTypedAttr);
  if (slot >= 1) {
    const HandicapItem& item = p_.model.HandicapList[slot];
    GridArea& grid = run.grid();
    SetField(grid, row, RegistrationYachtTypeField, item.YachtType.View());
    // For a one-design or unscored class there is no own number, and the handicap already in the
    // field stays.
    if (auto own = OwnHandicap(SystemOfRow(p_, run, row), item, false))
      SetField(grid, row, RegistrationHandicapField, *own);
  }
  // Chosen or not, the page is stored and drawn again.
  run.EndTheRun(GridOutcome::StorePage);
}

void LookupHandicap(Program& p, GridRun& run) {
  const int row = run.Row();
  GridArea& grid = run.grid();
  if (!grid.Text(row, RegistrationHandicapField).Empty() ||
      grid.Text(row, RegistrationYachtTypeField).Empty() ||
      grid.Text(row, RegistrationSailField).Empty())
    return;
  Screen& s = p.screen;
  // The lookup runs while the user moves between fields, so the cursor is put back where it was at
  // the end.
  const int x = s.WhereX(), y = s.WhereY();
  const std::optional<HandicapItem> found =
      FindHandicapRecord(p, grid.Text(row, RegistrationYachtTypeField).View());
  if (found)
    SetField(grid, row, RegistrationHandicapField,
             PickedHandicap(SystemOfRow(p, run, row), *found));
  WriteFieldNormally(p, grid.Cell(row, RegistrationHandicapField));
  // The tone depends on the record, not on the result: a record found for a line without a scored
  // class leaves the field empty and stays silent.
  if (!found) run.Beep();
  s.GotoXY(x, y);
}

void DrawRegistrationPage(Program& p, GridRun& run, int page_start) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.WriteAt("  Class #   Racer Name   Sail No.    Yacht Class    HNDCP #", 1, 1, NormalAttr);
  if (run.paging) {
    // Opening the page at 41 with 40 entries makes the count 41. Drawing that page again adds
    // nothing, because 41 is no longer beyond the count.
    if (page_start > run.paging->EntryCount) ++run.paging->EntryCount;
    SyncEntryCount(p, *run.paging);
  }
  for (int r = 1; r <= RegistrationRowsPerPage; ++r) {
    std::string number = std::to_string(page_start + r - 1);
    // Right-aligns the number in three places, so 7 becomes "  7". The min keeps the unsigned
    // subtraction from wrapping on a longer number.
    number.insert(0, 3 - std::min<size_t>(number.size(), 3), ' ');
    s.WriteAt(
        number + ". _ _______________ __________ _______________ _____________________________",
        r + kFirstScreenRow - 1, 1, NormalAttr);
    for (int f = 1; f <= RegistrationFieldsPerRow; ++f)
      run.grid().Declare(r, f, r + kFirstScreenRow - 1, kPlaces[f].col, kPlaces[f].width);
  }
  s.WriteAt(" <Ctrl/Enter or F2: Process Data>   <F9: Last Screen>   <F10: Next Screen>", 25, 1,
            NormalAttr);
}

void WriteRegistrationTexts(Program& p, GridRun& run) {
  for (int r = 1; r <= RegistrationRowsPerPage; ++r) ShowRow(p, run, r);
}

void RegistrationScreen(Program& p, GridState& g) {
  RegattaModel& m = p.model;
  RegistrationRows rows;
  RegistrationMode mode(p, rows);
  g.grid.Clear();
  SortEntriesByName(p);
  GridPaging paging{1, 0};
  mode.HandicapLookupOn = FileReadable(HandicapFilePath(p));
  // The screen edits and saves every class, whatever an earlier visit loaded. The load also
  // takes the settings into the working copies.
  m.LoadAllClasses = true;
  LoadEntriesFileTelling(p);
  // The count is known only after the load, and it must be set before the page loop, whose drawing
  // and storing work from it.
  paging.EntryCount = m.EntryCount;

  RegistrationPages pages(p, rows, paging);
  RunPageLoop(p, g, mode, pages, paging, RegistrationFieldsPerRow, RegistrationRowsPerPage);

  mode.HandicapLookupOn = false;
  // The page loop has stored the pages into the model by now; the save has to come before the sort
  // by sail number.
  SaveEntriesFileTelling(p);
  SortEntriesBySailNumber(p);
}

}  // namespace kx
