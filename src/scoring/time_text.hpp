#pragma once
// Times in seconds as the printouts show them: "hh:mm:ss", each part two digits at least.

#include <string>

#include "base/real6.hpp"

namespace kx {

// The time is first rounded to whole seconds (half away from zero), so 3539.5 s reads
// "00:59:00" and never "00:58:60". A time below zero reads "00:00:00".
std::string ElapsedTimeText(Real6 seconds);

// As ElapsedTimeText, but a time below zero is shown by its size: -3700 s reads "01:01:40";
// the printout puts the minus sign in front of it.
std::string CorrectedTimeText(Real6 seconds);

}  // namespace kx
