/*
 * Rounds to whole seconds before splitting them into clock parts, so a carry reaches the minutes
 * and hours: 3599.6 becomes 3600 and reads "01:00:00".
 */
#include "scoring/time_text.hpp"

#include "base/numbers.hpp"

namespace kx {

namespace {

std::string TwoDigits(Real6 v) {
  std::string text = NumberToText(v, 2, 0);
  for (char& ch : text)
    if (ch == ' ') ch = '0';
  return text;
}

// Whole seconds of at least 0, split into hours, minutes and seconds.
std::string ClockText(Real6 whole_seconds) {
  // 3700 gives h = 1, then m = 61.67 - 60 cut to 1, and s = 3700 - 61 * 60 = 40.
  const Real6 h = (whole_seconds / 60 / 60).Trunc();
  const Real6 m = (whole_seconds / 60 - h * 60).Trunc();
  const Real6 s = whole_seconds - (h * 60 + m) * 60;
  return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

}  // namespace

std::string ElapsedTimeText(Real6 seconds) {
  const Real6 whole = seconds.Round();
  return ClockText(whole < 0 ? Real6() : whole);
}

std::string CorrectedTimeText(Real6 seconds) {
  const Real6 whole = seconds.Round();
  return ClockText(whole < 0 ? -whole : whole);
}

}  // namespace kx
