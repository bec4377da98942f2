/*
 * Takes a new skipper on a full-screen form and carries the answers through to the skipper file,
 * the regatta's entries file and the grid line the user came from. The form has no grid of its
 * own: it borrows the cells of the registration grid, so the whole GridState is copied first and
 * put back afterwards. Between the steps the data travels in SkipperBuffer, which the form fills
 * and the skipper append, the entry check and the grid line are all served from. The drawing,
 * declaring and copying helpers also serve a form with a wider zip code.
 */
#include "skippers/full_registration.hpp"

#include <array>
#include <string>

#include "base/record_file.hpp"
#include "handicaps/handicap_pick_list.hpp"
#include "screen/boxes.hpp"
#include "screen/choosers.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/skipper_file.hpp"

namespace kx {
namespace {

// The template labels are 21 characters long with their colon and blank, so the typed text starts
// in column 22, on the first underscore.
constexpr int kFormColumn = 22;
constexpr int kFormFieldsPerRow = 1;
constexpr int kFullRegistrationZipWidth = 5;
constexpr int kHintColumn = 42;
constexpr int kHandicapFieldWidth = 29;  // the registration grid's HNDCP #
// The typed-text box of the pick lists shows black on cyan.
constexpr uint8_t kPickListTypedAttr = 48;

// Only the screen row and width vary, because all fields share kFormColumn. The table's entry 0 is
// a filler that lets form rows index it from 1. Form row 11 sits on screen row 13 but form row 12
// on 15, since the yacht heading takes screen row 14.
struct FormField {
  int screen_row, width;
};
// Form rows 1..21; the zip code's width is the variant's.
constexpr std::array<FormField, SkipperFormRows + 1> kFormFields{
    {{0, 0},  {3, 15}, {4, 15},  {5, 30},  {6, 15},  {7, 35},  {8, 35},  {9, 25},
     {10, 2}, {11, 0}, {12, 13}, {13, 13}, {15, 15}, {16, 15}, {17, 10}, {18, 6},
     {19, 6}, {20, 6}, {21, 6},  {22, 6},  {23, 6},  {24, 6}}};

// The question for every entry already in the regatta under the racing name; false for NO.
bool EnterAgain(Program& p, const std::string& name) {
  Screen& s = p.screen;
  s.GotoXY(1, 15);
  s.WriteLine("                       PROBLEM:              ");
  s.WriteLine("     " + name + " has apparently already been entered");
  s.WriteLine("     in the regatta.  Do you wish to enter " + name + " again?");
  s.GotoXY(25, 19);
  return YesNoChooser(p);
}

void WriteClassChoiceHelp(Screen& s) {
  // This line lands on screen row 17, the ninth of twelve written from row 9 to row 20. The
  // padding to 61 columns overwrites what the form left there, as the blank lines above it do.
  std::string hint_17 = "         classes shows only: \"1. _\"";
  hint_17.resize(61, ' ');
  const std::string lines[] = {std::string(45, ' '),
                               "         Select the racing class             ",
                               "         for this skipper  from              ",
                               "         the list of classes on              ",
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

// Why no entry can be appended to an entries file of this size; empty when one can.
FileNotice AppendRefusal(const Program& p, size_t file_size) {
  // The partial record is tested before the limit. Records are found at multiples of
  // EntryRecord::Size, so anything appended after a fragment would start off such a boundary and
  // be decoded from the wrong bytes.
  const std::string name = EntriesFilePath(p).filename().string();
  const size_t records = file_size / EntryRecord::Size;
  if (file_size % EntryRecord::Size != 0) {
    return {{"The entries file " + name + " ends in a partial record,",
             "so the skipper is not entered in the regatta: nothing is added to it.",
             "The skipper was kept in the skipper file.",
             "Keep a copy of the entries file and repair it."}};
  }
  // The test is for a further entry: a file with MaxEntries - 1 records still takes one, and one
  // with exactly MaxEntries is refused.
  if (records >= static_cast<size_t>(MaxEntries)) {
    return {{"A regatta holds at most " + std::to_string(MaxEntries) + " racers, and " + name +
                 " already holds " + std::to_string(records) + ".",
             "The skipper is not entered in the regatta.",
             "The skipper was kept in the skipper file."}};
  }
  return {};
}

// Entered and NoClass both let FullRegistration fill the grid line and return true; Declined and
// Refused leave the line as it was. In all four cases the skipper is already in the skipper file.
enum class CheckOutcome {
  Entered,   // a class was chosen and the entry appended
  NoClass,   // CANCEL or "#" in the class list: no entry, the line still takes the racer
  Declined,  // NO to entering a racer already in the regatta again
  Refused,   // the entries file can take no entry
};

// Looks the racing name up among the regatta's entries, asks for the class and appends the
// entry.
CheckOutcome RegattaCheck(Program& p, Entry& current) {
  const auto file = EntriesFilePath(p);
  // Creating the file first lets the first racer of a regatta pass through the same code: an empty
  // file has no remainder, no records and so no question.
  CreateIfMissing(file, "FullRegistration");
  const Bytes data = ReadWholeFile(file, "FullRegistration");
  // Told before any question, so that nothing is asked for an entry that cannot be made.
  if (FileNotice refusal = AppendRefusal(p, data.size()); !refusal.Empty()) {
    ShowFileNotice(p, refusal);
    return CheckOutcome::Refused;
  }
  const Skipper& skipper = p.model.SkipperBuffer;
  const size_t records = data.size() / EntryRecord::Size;
  // The search decodes the file itself instead of using the loaded entries, so it covers all
  // classes whatever is loaded. Two earlier entries under the name bring two questions, and the
  // first NO ends the check.
  for (size_t k = 0; k < records; ++k) {
    Entry entered;
    EntryRecord::Decode(data.data() + k * EntryRecord::Size, entered);
    if (entered.RacerName == skipper.RacerName && !EnterAgain(p, skipper.RacerName.str()))
      return CheckOutcome::Declined;
  }

  WriteClassChoiceHelp(p.screen);
  DrawWideBox(p);
  const RegattaModel& m = p.model;
  // The list counts from 0 and classes from 1, so class 3 stands in designations[2]. Unused
  // classes keep a "_" in their place; leaving them out would shift the later names and the chosen
  // number would no longer be the class number.
  std::array<std::string, MaxClasses> designations;
  for (int k = 1; k <= MaxClasses; ++k)
    designations[static_cast<size_t>(k - 1)] = ClassInUse(m, k) ? m.ClassName[k].str() : "_";
  // CANCEL gives 0 and "#" -1: neither chooses a class.
  const int chosen = ClassChooser(p, designations);
  // CANCEL has been answered here as "no class"; a flag left standing could be taken for a cancel
  // by the screens that follow.
  p.menus.CancelFlag = false;
  if (chosen <= 0) return CheckOutcome::NoClass;
  // The append reads the file and checks it again for itself. The check above serves only to spare
  // the user pointless questions.
  if (FileNotice refusal = AppendEntryFromSkipper(p, chosen); !refusal.Empty()) {
    ShowFileNotice(p, refusal);
    return CheckOutcome::Refused;
  }
  // Set only once the record is in the file, so a refusal or CANCEL leaves the class the grid line
  // already had.
  current.EntryClass = chosen;
  return CheckOutcome::Entered;
}

// The grid line takes the new racer, as a skipper picked from the list would.
void FillGridRow(Program& p, GridArea& grid, int row, const Entry& current,
                 RegistrationRow& hidden) {
  const RegattaModel& m = p.model;
  const Skipper& skipper = m.SkipperBuffer;
  // Without a class the field keeps its text, which is what the restored grid held.
  if (current.EntryClass > 0)
    grid.Text(row, RegistrationClassField) = ClassFieldText(current.EntryClass);
  grid.Text(row, RegistrationRacerField) = skipper.RacerName.View();
  grid.Text(row, RegistrationSailField) = skipper.SailNumber.View();
  grid.Text(row, RegistrationYachtTypeField) = skipper.YachtType.View();
  std::string handicap;
  // The line shows the one handicap that the class's scoring system works with. For a system not
  // listed here the text stays empty, which also clears the previous racer's handicap.
  switch (ClassScoringSystem(m, current.EntryClass)) {
    case ScoringSystem::OneDesignByPosition:
      handicap = "   NA  ";
      break;
    case ScoringSystem::TimeOnDistance:
      handicap = skipper.PhrfNumber.str();
      break;
    case ScoringSystem::TimeOnTime:
      handicap = skipper.TcfNumber.str();
      break;
    case ScoringSystem::Portsmouth:
      handicap = JoinPortsmouth(skipper.PortsmouthNumbers, false);
      break;
    default:
      break;
  }
  // A text shorter than the field, even an empty one, passes whole, because substr from position 0
  // only limits the length.
  grid.Text(row, RegistrationHandicapField) = handicap.substr(0, kHandicapFieldWidth);
  TakeSkipperIntoRow(skipper, hidden);
}

}  // namespace

// The zip code width doubles as the choice of variant: exactly 5 means full registration, and any
// other width draws the ten-column template. Pass the same width to DeclareSkipperForm, or the
// underscores and the editable field will differ.
void DrawSkipperFormTemplate(Screen& s, int zip_code_width) {
  // Skipper maintenance takes the whole zip code and leaves out the yacht class examples.
  const bool full_registration = zip_code_width == kFullRegistrationZipWidth;
  // Screen rows 11 and 15 are absent because their texts depend on the variant; they are written
  // after the loop.
  static constexpr struct {
    int row;
    const char* text;
  } kLines[] = {
      {1, "                  PARTICIPANT FULL REGISTRATION "},
      {3, "NAME: Last.........: _______________"},
      {4, "      First........: _______________"},
      {5, "      Crew Name....: ______________________________"},
      {6, "      Racing Name..: _______________"},
      {7, "Street Address.....: ___________________________________"},
      {8, "                     ___________________________________"},
      {9, "City...............: ________________________"},
      {10, "State..............: __"},
      {12, "Home Telephone.....: _____________"},
      {13, "Business Telephone.: _____________"},
      {14, "                       YACHT INFORMATION "},
      {16, "Yacht Name.........: _______________ "},
      {17, "Sail Number........: __________ "},
      {18, "PHRF Number........: ______ "},
      {19, "TCF Number.........: ______ "},
      {20, "Portsmouth (d-pn)..: ______ "},
      {21, "  Prtsmth-light....: ______ "},
      {22, "  Prtsmth-medium...: ______ "},
      {23, "  Prtsmth-heavy....: ______ "},
      {24, "  Prtsmth-Multihull: ______ "},
      {25, "        Ctrl/Enter or F2: Process Data> "},
  };
  for (const auto& line : kLines) s.WriteAt(line.text, line.row, 1, NormalAttr);
  s.WriteAt(full_registration ? "Zip Code...........: _____" : "Zip Code...........: __________",
            11, 1, NormalAttr);
  s.WriteAt(full_registration ? "Yacht Class........: _______________  (e.g. Catalina 22, Hobie 16)"
                              : "Yacht Class........: _______________ ",
            15, 1, NormalAttr);
}

void DeclareSkipperForm(GridArea& grid, int zip_code_width) {
  for (int r = 1; r <= SkipperFormRows; ++r) {
    // The table holds 0 for the zip code, and this choice keeps that 0 from reaching Declare. With
    // a width of 5, form row 9 becomes screen row 11, column 22, 5 wide.
    const int width = r == SkipperFormZipCodeRow ? zip_code_width : kFormFields[r].width;
    grid.Declare(r, SkipperFormField, kFormFields[r].screen_row, kFormColumn, width);
  }
}

// The row numbers must agree with kFormFields, the template labels and CopySkipperToForm. Each row
// is assigned even when empty, so a field blanked on the form blanks the skipper's too.
void CopyFormToSkipper(const GridArea& grid, Skipper& s) {
  auto text = [&](int row) { return grid.Text(row, SkipperFormField).View(); };
  s.LastName = text(1);
  s.FirstName = text(2);
  s.CrewName = text(3);
  s.RacerName = text(4);
  s.StreetLine1 = text(5);
  s.StreetLine2 = text(6);
  s.City = text(7);
  s.State = text(8);
  s.ZipCode = text(9);
  s.HomePhone = text(10);
  s.BusinessPhone = text(11);
  s.YachtType = text(12);
  s.YachtName = text(13);
  s.SailNumber = text(14);
  s.PhrfNumber = text(15);
  s.TcfNumber = text(16);
  // Number k comes from form row 16 + k, so 1 to 5 are read from rows 17 to 21.
  for (int k = 1; k <= 5; ++k) s.PortsmouthNumbers[k] = text(SkipperFormPortsmouthRow + k - 1);
}

// The mirror of CopyFormToSkipper; change the two together. Only the grid's texts are set, and
// nothing is drawn here.
void CopySkipperToForm(const Skipper& s, GridArea& grid) {
  auto set = [&](int row, std::string_view value) { grid.Text(row, SkipperFormField) = value; };
  set(1, s.LastName);
  set(2, s.FirstName);
  set(3, s.CrewName);
  set(4, s.RacerName);
  set(5, s.StreetLine1);
  set(6, s.StreetLine2);
  set(7, s.City);
  set(8, s.State);
  set(9, s.ZipCode);
  set(10, s.HomePhone);
  set(11, s.BusinessPhone);
  set(12, s.YachtType);
  set(13, s.YachtName);
  set(14, s.SailNumber);
  set(15, s.PhrfNumber);
  set(16, s.TcfNumber);
  for (int k = 1; k <= 5; ++k) set(SkipperFormPortsmouthRow + k - 1, s.PortsmouthNumbers[k]);
}

// Upper case in the racing name matters beyond looks: RegattaCheck compares names with ==, so a
// name typed here in small letters still meets the same name entered earlier through this form.
bool FullRegistrationMode::UpperCase(GridRun&, int row, int) {
  return row == SkipperFormRacerNameRow || row == SkipperFormStateRow ||
         row == SkipperFormYachtTypeRow;
}

void FullRegistrationMode::ShowHint(GridRun& run) {
  if (run.Row() < SkipperFormYachtTypeRow) return;
  Screen& s = p_.screen;
  s.WriteAt("PRESS F1 FOR A LIST OF", 17, kHintColumn, BrightAttr);
  s.WriteAt("YACHTS AND HANDICAP NUMBERS", 18, kHintColumn, BrightAttr);
  s.WriteAt("THAT ARE IN THE SYSTEM.", 19, kHintColumn, BrightAttr);
  s.WriteAt("YOU CAN THEN INSERT THEM ", 21, kHintColumn, BrightAttr);
  s.WriteAt("AUTOMATICALLY FROM THE LIST.", 22, kHintColumn, BrightAttr);
}

void FullRegistrationMode::F1(GridRun& run) {
  Screen& s = p_.screen;
  // The cursor position is kept because the pick list and the repainting both move it; it is put
  // back whether or not a yacht was picked.
  const int x = s.WhereX(), y = s.WhereY();
  const int slot = HandicapPickListOverForm(p_, kPickListTypedAttr);
  // A slot below 1 means nothing was picked, and the form keeps its texts. HandicapList is
  // numbered from 1.
  if (slot >= 1) {
    const HandicapItem& item = p_.model.HandicapList[slot];
    GridArea& grid = run.grid();
    grid.Text(SkipperFormYachtTypeRow, SkipperFormField) = item.YachtType.View();
    grid.Text(SkipperFormPhrfRow, SkipperFormField) = item.PhrfNumber.View();
    grid.Text(SkipperFormTcfRow, SkipperFormField) = item.TcfNumber.View();
    for (int k = 1; k <= 5; ++k)
      grid.Text(SkipperFormPortsmouthRow + k - 1, SkipperFormField) =
          item.PortsmouthNumbers[k].View();
    // Setting the grid's texts does not change the screen, so the rows are repainted. The loop
    // also covers yacht name and sail number, rows 13 and 14, which merely get their own text
    // again.
    for (int r = SkipperFormYachtTypeRow; r <= SkipperFormRows; ++r) {
      const GridCell& cell = grid.Cell(r, SkipperFormField);
      s.WriteAt(FieldWithTemplate(cell), cell.row, cell.col, NormalAttr);
    }
    // The field being edited may be one of them.
    Highlight(run);
  }
  s.GotoXY(x, y);
}

bool FullRegistration(Program& p, GridState& g, int entry, RegistrationRow& row) {
  RegattaModel& m = p.model;
  Screen& s = p.screen;
  Entry& current = m.Entries[entry];
  // Remembered now because the form moves CurrentRow to its own first row.
  const int grid_row = g.editor.CurrentRow;
  const StrN<80>& class_text = g.grid.Text(grid_row, RegistrationClassField);
  // A class already typed on the line goes into the entry before the form takes over the cells. If
  // no class is chosen later, this one remains.
  if (!class_text.Empty()) current.EntryClass = ClassFromField(class_text);

  // A full copy, editor position and cell declarations included, since the form overwrites all of
  // these.
  const GridState saved = g;
  const uint8_t attr = s.TextAttr;
  // The cells still hold the registration grid's texts, which would otherwise show up as typed
  // answers.
  for (int r = 1; r <= SkipperFormRows; ++r) g.grid.Text(r, SkipperFormField).Clear();
  ClearSkipper(m.SkipperBuffer);
  s.NormalVideo();
  s.ClrScr();
  DrawSkipperFormTemplate(s, kFullRegistrationZipWidth);
  DeclareSkipperForm(g.grid, kFullRegistrationZipWidth);
  g.editor.CurrentRow = SkipperFormLastNameRow;
  g.editor.CurrentField = SkipperFormField;
  s.GotoXY(kFormColumn, kFormFields[SkipperFormLastNameRow].screen_row);
  // F2 and Esc end the form only; the grid goes on where it was.
  FullRegistrationMode mode(p);
  // The result is not looked at: whichever key ended the form, the last name alone decides whether
  // the skipper is registered.
  RunGrid(p, g, mode, kFormFieldsPerRow, SkipperFormRows);
  s.NormalVideo();

  // A form left without a last name (Esc at once, NEW SKIPPER chosen by mistake) registers
  // nobody: an empty record would only be a ", " racer in the skipper file and the regatta.
  bool filled = false;
  if (!g.grid.Text(SkipperFormLastNameRow, SkipperFormField).Empty()) {
    // The order matters from here on. The form must be copied out before the grid is restored, as
    // restoring overwrites its cells, and the skipper is appended before the check, whose refusals
    // say that the skipper was kept.
    CopyFormToSkipper(g.grid, m.SkipperBuffer);
    WriteSkipper(p, SkipperWrite::Append);
    const CheckOutcome outcome = RegattaCheck(p, current);
    // Restored before FillGridRow, or the new racer's line would be overwritten by the old one.
    g = saved;
    if (outcome == CheckOutcome::Entered || outcome == CheckOutcome::NoClass) {
      FillGridRow(p, g.grid, grid_row, current, row);
      filled = true;
    }
    // Sorting follows every outcome, because the append has put the skipper at the end of the file
    // even when no entry was made.
    ShowFileNotice(p, SortSkipperFileByKey(p));
  } else {
    g = saved;
  }
  s.TextAttr = attr;
  return filled;
}

FileNotice AppendEntryFromSkipper(Program& p, int entry_class) {
  const auto file = EntriesFilePath(p);
  CreateIfMissing(file, "AppendEntryFromSkipper");
  const size_t size = ReadWholeFile(file, "AppendEntryFromSkipper").size();
  if (FileNotice refusal = AppendRefusal(p, size); !refusal.Empty()) return refusal;

  const Skipper& skipper = p.model.SkipperBuffer;
  Entry e;
  e.RacerName = skipper.RacerName;
  e.YachtType = skipper.YachtType;
  e.SailNumber = skipper.SailNumber;
  e.PhrfNumber = skipper.PhrfNumber;
  e.TcfNumber = skipper.TcfNumber;
  e.PortsmouthNumbers = skipper.PortsmouthNumbers;
  e.LastName = skipper.LastName;
  e.FirstName = skipper.FirstName;
  e.YachtName = skipper.YachtName;
  e.CrewName = skipper.CrewName;
  e.EntryClass = entry_class;
  Bytes record(EntryRecord::Size);
  // The entry's number counts from 0: with 12 records in the file the new one gets 12. The
  // division is exact because a partial record has been refused above.
  EntryRecord::Encode(e, static_cast<int>(size / EntryRecord::Size), record.data());
  AppendRecord(file, record.data(), record.size(), "AppendEntryFromSkipper");
  return {};
}

}  // namespace kx
