#pragma once
// Start data of one race: the race date and, per class, the start time, the course distance and
// the wind speed; the class designations and letters can be corrected here too.

#include <string_view>

#include "screen/grid_editor.hpp"
#include "screen/time_group.hpp"

namespace kx {

struct Program;

// Row 0 holds the race date; rows 1..12 the classes with fields 1 designation, 2 scoring letter,
// 3 to 5 the start time (a time group), 6 distance, 7 wind speed.
class StartTimesMode : public GridMode {
 public:
  explicit StartTimesMode(int race = 0) : race_(race) {}
  bool Allowed(GridRun& run, int row, int field, char ch) override;
  bool UpperCase(GridRun& run, int row, int field) override;
  void AfterTyping(GridRun& run, int col) override;
  void Highlight(GridRun& run) override;
  void Show(GridRun& run, int row, int field) override;
  int TimeGroupOf(int row, int field) override;
  void MoveKey(GridRun& run, Key key) override;
  // A date that is no day of the calendar and a start time that is no time of day are refused.
  bool Refuses(GridRun& run) override;

  static constexpr int DesignationField = 1, LetterField = 2, HoursField = 3, MinutesField = 4,
                       SecondsField = 5, DistanceField = 6, WindField = 7;
  static constexpr TimeGroupSpec Group{HoursField, TimeGroupKind::StartTime, false};

 private:
  int race_;
};

// Whether a race date is empty or a day of the calendar as mm/dd/yy (one-digit months and days
// too): month 1-12, day 1 to the month's length, February 29 only in a year divisible by 4 (the
// two-digit years stand for 2000-2099, where that is the leap-year rule).
bool IsRaceDate(std::string_view text);

// Edits the start data of `race` (1..MaxRaces) and writes the event file.
void StartDataScreen(Program& p, GridState& g, int race);

}  // namespace kx
