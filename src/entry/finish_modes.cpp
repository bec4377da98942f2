#include "entry/finish_modes.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/numbers.hpp"
#include "entry/adjustments_screen.hpp"
#include "entry/finish_help.hpp"
#include "screen/message_box.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

// The fields of a finish line.
constexpr int kRacerField = 1, kClassField = 2, kHandicapField = 3, kSailField = 4;
constexpr int kFinishField = 5, kMinutesField = 6, kSecondsField = 7;  // hh, mm, ss
constexpr std::array<int, 8> kCols{0, 5, 22, 25, 33, 45, 48, 51};
constexpr std::array<int, 8> kWidths{0, 15, 1, 6, 10, 2, 2, 2};

bool IsFinishCharacter(char ch, ScoringRules rules) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  if (ch == '.' || (ch >= '0' && ch <= '9')) return true;
  // The letters of OCS, UFD and BFD that no classic code has.
  if (rules == ScoringRules::AppendixA && (ch == 'B' || ch == 'O' || ch == 'U')) return true;
  return (ch >= 'C' && ch <= 'F') || ch == 'M' || ch == 'N' || (ch >= 'P' && ch <= 'T');
}

// The special handicap is a number: a PHRF rating may be negative, the others have decimals.
// Anything else would read as 0, and an exponent ("9E37") as a number too large to score with.
bool IsHandicapCharacter(char ch) {
  return ch == '.' || ch == '-' || (ch >= '0' && ch <= '9');
}

// The third letters a timed penalty may end with in the one-line form.
bool IsPenaltyLetter(char ch) {
  return ch == 'C' || ch == 'D' || ch == 'E' || ch == 'F' || ch == 'P' || ch == 'Q' || ch == 'S' ||
         ch == 'T';
}

std::string ClassText(int class_number) {
  if (class_number >= 10 && class_number <= 12) return ClassLabel(class_number);
  return std::to_string(class_number);
}

