/*
 * Turns scoring numbers and typed finish digits into the unpadded strings a published table shows,
 * with DecimalText doing the trimming for both handicaps and standings points.
 */
#include "publish/result_values.hpp"

#include <algorithm>

#include "base/numbers.hpp"
#include "scoring/scoring_prompts.hpp"
#include "scoring/time_text.hpp"

namespace kx {

std::string DecimalText(Real6 value, int decimals) {
  std::string text = NumberToText(value, 1, decimals);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string HandicapValueText(ScoringSystem system, Real6 handicap) {
  switch (system) {
    case ScoringSystem::Portsmouth:
      return DecimalText(handicap, 1);
    case ScoringSystem::TimeOnTime:
      return DecimalText(handicap, 4);
    case ScoringSystem::TimeOnDistance:
      return DecimalText(handicap, 0);
    default:  // one-design by time: every boat sails level
      return "";
  }
}

std::string FinishValueText(std::string_view finish) {
  // The start is clamped to the length because substr throws past the end: a short finish "1234"
  // gives "12:34:" and an empty one "::".
  auto part = [&](size_t from) {
    return std::string(finish.substr(std::min(from, finish.size()), 2));
  };
  return part(0) + ":" + part(2) + ":" + part(4);
}

std::string CorrectedValueText(Real6 corrected) {
  // Both limits are tested on the rounded value, so a fraction that rounds back to the limit still
  // prints as a time.
  const bool beyond = corrected.Round() > Real6(LargestCorrectedTime) ||
                      corrected.Round() < Real6(-LargestCorrectedTime);
  if (beyond) return (corrected < 0 ? "<" : ">") + CorrectedTimeText(LargestCorrectedTime);
  return (corrected < 0 ? "-" : "") + CorrectedTimeText(corrected);
}

std::string StandingsCellText(Real6 score, char mark) {
  // The mark 'x' adds no letter: 2 with 'x' gives "2.00".
  const std::string letter = mark == 'x' ? "" : std::string(1, mark);
  return (score.IsZero() ? "T" : DecimalText(score, 2)) + letter;
}

}  // namespace kx
