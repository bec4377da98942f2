/*
 * Tidies, checks and draws a time held as three neighbouring grid fields: hours, minutes and
 * seconds. FormatTimeGroup first rewrites the fields through NormalizeTimeGroup and then draws
 * them, so drawing also changes the grid. CheckClockTime only reads, and it expects two-digit
 * parts, so a lone digit must be normalized before it can pass. With position scoring only the
 * first field is used, as a right-aligned finish.
 */
#include "screen/time_group.hpp"

namespace kx {
namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

std::string PadLeft(std::string text, int width) {
  // Longer text comes back uncut. The test also keeps the unsigned subtraction from wrapping
  // round.
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

std::string Shown(const StrN<80>& part) {
  std::string text = part.str();
  // Missing characters show as underscores: "" becomes "__" and "5" becomes "5_".
  if (text.size() < 2) text.resize(2, '_');
  return text;
}

}  // namespace

// Only capitals are expanded; any other character comes back unchanged as a one-character text.
std::string ExpandPenaltyInitial(char initial) {
  switch (initial) {
    case 'D':
    case 'N':
      return "DN";
    case 'S':
      return "DS";
    case 'P':
    case 'M':
      return "PM";
    case 'R':
    case 'E':
      return "RE";
    default:
      return std::string(1, initial);
  }
}

// Works in place, and repeating it changes nothing further. Empty fields stay empty.
void NormalizeTimeGroup(GridArea& grid, int row, const TimeGroupSpec& spec) {
  const int f = spec.first_field;
  if (spec.position_scored) {
    StrN<80>& finish = grid.Text(row, f);
    if (!finish.Empty()) finish = PadLeft(finish.str(), PositionFieldWidth);
    return;
  }
  const bool start = spec.kind == TimeGroupKind::StartTime;
  StrN<80>& hours = grid.Text(row, f);
  // Only the hours are cut to two characters; longer minutes or seconds stay, and CheckClockTime
  // then answers NotDigits.
  if (hours.Length() > 2) hours = hours.View().substr(0, 2);
  if (hours.Length() == 1) {
    const char ch = hours.First();
    // A start time has no penalty letters, so any single character gets a zero: "X" becomes "0X",
    // which CheckClockTime rejects. Otherwise "7" becomes "07" and "D" becomes "DN".
    if (start || IsDigit(ch))
      hours = std::string("0") + ch;
    else
      hours = ExpandPenaltyInitial(ch);
  }
  // A letter in the minutes stays: "DN" then "S" reads "DNS".
  StrN<80>& minutes = grid.Text(row, f + 1);
  if (minutes.Length() == 1 && (start || IsDigit(minutes.First())))
    minutes = std::string("0") + minutes.First();
  StrN<80>& seconds = grid.Text(row, f + 2);
  if (seconds.Length() == 1) seconds = std::string("0") + seconds.First();
}

ClockCheck CheckClockTime(const GridArea& grid, int row, int first_field) {
  static constexpr int kLargest[3] = {23, 59, 59};
  ClockCheck check = ClockCheck::Time;
  for (int k = 0; k < 3; ++k) {
    const std::string_view part = grid.Text(row, first_field + k).View();
    // Empty parts are passed over, so a group with nothing filled in counts as Time.
    if (part.empty()) continue;
    // Returns at once, while an out-of-range part is only noted and the loop goes on. Hours "25"
    // with minutes "xx" therefore give NotDigits, not OutOfRange.
    if (part.size() != 2 || !IsDigit(part[0]) || !IsDigit(part[1])) return ClockCheck::NotDigits;
    if ((part[0] - '0') * 10 + (part[1] - '0') > kLargest[k]) check = ClockCheck::OutOfRange;
  }
  return check;
}

std::string TimeGroupText(const GridArea& grid, int row, int first_field) {
  // Fields "DN", "S" and "" read "DN:S_:__".
  return Shown(grid.Text(row, first_field)) + ":" + Shown(grid.Text(row, first_field + 1)) + ":" +
         Shown(grid.Text(row, first_field + 2));
}

void FormatTimeGroup(ScreenContext& c, GridArea& grid, int row, const TimeGroupSpec& spec,
                     bool highlight) {
  NormalizeTimeGroup(grid, row, spec);
  const uint8_t attr = highlight ? HighlightAttr : NormalAttr;
  const GridCell& first = grid.Cell(row, spec.first_field);
  if (spec.position_scored) {
    // An empty finish still shows the extent of the field, as blanks.
    c.screen.WriteAt(PadLeft(first.text.str(), PositionFieldWidth), first.row, first.col, attr);
    return;
  }
  // The whole group is drawn as one text from the first field's position; the places of the other
  // two fields are not consulted.
  c.screen.WriteAt(TimeGroupText(grid, row, spec.first_field), first.row, first.col, attr);
}

}  // namespace kx
