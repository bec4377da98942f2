#pragma once
// Time groups: the three two-character fields hh, mm, ss of one row that together form a time.
// Leaving a group completes what was typed ("9" becomes "09"; in a finish, the initial of a
// penalty becomes its first two letters) and shows the group as hh:mm:ss.

#include <string>

#include "screen/context.hpp"
#include "screen/grid_area.hpp"

namespace kx {

enum class TimeGroupKind {
  StartTime,  // every one-character part gets a leading zero
  Finish,     // the hours part may hold the first letters of a penalty code
};

struct TimeGroupSpec {
  int first_field = 0;  // the hours field; minutes and seconds follow it
  TimeGroupKind kind = TimeGroupKind::Finish;
  bool position_scored = false;  // a finish by position: the first field alone, right-aligned
};

// Width of the finish field of a row scored by finish position.
constexpr int PositionFieldWidth = 5;

// The first two letters of the penalty code a finish's hours part stands for when a single
// letter was typed: "D" and "N" give "DN", "S" "DS", "P" and "M" "PM", "R" and "E" "RE"; any
// other character is returned as it is.
std::string ExpandPenaltyInitial(char initial);

// Completes the group's texts in place, as leaving the group does.
void NormalizeTimeGroup(GridArea& grid, int row, const TimeGroupSpec& spec);

// What a completed group holds when read as a clock time.
enum class ClockCheck {
  Time,        // each part empty or two digits, within a day
  OutOfRange,  // digits, but hours past 23 or minutes or seconds past 59
  NotDigits,   // a part holds something other than two digits
};
ClockCheck CheckClockTime(const GridArea& grid, int row, int first_field);
// The group as it shows, "hh:mm:ss" with "__" for an empty part.
std::string TimeGroupText(const GridArea& grid, int row, int first_field);
// The rule an out-of-range time breaks, for messages.
constexpr const char* ClockTimeRule = "(hours 0-23, minutes and seconds 0-59)";

// Completes the group and writes it at its place, in inverse video when highlight is set, else
// in the normal attribute: "hh:mm:ss" with "__" for an empty part, or a position right-aligned.
void FormatTimeGroup(ScreenContext& c, GridArea& grid, int row, const TimeGroupSpec& spec,
                     bool highlight);

}  // namespace kx