int ClassFromText(std::string_view text) {
  if (!text.empty()) {
    const char ch = text[0];
    if (ch == 'A' || ch == 'a') return 10;
    if (ch == 'B' || ch == 'b') return 11;
    if (ch == 'C' || ch == 'c') return 12;
  }
  return ReadWholeNumber(text);
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

void WarningScreen(ScreenContext& c, const std::vector<std::string>& lines) {
  Screen& s = c.screen;
  const uint8_t attr = s.TextAttr;
  s.NormalVideo();
  s.ClrScr();
  Beep(c);
  s.GotoXY(1, 10);
  for (const std::string& line : lines) s.WriteLine(line);
  Beep(c);
  s.WriteLine();
  s.Write("Press any key to continue: ");
  GetKey(c);
  // The warning has been read: what comes next is drawn on a clear screen, so that no piece of
  // it is left between the lines of the form.
  s.ClrScr();
  s.TextAttr = attr;
}

void PenaltyCompletedWarning(ScreenContext& c) {
  WarningScreen(c, {"OOPS --- You did not enter a penalty correctly for that race.",
                    "I put in an \"S\" where you left a blank, but the \"S\" may not",
                    "be the correct penalty designation.", "",
                    "Please return to that screen and enter the penalty correctly",
                    "or the results will be skewed!!!!!!     "});
}

std::string PenaltyNames(ScoringRules rules) {
  return rules == ScoringRules::AppendixA
             ? "DNF, DSQ, DNS, DNC, DND, DNE, PMS, RET, RCP, OCS, UFD, BFD and NSC"
             : "DNF, DSQ, DNS, DNC, DND, DNE, PMS, RET and RCP";
}

void PenaltyRejectedWarning(ScreenContext& c, std::string_view code, std::string_view racer,
                            ScoringRules rules) {
  std::vector<std::string> lines{"OOPS --- You did not enter a penalty correctly for that race.",
                                 "\"" + std::string(code) +
                                     "\" is not a penalty designation, so it was not " +
                                     "stored for " + std::string(racer) + ".",
                                 "The penalties are " + PenaltyNames(rules) + "."};
  if (IsPenaltyCode(code, ScoringRules::AppendixA))
    lines.push_back("OCS, UFD, BFD and NSC are taken only under the Appendix A rules.");
  lines.insert(lines.end(), {"", "Please return to that screen and enter the penalty correctly",
                             "or the results will be skewed!!!!!!     "});
  WarningScreen(c, lines);
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string PenaltyList(ScoringRules rules) {
  return rules == ScoringRules::AppendixA ? "DNF DSQ DNS DNC DND DNE PMS RET RCP OCS UFD BFD NSC"
                                          : "DNF DSQ DNS DNC DND DNE PMS RET RCP";
}

// A finish held under the classic rules that is one of the newer codes: it is refused, and
// the message says why.
std::vector<std::string> NewerCodeProblem(const std::string& who, std::string_view code) {
  return {who + std::string(code) + " is taken only under the Appendix A rules",
          "(configuration item 4). The penalties are: " + PenaltyList(ScoringRules::Classic) + "."};
}

// Why the finish a line holds cannot be stored, as the lines of a message; none when it can. A
// text meant as a penalty is left to the store, which completes or refuses its third letter.
std::vector<std::string> FinishProblem(GridArea& grid, int row, int race, std::string_view racer,
                                       bool by_position, ScoringRules rules) {
  const std::string who =
      "Race " + std::to_string(race) + ", finish of " + std::string(racer) + ": ";
  const bool classic = rules == ScoringRules::Classic;
  if (by_position) {
    const std::string_view text = TrimLeft(grid.Text(row, kFinishField).View());
    if (text.empty() || StartsAsPenalty(text, rules) || AllDigits(text)) return {};
    if (classic && IsPenaltyCode(text, ScoringRules::AppendixA)) return NewerCodeProblem(who, text);
    return {who + "\"" + std::string(text) + "\" is neither a finish position",
            std::string("(a whole number) nor a penalty: ") + PenaltyList(rules) + "."};
  }
  NormalizeTimeGroup(grid, row, TimeGroupSpec{kFinishField, TimeGroupKind::Finish, false});
  const std::string_view hours = grid.Text(row, kFinishField).View();
  if (StartsAsPenalty(hours, rules)) return {};
  if (classic && StartsAsPenalty(hours, ScoringRules::AppendixA)) {
    const std::string code = std::string(hours) + grid.Text(row, kMinutesField).First();
    if (IsPenaltyCode(code, ScoringRules::AppendixA)) return NewerCodeProblem(who, code);
  }
  const std::string shown = TimeGroupText(grid, row, kFinishField);
  switch (CheckClockTime(grid, row, kFinishField)) {
    case ClockCheck::Time:
      return {};
    case ClockCheck::OutOfRange:
      return {who + shown + " is not a time of day", std::string(ClockTimeRule) + "."};
    case ClockCheck::NotDigits:
      break;
  }
  return {who + "\"" + shown + "\" is neither a time of day",
          std::string("nor a penalty: ") + PenaltyList(rules) + "."};
}

void FinishRejectedWarning(ScreenContext& c, std::vector<std::string> problem) {
  std::vector<std::string> lines{"OOPS --- That finish could not be stored.", ""};
  lines.insert(lines.end(), problem.begin(), problem.end());
  lines.insert(lines.end(), {"", "Please return to that screen and enter the finish correctly",
                             "or the results will be skewed!!!!!!     "});
  WarningScreen(c, lines);
}

}  // namespace

bool IsPenaltyCode(std::string_view text, ScoringRules rules) {
  static constexpr std::array<std::string_view, 9> kCodes{"DNF", "DSQ", "DNS", "DNC", "DND",
                                                          "DNE", "PMS", "RET", "RCP"};
  static constexpr std::array<std::string_view, 4> kNewerCodes{"OCS", "UFD", "BFD", "NSC"};
  if (std::find(kCodes.begin(), kCodes.end(), text) != kCodes.end()) return true;
  return rules == ScoringRules::AppendixA &&
         std::find(kNewerCodes.begin(), kNewerCodes.end(), text) != kNewerCodes.end();
}

bool StartsAsPenalty(std::string_view text, ScoringRules rules) {
  if (text.empty()) return false;
  const char ch =
      static_cast<char>(text[0] >= 'a' && text[0] <= 'z' ? text[0] - 'a' + 'A' : text[0]);
  if (ch == 'D' || ch == 'P' || ch == 'R') return true;
  return rules == ScoringRules::AppendixA && (ch == 'O' || ch == 'U' || ch == 'B' || ch == 'N');
}

int LargestStoredPosition(const Program& p, int race) {
  const RegattaModel& m = p.model;
  int largest = 0;
  for (int i = 1; i <= m.EntryCount; ++i) {
    const Entry& e = m.Entries[i];
    if (e.RacerName.Empty() || !ScoredByPosition(ClassScoringSystem(m, e.EntryClass))) continue;
    largest = std::max(largest, ReadWholeNumber(e.FinishEntry[race].View()));
  }
  return largest;
}

void DeclareFinishLine(GridArea& grid, int row, int screen_row) {
  for (int f = 1; f <= 7; ++f) grid.Declare(row, f, screen_row, kCols[f], kWidths[f]);
}

void LoadFinishLine(Program& p, GridArea& grid, int row, int entry, int race, bool zero_hours_shown,
                    int blank_columns) {
  const RegattaModel& m = p.model;
  const Entry& e = m.Entries[entry];
  grid.Text(row, kRacerField) = e.RacerName.View();
  grid.Text(row, kClassField) = ClassText(e.EntryClass);
  grid.Text(row, kHandicapField) = e.RaceHandicap[race].View();
  grid.Text(row, kSailField) = e.SailNumber.View();
  for (int f = kFinishField; f <= kSecondsField; ++f) grid.Text(row, f).Clear();
  const std::string_view finish = e.FinishEntry[race].View();
  GridCell& field5 = grid.Cell(row, kFinishField);
  Screen& s = p.screen;
  const bool by_position = ScoredByPosition(ClassScoringSystem(m, e.EntryClass));
  if (!by_position) {
    field5.width = kWidths[kFinishField];
    // Any code is shown as a code, also one the rules in force do not take: storing it again
    // is refused then, with the reason.
    if (StartsAsPenalty(finish, ScoringRules::AppendixA)) {
      grid.Text(row, kFinishField) = finish.substr(0, 2);
      if (finish.size() > 2) grid.Text(row, kMinutesField) = finish.substr(2, 1);
    } else if (!finish.empty() && finish != " " && finish[0] != ':') {
      const std::string_view hours = finish.substr(0, 2);
      if (hours != "00" || zero_hours_shown) grid.Text(row, kFinishField) = hours;
      if (finish.size() > 2) grid.Text(row, kMinutesField) = finish.substr(2, 2);
      if (finish.size() > 4) grid.Text(row, kSecondsField) = finish.substr(4, 2);
    }
  } else {
    field5.width = PositionFieldWidth;
    grid.Text(row, kFinishField) = finish;
    s.WriteAt(std::string(static_cast<size_t>(blank_columns), ' '), field5.row, field5.col,
              NormalAttr);
    NormalizeTimeGroup(grid, row, TimeGroupSpec{kFinishField, TimeGroupKind::Finish, true});
    s.WriteAt(grid.Text(row, kFinishField).View(), field5.row, field5.col, NormalAttr);
  }
  for (int f = kRacerField; f <= (by_position ? kSailField : kSecondsField); ++f) {
    const GridCell& cell = grid.Cell(row, f);
    s.WriteAt(cell.text.View(), cell.row, cell.col, NormalAttr);
  }
}

void StoreFinishLine(Program& p, GridArea& grid, int row, int entry, int race, bool one_line_form) {
  RegattaModel& m = p.model;
  Entry& e = m.Entries[entry];
  // A name emptied here deletes the racer at the next save, as it does on every form.
  e.RacerName = grid.Text(row, kRacerField).View();
  const int new_class = ClassFromText(grid.Text(row, kClassField).View());
  if (new_class != e.EntryClass) {
    e.EntryClass = new_class;
    e.HandicapText = DeriveHandicapText(m, e);
    if (IsClassNumber(new_class)) e.EntryClassName = m.ClassName[new_class].View();
  }
  e.SailNumber = grid.Text(row, kSailField).View();
  e.RaceHandicap[race] = grid.Text(row, kHandicapField).View();

  const bool by_position = ScoredByPosition(ClassScoringSystem(m, e.EntryClass));
  // Neither a time of day, a position nor a penalty: kept out of the model, which keeps what
  // it had, and the user is told.
  const ScoringRules rules = p.work.Rules;
  const std::vector<std::string> problem =
      FinishProblem(grid, row, race, e.RacerName.View(), by_position, rules);
  if (!problem.empty()) {
    FinishRejectedWarning(p, problem);
    return;
  }
  std::string finish;
  bool completed = false;
  if (by_position) {
    finish = grid.Text(row, kFinishField).str();
  } else {
    // A group the run ended in is completed as leaving it would have done.
    NormalizeTimeGroup(grid, row, TimeGroupSpec{kFinishField, TimeGroupKind::Finish, false});
    StrN<80>& hours = grid.Text(row, kFinishField);
    const StrN<80>& minutes = grid.Text(row, kMinutesField);
    if (!minutes.Empty() && hours.Empty()) hours = "00";
    if (StartsAsPenalty(hours.View(), rules)) {
      finish = hours.str();
      const char third = minutes.First();
      if (!one_line_form) {
        if (third != '\0') finish += third;
      } else if (IsPenaltyLetter(third)) {
        finish += third;
      } else {
        finish += 'S';
        completed = true;
      }
    } else {
      finish = hours.str() + minutes.str() + grid.Text(row, kSecondsField).str();
    }
  }
  if (finish.size() > 8) finish.resize(8);

  // "D" then "Q" would read "DNQ", which scores as nothing: only the codes the rules take are
  // kept.
  const std::string_view meant = TrimLeft(finish);
  if (StartsAsPenalty(meant, rules) && !IsPenaltyCode(meant, rules)) {
    PenaltyRejectedWarning(p, meant, e.RacerName.View(), rules);
    return;
  }
  e.FinishEntry[race] = finish;
  if (completed) PenaltyCompletedWarning(p);
}

// ---- FinishModeBase ----

bool FinishModeBase::Allowed(GridRun& run, int row, int field, char ch) {
  if (field >= kFinishField) return IsFinishCharacter(ch, p_.work.Rules);
  if (field == kHandicapField) return IsHandicapCharacter(ch);
  return GridMode::Allowed(run, row, field, ch);
}

bool FinishModeBase::UpperCase(GridRun&, int, int field) {
  return field >= kFinishField;
}

bool FinishModeBase::IsPositionRow(GridRun& run, int row) {
  const int entry = EntryOfRow(run, row);
  if (entry < 1 || entry > MaxEntries) return false;
  return ScoredByPosition(ClassScoringSystem(p_.model, p_.model.Entries[entry].EntryClass));
}

TimeGroupSpec FinishModeBase::GroupOf(GridRun& run, int row) {
  return TimeGroupSpec{kFinishField, TimeGroupKind::Finish, IsPositionRow(run, row)};
}

int FinishModeBase::TimeGroupOf(int, int field) {
  return field >= kFinishField ? kFinishField : 0;
}

void FinishModeBase::AfterTyping(GridRun& run, int col) {
  const GridCell& cell = run.Current();
  const int f = run.Field();
  if ((f == kFinishField || f == kMinutesField) && !IsPositionRow(run, run.Row()) &&
      col >= cell.col + cell.width && f < run.FieldsPerRow()) {
    FormatTimeGroup(run.c, run.grid(), run.Row(), GroupOf(run, run.Row()), false);
    run.Go(run.Row(), f + 1);
    return;
  }
  GridMode::AfterTyping(run, col);
}

void FinishModeBase::Highlight(GridRun& run) {
  if (run.Field() >= kFinishField)
    FormatTimeGroup(run.c, run.grid(), run.Row(), GroupOf(run, run.Row()), true);
  else
    GridMode::Highlight(run);
}

void FinishModeBase::Show(GridRun& run, int row, int field) {
  if (field >= kFinishField)
    FormatTimeGroup(run.c, run.grid(), row, GroupOf(run, row), false);
  else
    GridMode::Show(run, row, field);
}

void FinishModeBase::F1(GridRun& run) {
  if (run.Field() < kFinishField)
    SpecialHandicapHelp(run.c);
  else
    PenaltyHelp(run.c, p_.work.Rules);
}

bool FinishModeBase::OtherKey(GridRun&, Key key) {
  if (key.code != scan::F5) return false;
  // The adjustments screen leaves the screen, the cursor and this form's work area as it found
  // them, so what is typed in the field stays there, not yet stored.
  AdjustmentsScreen(p_, race_);
  return true;
}

bool FinishModeBase::Insert(GridRun& run) {
  // Only a finish by position has room for a position; a timed finish would be spoilt by one.
  if (run.Field() != kFinishField || !IsPositionRow(run, run.Row())) return false;
  for (int f = kFinishField; f <= kSecondsField; ++f) run.grid().Text(run.Row(), f).Clear();
  int& top = p_.model.RaceTopPosition[race_];
  ++top;
  std::string text = std::to_string(top);
  if (static_cast<int>(text.size()) <= PositionFieldWidth) {
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    run.grid().Text(run.Row(), kFinishField) = text;
  }
  run.LeaveField();
  // The screen is done once this run ends: positions are handed out as boats cross the line.
  position_handed_out_ = true;
  return true;
}

void FinishModeBase::LeftKey(GridRun& run) {
  if (!run.LeftWithinField() && run.Field() > 1) run.GoAlongRow(run.Field() - 1);
}

void FinishModeBase::RightKey(GridRun& run) {
  if (run.RightWithinField()) return;
  if (AtEndOfLine(run))
    EndOfLineRight(run);
  else
    run.GoAlongRow(run.Field() + 1);
}

bool FinishModeBase::Refuses(GridRun& run) {
  const int row = run.Row();
  if (run.Field() < kFinishField) return false;
  // A line without a racer is never stored, so nothing on it needs refusing.
  const int entry = EntryOfRow(run, row);
  if (entry < 1 || entry > MaxEntries || p_.model.Entries[entry].RacerName.Empty()) return false;
  std::vector<std::string> lines =
      FinishProblem(run.grid(), row, race_, run.grid().Text(row, kRacerField).View(),
                    IsPositionRow(run, row), p_.work.Rules);
  if (lines.empty()) return false;
  lines.insert(lines.end(), {"", "It was not stored: correct it or empty the field."});
  ShowMessage(run.c, lines);
  return true;
}

// ---- FinishGridMode ----

int FinishGridMode::EntryOfRow(GridRun& run, int row) {
  return run.PageStart() + row - 1;
}

void FinishGridMode::StartRun(GridRun& run) {
  run.ed().CurrentField = kFinishField;
}

void FinishGridMode::EndOfLineRight(GridRun& run) {
  const int row = run.Row();
  if (row >= run.RowsPerPage()) {
    run.Beep();
    return;
  }
  run.Show(row, run.Field());
  run.Go(row + 1, kFinishField);
}

void FinishGridMode::MoveKey(GridRun& run, Key key) {
  const int row = run.Row(), f = run.Field(), rows = run.RowsPerPage();
  if (!key.extended) {  // Enter goes on as Right does at the end of a field
    if (AtEndOfLine(run))
      EndOfLineRight(run);
    else
      run.GoAlongRow(f + 1);
    return;
  }
  switch (key.code) {
    case scan::Left:
      LeftKey(run);
      return;
    case scan::Right:
      RightKey(run);
      return;
    case scan::Up:
    case scan::Down: {
      const bool up = key.code == scan::Up;
      if (up ? row <= 1 : row >= rows) {
        run.Beep();
        return;
      }
      run.Show(row, f);
      run.Go(up ? row - 1 : row + 1, f > kFinishField ? kFinishField : f);
      return;
    }
  }
}

// ---- SailNumberMode ----

int SailNumberMode::EntryOfRow(GridRun&, int) {
  return entry_;
}

void SailNumberMode::EndOfLineRight(GridRun& run) {
  // The one line wraps round to its finish field.
  Show(run, run.Row(), run.Field());
  run.Go(run.Row(), kFinishField);
}

void SailNumberMode::MoveKey(GridRun& run, Key key) {
  if (!key.extended) {  // Enter takes the finisher as F2 does
    Process(run);
    return;
  }
  switch (key.code) {
    case scan::Left:
      LeftKey(run);
      return;
    case scan::Right:
      RightKey(run);
      return;
    case scan::Up:
    case scan::Down:
      run.Beep();
      return;
  }
}

void SailNumberMode::ShowHint(GridRun& run) {
  // Each hint explains the field it is shown on; a field without one shows none, so a hint
  // never stays behind on another field.
  const int f = run.Field();
  Screen& s = run.c.screen;
  s.WriteAt(std::string(80, ' '), 24, 1, NormalAttr);
  if (f == kHandicapField)
    s.WriteAt("     ===  PRESS F1 FOR EXPLANATION OF \"Special Hncp Number\" === ", 24, 1,
              BrightAttr);
  else if (f >= kFinishField)
    s.WriteAt("  ===  PRESS F1 FOR LIST OF PENALTY DESIGNATIONS ===   ", 24, 1, BrightAttr);
}

void SailNumberMode::Process(GridRun& run) {
  if (run.EndTheRun(GridOutcome::Process))
    run.c.screen.WriteAt(std::string(63, ' '), 24, 1, NormalAttr);
}

}  // namespace kx
