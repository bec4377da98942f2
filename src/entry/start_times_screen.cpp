/*
 * Edits one race's start data as a grid: the date on row 0 and one row per class below it.
 * StartDataScreen loads the event file into the model, copies the race's values into grid cells,
 * lets RunGrid edit them under StartTimesMode, then copies the cells back and saves. A start time
 * is one text in the model but three cells in the grid, so it is split on the way in and joined on
 * the way out. The mode treats those three cells as one group when drawing, checking and moving
 * between fields.
 */
#include "entry/start_times_screen.hpp"

#include <string>
#include <vector>

#include "entry/classes_screen.hpp"
#include "screen/message_box.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {
namespace {

constexpr const char* DateTemplate = "__/__/__";

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// The race date shows as its text with the rest of the template after it.
void ShowDate(ScreenContext& c, const GridCell& cell, uint8_t attr) {
  std::string text = cell.text.str();
  const std::string tmpl = DateTemplate;
  // The template fills in from where the text stops: "12/3" shows as "12/3_/__".
  if (text.size() < tmpl.size()) text += tmpl.substr(text.size());
  c.screen.WriteAt(text, cell.row, cell.col, attr);
}

// A whole number of one or two digits, or -1.
int SmallNumber(std::string_view text, size_t max_digits) {
  // Empty text counts as no number, so a date with a missing part, such as "6//24", is refused by
  // the caller's range checks.
  if (text.empty() || text.size() > max_digits) return -1;
  int value = 0;
  for (const char ch : text) {
    if (!IsDigit(ch)) return -1;
    value = value * 10 + (ch - '0');
  }
  return value;
}

std::string RaceNumberText(int race) {
  // A race below 10 gets a leading space, so the date template in the heading starts at column 48
  // for one and two digits alike, where the date field is declared.
  return (race < 10 ? " " : "") + std::to_string(race);
}

}  // namespace

// Splits at the first two slashes and checks the three parts. "2/29/24" passes because 24 is
// divisible by 4, "2/29/23" fails, and "2/30/24" fails against the 29 in the table. Empty text
// passes, since a race may have no date yet.
bool IsRaceDate(std::string_view text) {
  if (text.empty()) return true;
  const size_t first = text.find('/');
  if (first == std::string_view::npos) return false;
  const size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return false;
  const int month = SmallNumber(text.substr(0, first), 2);
  const int day = SmallNumber(text.substr(first + 1, second - first - 1), 2);
  const std::string_view year_text = text.substr(second + 1);
  // The year needs exactly two characters, so "6/5/7" and "6/5/2024" are refused; a further slash
  // ends up in this part and fails too.
  const int year = year_text.size() == 2 ? SmallNumber(year_text, 2) : -1;
  // This must come before the table lookup, as it keeps month within the 1 to 12 that kDays can be
  // indexed with.
  if (month < 1 || month > 12 || day < 1 || year < 0) return false;
  // Index 0 is unused so that the month number is the index. February stands at 29 because its
  // 29th is decided by the year in the next line.
  static constexpr int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && day == 29) return year % 4 == 0;
  return day <= kDays[month];
}

// Tells the user what is wrong and returns true when the current field's value can't be accepted.
// Only the date and the three time fields are checked; the other class fields return false at
// once.
bool StartTimesMode::Refuses(GridRun& run) {
  const int row = run.Row();
  std::vector<std::string> lines;
  if (row == 0) {
    const std::string date = run.grid().Text(0, 1).str();
    if (IsRaceDate(date)) return false;
    lines = {"Race " + std::to_string(race_) + " date: \"" + date + "\" is not a date.",
             "Type it as mm/dd/yy: month 1-12, day 1 to the days of that month",
             "(February 29 only when yy is divisible by 4), or leave it empty."};
  } else {
    if (TimeGroupOf(row, run.Field()) == 0) return false;
    // The group is completed before it is checked, so both the check and the message see the time
    // in its finished form.
    NormalizeTimeGroup(run.grid(), row, Group);
    if (CheckClockTime(run.grid(), row, HoursField) == ClockCheck::Time) return false;
    lines = {"Race " + std::to_string(race_) + ", class " + ClassLabel(row) + " start time: " +
                 TimeGroupText(run.grid(), row, HoursField) + " is not a time of day",
             std::string(ClockTimeRule) + "."};
  }
  lines.push_back("");
  lines.push_back("It was not stored: correct it or empty the field.");
  ShowMessage(run.c, lines);
  return true;
}

bool StartTimesMode::Allowed(GridRun&, int row, int field, char ch) {
  // Row 0 is tested first because field numbers repeat: field 1 is the date here but the
  // designation on the class rows.
  if (row == 0) return ch == '/' || IsDigit(ch);
  switch (field) {
    case LetterField:
      return DecodeScoringSystem(ch) != ScoringSystem::None;
    case HoursField:
    case MinutesField:
    case SecondsField:
    case WindField:
      return IsDigit(ch);
    case DistanceField:
      return ch == '.' || IsDigit(ch);
    default:
      return ch >= ' ' && ch <= '~';
  }
}

