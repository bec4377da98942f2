#pragma once
// The values of the race results and standings as the published forms (CSV, HTML) show them:
// the printouts' numbers without their column padding.

#include <string>
#include <string_view>

#include "base/real6.hpp"
#include "shell/regatta_model.hpp"

namespace kx {

// The value with the decimals, no blanks around it: "2.13".
std::string DecimalText(Real6 value, int decimals);
// The handicap a race was sailed on, as the race results print it for the system; "" for a
// one-design class, where every boat sails level.
std::string HandicapValueText(ScoringSystem system, Real6 handicap);
// The finish as typed, hhmmss, as hh:mm:ss.
std::string FinishValueText(std::string_view finish);
// A corrected time, "-" before one below zero; past 99:59:59 either way ">99:59:59" or
// "<99:59:59", as the race results show it.
std::string CorrectedValueText(Real6 corrected);
// One race of an entry in the standings: "2.00", "9.00f" with the result code's letter, "T" or
// "Tf" for a discarded result (the points are then 0).
std::string StandingsCellText(Real6 score, char mark);

}  // namespace kx
