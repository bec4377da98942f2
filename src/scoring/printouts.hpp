#pragma once
// The race results and standings printouts. They read the run's state as the engine leaves it:
// race order, RaceScore and RacePenaltyCode, HandicapUsed, ElapsedTime and CorrectedTime,
// DistanceValue, PrintLabel; in the standings SeriesTotal for the order and shared positions,
// CountedTotal for the printed totals.
//
// Every line goes through the report sink (printer, ASCII file, screen). A printer or file that
// fails part-way throws OutputFailed out of these functions; the scoring menu reports it.

#include <string>
#include <string_view>

#include "base/real6.hpp"
#include "scoring/scoring_state.hpp"

namespace kx {

// After a race of a handicap class has been ordered and scored: a header, then one line (brief)
// or two (full) per entry in race order, "DNC" entries left out unless PrintDncs is set. A class
// scored by finish position has no race results; nothing is printed for one.
void PrintRaceResults(Program& p, ScoringRunState& s);
// Once per ScoringRun, after the standings have been sorted (and tie-broken): a legend and the
// race column titles, then per entry its position, name (brief) or label (full), one cell per
// race, six to a row, and its total. The full form cuts or pads each PrintLabel to 60.
void PrintStandings(Program& p, ScoringRunState& s);

// The position printed for place `place` when value_at(k) is what places are ranked by: its own
// number, or the first place of the run of equal values that ends at it, so that entries
// sharing points (or a total) share the best number of their run.
template <typename ValueAt>
int PositionLabel(int place, ValueAt value_at) {
  const Real6 value = value_at(place);
  int first = place;
  while (first > 1 && value_at(first - 1) == value) --first;
  return first;
}

// Screen-only output stops every few entries: a prompt on row 25 and a key, then output goes on
// from the start of row 25.
void ScreenPause(Program& p);

// One race of an entry in the standings, six characters: the points ("  2.00"), the points with
// their last digit replaced by the penalty letter (" 9.0f"), or "T" for a discarded result
// ("   T  ", "   Tf ").
std::string RaceCell(Real6 score, char mark);
// Races first..last of an entry as six cells (blank beyond last), 46 characters.
std::string RaceRow(const Entry& e, int first, int last);

// text padded with blanks, or cut, to exactly width characters.
std::string FitText(std::string_view text, int width);

}  // namespace kx