// A small letter typed here is stored as its capital, as on the classes screen.
bool StartTimesMode::UpperCase(GridRun&, int row, int field) {
  return row >= 1 && field == LetterField;
}

// Leaves the hours or minutes once the typing column has passed the field's end. Hours start at
// column 43 and are two wide, so column 45 moves on to the minutes. Every other field, the seconds
// included, gets the base behaviour.
void StartTimesMode::AfterTyping(GridRun& run, int col) {
  const GridCell& cell = run.Current();
  const int f = run.Field();
  if (run.Row() >= 1 && (f == HoursField || f == MinutesField) && col >= cell.col + cell.width) {
    FormatTimeGroup(run.c, run.grid(), run.Row(), Group, false);
    run.Go(run.Row(), f + 1);
    return;
  }
  GridMode::AfterTyping(run, col);
}

// Any of the three time fields answers with the group's first field, and 0 means no group; the
// date row never has one.
int StartTimesMode::TimeGroupOf(int row, int field) {
  return row >= 1 && field >= HoursField && field <= SecondsField ? HoursField : 0;
}

// The group is drawn as a whole, so entering the minutes highlights hours and seconds with them.
void StartTimesMode::Highlight(GridRun& run) {
  if (TimeGroupOf(run.Row(), run.Field()) != 0)
    FormatTimeGroup(run.c, run.grid(), run.Row(), Group, true);
  else
    GridMode::Highlight(run);
}

void StartTimesMode::Show(GridRun& run, int row, int field) {
  if (row == 0)
    ShowDate(run.c, run.Cell(row, field), NormalAttr);
  else if (TimeGroupOf(row, field) != 0)
    FormatTimeGroup(run.c, run.grid(), row, Group, false);
  else
    GridMode::Show(run, row, field);
}

// The time group counts as one stop for Enter, for Left from the distance, and for Up and Down,
// which land on its hours; Right still steps through its parts. Rows do not wrap: moving past
// either end beeps.
void StartTimesMode::MoveKey(GridRun& run, Key key) {
  const int row = run.Row(), f = run.Field(), rows = run.RowsPerPage();
  const bool enter = !key.extended;
  if (enter) {
    if (row == 0) {
      run.Show(row, f);
      run.Go(1, HoursField);
    } else if (f == WindField) {
      if (row >= rows) {
        run.Beep();
      } else {
        run.Show(row, f);
        run.Go(row + 1, HoursField);
      }
    } else {
      run.Show(row, f);
      // From any part of the time Enter goes to the distance; elsewhere it takes the next field,
      // so designation leads to letter and letter to hours.
      run.Go(row, f >= HoursField && f <= SecondsField ? DistanceField : f + 1);
    }
    return;
  }
  switch (key.code) {
    case scan::Left:
      // The cursor first moves inside the field. From the distance it jumps over seconds and
      // minutes to the hours, and in field 1, the date included, there is nothing further left.
      if (!run.LeftWithinField() && f > DesignationField)
        run.GoAlongRow(f == DistanceField ? HoursField : f - 1);
      return;
    case scan::Right:
      if (run.RightWithinField()) return;
      if (row == 0) {
        run.Show(row, f);
        run.Go(1, HoursField);
      } else if (f < WindField) {
        run.GoAlongRow(f + 1);
      } else if (row >= rows) {
        run.Beep();
      } else {
        run.Show(row, f);
        run.Go(row + 1, HoursField);
      }
      return;
    case scan::Up:
      if (row == 0) {
        run.Beep();
      } else if (row == 1) {
        run.Show(row, f);
        // Row 0 has only field 1, so the column being left can't be kept when moving up to the
        // date.
        run.Go(0, DesignationField);
      } else {
        run.Show(row, f);
        run.Go(row - 1, f == MinutesField || f == SecondsField ? HoursField : f);
      }
      return;
    case scan::Down:
      if (row >= rows) {
        run.Beep();
      } else {
        run.Show(row, f);
        run.Go(row + 1, row == 0 || f == MinutesField || f == SecondsField ? HoursField : f);
      }
      return;
  }
}

