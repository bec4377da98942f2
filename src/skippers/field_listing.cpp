#include "skippers/field_listing.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "screen/boxes.hpp"
#include "screen/grid_editor.hpp"
#include "screen/message_box.hpp"
#include "shell/output_menu.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/report_sink.hpp"
#include "shell/settings.hpp"
#include "skippers/skipper_file.hpp"

namespace kx {

namespace {

constexpr std::string_view kIndent = "          ";  // before each text on printer and screen
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kRecordPrompt = "Press any key to continue (ESC to terminate): ";
constexpr std::string_view kKeyPrompt = "press any key to continue: ";
constexpr std::string_view kAllHeading = "       Skipper File Information";
constexpr std::string_view kClassHeading = "  Skipper File Information.  Class: ";

struct ListedField {
  std::string_view selection;  // as the selection screen shows it
  std::string_view label;      // before the value in the labelled listing
};

constexpr ListedField kFields[ListedFields] = {
    {"    _ Last name", "NAME: Last.........: "},
    {"    _ First name", "      First........: "},
    {"    _ Crew Name", "      Crew Name....: "},
    {"    _ Racing Name", "      Racing Name..: "},
    {"    _ Street Address", "Street Address.....: "},
    {"    _ City", "City...............: "},
    {"    _ State", "State..............: "},
    {"    _ Zip Code", "Zip Code...........: "},
    {"    _ Home Telephone", "Home Telephone.....: "},
    {"    _ Business Telephone", "Business Telephone.: "},
    {"    _ Yacht Type", "Yacht Class........: "},
    {"    _ Name of Yacht", "Yacht Name.........: "},
    {"    _ Sail Number", "Sail Number........: "},
    {"    _ PHRF number ", "PHRF Number........: "},
    {"    _ TCF number ", "TCF Number.........: "},
    {"    _ Portsmouth number ", "Portsmouth numbers.: "},
};
constexpr int kAddressField = 5;
constexpr int kPortsmouthField = 16;
// The second address line sits under the first value: a label's width of spaces with labels,
// then the indent the printer and screen give the first line.
constexpr std::string_view kSecondLineLabel = "                     ";

const ListedField& FieldAt(int f) {
  return kFields[f - 1];
}

// Selection rows 1 to 10 are the participant's fields, 11 to 16 the yacht's, under their own
// heading one row further down.
int SelectionRow(int f) {
  return f <= 10 ? f + 2 : f + 3;
}

std::string Value(const Skipper& s, int f) {
  switch (f) {
    case 1:
      return s.LastName.str();
    case 2:
      return s.FirstName.str();
    case 3:
      return s.CrewName.str();
    case 4:
      return s.RacerName.str();
    case 5:
      return s.StreetLine1.str();
    case 6:
      return s.City.str();
    case 7:
      return s.State.str();
    case 8:
      return s.ZipCode.str();
    case 9:
      return s.HomePhone.str();
    case 10:
      return s.BusinessPhone.str();
    case 11:
      return s.YachtType.str();
    case 12:
      return s.YachtName.str();
    case 13:
      return s.SailNumber.str();
    case 14:
      return s.PhrfNumber.str();
    case 15:
      return s.TcfNumber.str();
    case kPortsmouthField:
    default:
      break;
  }
  // The Portsmouth numbers: all five when the default one is set, else the multihull one.
  const auto& pn = s.PortsmouthNumbers;
  if (pn[1].Empty()) return pn[5].str();
  std::string joined = pn[1].str();
  for (int k = 2; k <= 5; ++k) joined += "/" + pn[k].str();
  return joined;
}

// What the listing prints for field f of a skipper; empty when nothing is printed.
std::string FieldText(const Skipper& s, int f, bool with_labels, const FieldMarks& marks) {
  if (!marks[f]) return "";
  std::string text = with_labels ? std::string(FieldAt(f).label) : std::string();
  text += Value(s, f);
  if (f == kAddressField && !s.StreetLine2.Empty()) {
    text += kLineEnd;
    if (with_labels) text += kSecondLineLabel;
    text += kIndent;
    text += s.StreetLine2.View();
  }
  return text;
}

// Printer and screen get each text indented, the file without; a printer or file that fails
// throws OutputFailed.
void WriteFields(Program& p, const Skipper& s, bool with_labels, const FieldMarks& marks) {
  for (int f = 1; f <= ListedFields; ++f) {
    const std::string text = FieldText(s, f, with_labels, marks);
    if (text.empty()) continue;
    EmitToPrinter(p, std::string(kIndent) + text + std::string(kLineEnd));
    EmitToFile(p, text + std::string(kLineEnd));
    p.screen.Write(kIndent);
    p.screen.WriteLine(text);
  }
}

// A prompt written over the screen listing; the cursor waits after it and then goes back where
// the listing stands. Returns the key.
Key PromptAndWait(Program& p, std::string_view prompt, int col) {
  Screen& s = p.screen;
  const int x = s.WhereX(), y = s.WhereY();
  s.WriteAt(prompt, 24, col, NormalAttr);
  s.GotoXY(std::min(col + static_cast<int>(prompt.size()), Screen::Cols), 24);
  const Key key = GetKey(p);
  s.WriteAt(std::string(prompt.size(), ' '), 24, col, NormalAttr);
  s.GotoXY(x, y);
  return key;
}

// Returns true when Esc ended the listing.
bool ListAllSkippers(Program& p, bool with_labels, const FieldMarks& marks) {
  const std::string heading = std::string(kAllHeading) + std::string(kLineEnd);
  EmitToPrinter(p, std::string(kLineEnd) + heading + std::string(kLineEnd));
  EmitToFile(p, heading + heading);
  p.screen.ClrScr();
  p.screen.WriteLine(kAllHeading);
  p.screen.WriteLine();

  const int count = SkipperCount(p);
  for (int k = 0; k < count; ++k) {
    ReadSkipper(p, k);
    p.screen.WriteLine();
    WriteFields(p, p.model.SkipperBuffer, with_labels, marks);
    p.screen.WriteLine();
    p.screen.WriteLine();
    EmitToPrinter(p, kLineEnd);
    EmitToFile(p, kLineEnd);
    if (PromptAndWait(p, kRecordPrompt, 35).code == code::Esc) return true;
  }
  return false;
}

void ListRegistrants(Program& p, bool with_labels, const FieldMarks& marks) {
  auto& r = p.report;
  RegattaModel& m = p.model;
  // The output menu has just emptied a file it created; one left on but closed by an earlier
  // printout is never opened again, so no earlier file is emptied unasked.
  if (r.AsciiFileOn && r.AsciiFile) {
    const auto file = r.AsciiFilePath;
    if (!OpenAsciiFile(p, file))
      throw OutputFailed{"The file " + file.filename().string() +
                         " could not be created, so the printout was ended."};
  }
  for (int k = 1; k <= MaxClasses; ++k) {
    if (ClassScoringSystem(m, k) == ScoringSystem::None) continue;
    ShowWorking(p);
    CopySettings(p);
    m.SelectedClass = k;
    m.LoadAllClasses = false;
    LoadEntriesFileTelling(p);

    const std::string heading = std::string(kClassHeading) + m.ClassName[k].str();
    EmitToPrinter(p, "\r\n\r\n\r\n\r\n" + heading + "\r\n\r\n");
    EmitToFile(p, "\r\n\r\n" + heading + "\r\n\r\n");
    p.screen.ClrScr();
    p.screen.WriteLine(heading);
    p.screen.WriteLine();

    for (int n = 1; n <= m.EntryCount; ++n) {
      const StrN<15> racer = m.Entries[n].RacerName;
      const int count = SkipperCount(p);
      for (int s = 0; s < count; ++s) {
        ReadSkipper(p, s);
        if (!(p.model.SkipperBuffer.RacerName == racer)) continue;
        WriteFields(p, p.model.SkipperBuffer, with_labels, marks);
        EmitToPrinter(p, kLineEnd);
        EmitToFile(p, kLineEnd);
        p.screen.WriteLine();
        PromptAndWait(p, kKeyPrompt, 45);
      }
    }
    EmitToPrinter(p, "\f\r\n");
    p.screen.ClrScr();
  }
}

// The labels and scope questions: two buttons 30 columns apart at the cursor, the first
// highlighted; "A" takes the first and "S" the second at once. True for the first.
bool AllOrSelectedChooser(Program& p, std::string_view first, std::string_view second) {
  constexpr int gap = 30;
  Screen& s = p.screen;
  for (auto& item : p.menus.MenuItems) item.Clear();
  p.menus.MenuItems[1] = first;
  p.menus.MenuItems[2] = second;
  const int x = s.WhereX(), y = s.WhereY();
  const int row = s.CursorRow(), col = s.CursorCol();
  auto draw = [&](int choice, uint8_t attr) {
    s.WriteAt(p.menus.MenuItems[choice], row, choice == 1 ? col : col + gap, attr);
  };
  int current = 1;
  draw(1, HighlightAttr);
  draw(2, NormalAttr);
  s.GotoXY(x, y);
  for (;;) {
    // Only the code counts, so the plain letters H, P, K and M switch as the arrows do.
    const uint8_t code = GetKey(p).code;
    if (code == scan::Up || code == scan::Down || code == scan::Left || code == scan::Right) {
      draw(current, NormalAttr);
      current = 3 - current;
      draw(current, HighlightAttr);
      s.GotoXY(current == 1 ? x : x + gap, y);
    } else if (code == code::Enter) {
      return current == 1;
    } else if (code == 'A' || code == 'a') {
      return true;
    } else if (code == 'S' || code == 's') {
      return false;
    }
  }
}

void DrawSelectionScreen(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.WriteAt(" PARTICIPANT REGISTRATION INFORMATION ", 1, 1, NormalAttr);
  for (int f = 1; f <= ListedFields; ++f)
    s.WriteAt(FieldAt(f).selection, SelectionRow(f), 1, NormalAttr);
  s.WriteAt(" YACHT INFORMATION ", 13, 1, NormalAttr);
  s.WriteAt("Put an \"x\" beside the designation of each field", 21, 1, NormalAttr);
  s.WriteAt("that you want to include.", 22, 1, NormalAttr);
  s.WriteAt("     Press F2 or Ctrl-Enter to process", 24, 1, NormalAttr);
}

FieldMarks SelectFields(Program& p) {
  GridState& g = p.grid_state;
  GridArea& grid = g.grid;
  for (int row = 1; row <= 21; ++row) grid.Text(row, 1).Clear();
  DrawSelectionScreen(p);
  for (int f = 1; f <= ListedFields; ++f) grid.Declare(f, 1, SelectionRow(f), 5, 1);
  g.editor.CurrentRow = 1;
  g.editor.CurrentField = 1;
  PlainMode mode;
  // Whatever key ends the form, the marks made so far are taken.
  RunGrid(p, g, mode, 1, ListedFields);
  FieldMarks marks;
  for (int f = 1; f <= ListedFields; ++f) marks[f] = !grid.Text(f, 1).Empty();
  return marks;
}

bool LabelsQuestion(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  s.GotoXY(1, 3);
  s.WriteLine("   Do you wish the information printed with the field labels,");
  s.WriteLine("       e.g.  \"Last Name.....:  Johnson\"");
  s.WriteLine("   or do you wish the information without the field labels?");
  s.WriteLine();
  s.WriteLine("            ");
  return AllOrSelectedChooser(p, " Use field names with data", " Use data without field names ");
}

bool ScopeQuestion(Program& p) {
  Screen& s = p.screen;
  s.GotoXY(1, 8);
  s.WriteLine("   You can have this information created for all persons in the");
  s.WriteLine("   mailing list database (from all previous regattas as well, or");
  s.WriteLine("   You can have this information created ONLY for persons registered");
  s.WriteLine("   for this event.  Which do you wish?");
  s.WriteLine();
  s.WriteLine();
  s.Write("     ");
  return AllOrSelectedChooser(p, " All persons in Skipper file list ",
                              " Persons registered for THIS event only ");
}

}  // namespace

void FieldSelection(Program& p) {
  const FieldMarks marks = SelectFields(p);
  const bool with_labels = LabelsQuestion(p);
  const ListingScope scope = ScopeQuestion(p) ? ListingScope::AllSkippers : ListingScope::ThisEvent;
  SkipperInfoListing(p, scope, with_labels, marks);
}

void SkipperInfoListing(Program& p, ListingScope scope, bool with_labels, const FieldMarks& marks) {
  if (!OutputMenu(p)) return;
  bool stopped = false;
  try {
    if (scope == ListingScope::AllSkippers) {
      stopped = ListAllSkippers(p, with_labels, marks);
    } else {
      ListRegistrants(p, with_labels, marks);
    }
  } catch (const OutputFailed& failed) {
    if (scope == ListingScope::ThisEvent) p.model.LoadAllClasses = true;
    FinishOutputs(p);
    ShowMessage(p, {failed.message, "The skipper file was not changed."});
    return;
  }
  if (scope == ListingScope::ThisEvent) p.model.LoadAllClasses = true;
  if (scope == ListingScope::AllSkippers && !stopped) PromptAndWait(p, kKeyPrompt, 45);
  if (!FinishOutputs(p))
    ShowMessage(p, {"The printer did not take the whole printout.",
                    "Check the printer, then print again."});
}

}  // namespace kx