namespace {

void DrawStartDataScreen(Program& p, int race) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  auto line = [&](int row, const std::string& text) { s.WriteAt(text, row, 1, NormalAttr); };
  line(1, "                Starting Times, Distance and Wind speed");
  line(2, "                Race Number: " + RaceNumberText(race) + "     Race Date: __/__/__");
  line(4, "Class         Class            Scoring    Starting   Distance    Wind");
  line(5, "Number      Designation        System*     Time                  Speed*");
  for (int n = 1; n <= MaxClasses; ++n)
    line(n + 6, "    " + ClassLabel(n) +
                    "    __________________       _       __:__:__    ______      __");
  line(20, "* Scoring system:  R = Portsmouth;            * Wind Speed should be");
  line(21, "     H = PHRF;     C = TCF;                     entered in KNOTS.  ");
  line(22, "     F = one design by finish position          One knot = 1.15 MPH ");
  line(23, "     T = one design by time of finish.");
  line(25, "                    <Ctrl/Enter or F2: Process Data>      ");
}

// Takes up to two characters: "09:05:30" gives "09", "05" and "30" from places 0, 3 and 6. The
// length test covers an empty time, where substr from 3 would throw.
std::string Part(std::string_view text, size_t from) {
  return from < text.size() ? std::string(text.substr(from, 2)) : std::string();
}

}  // namespace

void StartDataScreen(Program& p, GridState& g, int race) {
  StartTimesMode mode(race);
  GridArea& grid = g.grid;
  GridEditor& ed = g.editor;
  RegattaModel& m = p.model;
  // What the event file does not hold shows empty.
  m.RaceDate[race].Clear();
  for (int c = 1; c <= MaxClasses; ++c) {
    for (int r = 1; r <= MaxRaces; ++r) m.StartTime[c][r].Clear();
    m.ClassName[c].SetLength(0);
  }
  // The grid is emptied before the load and filled from the model after it, so no cell keeps a
  // value from an earlier screen.
  grid.Clear();
  LoadEventFile(p);

  grid.Text(0, 1) = m.RaceDate[race].View();
  for (int n = 1; n <= MaxClasses; ++n) {
    const std::string_view start = m.StartTime[n][race].View();
    grid.Text(n, 1) = m.ClassName[n].View();
    grid.Text(n, 2) = m.ClassSystem[n].View();
    grid.Text(n, 3) = Part(start, 0);
    grid.Text(n, 4) = Part(start, 3);
    grid.Text(n, 5) = Part(start, 6);
    grid.Text(n, 6) = m.RaceDistance[n][race].View();
    grid.Text(n, 7) = m.WindSpeed[n][race].View();
  }

  DrawStartDataScreen(p, race);
  grid.Declare(0, 1, 2, 48, 8);
  // Index 0 is a filler so that the field number is the index. The time parts at 43, 46 and 49
  // leave one column each for the colons of the template.
  static constexpr int kCols[] = {0, 10, 35, 43, 46, 49, 55, 67};
  static constexpr int kWidths[] = {0, 18, 1, 2, 2, 2, 6, 2};
  for (int n = 1; n <= MaxClasses; ++n)
    for (int f = 1; f <= 7; ++f) grid.Declare(n, f, n + 6, kCols[f], kWidths[f]);

  Screen& s = p.screen;
  // Stored values go over the template drawn earlier; a short value leaves the rest of its
  // underscores showing.
  s.WriteAt(m.RaceDate[race].View(), 2, 48, NormalAttr);
  for (int n = 1; n <= MaxClasses; ++n) {
    s.WriteAt(grid.Text(n, 1).View(), n + 6, 10, NormalAttr);
    s.WriteAt(grid.Text(n, 2).View(), n + 6, 35, NormalAttr);
    s.WriteAt(m.StartTime[n][race].View(), n + 6, 43, NormalAttr);
    s.WriteAt(grid.Text(n, 6).View(), n + 6, 55, NormalAttr);
    s.WriteAt(grid.Text(n, 7).View(), n + 6, 67, NormalAttr);
  }

  ed.CurrentRow = 0;
  ed.CurrentField = 1;
  // Every key that ends the run leads to the store and the save.
  RunGrid(p, g, mode, 7, MaxClasses);

  m.RaceDate[race] = grid.Text(0, 1).View();
  for (int n = 1; n <= MaxClasses; ++n) {
    if (grid.Text(n, 1).Empty())
      m.ClassName[n].SetLength(0);
    else
      m.ClassName[n] = grid.Text(n, 1).View();
    m.ClassSystem[n] = grid.Text(n, 2).View();
    // A time group left without leaving its fields is completed as leaving would.
    NormalizeTimeGroup(grid, n, StartTimesMode::Group);
    // The hours decide whether there is a start time at all: without them the stored time is
    // cleared.
    if (grid.Text(n, 3).Empty())
      m.StartTime[n][race].Clear();
    else
      m.StartTime[n][race] =
          grid.Text(n, 3).str() + ":" + grid.Text(n, 4).str() + ":" + grid.Text(n, 5).str();
    m.RaceDistance[n][race] = grid.Text(n, 6).View();
    m.WindSpeed[n][race] = grid.Text(n, 7).View();
  }
  SaveEventFile(p);
}

}  // namespace kx
