#pragma once
// How the program reads numbers from text and writes them back: times, distances, handicap
// numbers, wind, points. One rule for every field, so the same text always means the same value.

#include <string>
#include <string_view>

#include "base/real6.hpp"

namespace kx {

// Leading spaces are skipped and the rest must be one decimal number: an optional sign, digits
// with an optional fraction (".5", "5." and "87.5" all count) and an optional exponent ("1e2",
// "2.5E-3"). Anything else, including an empty text, trailing spaces or a number too large to
// hold, reads as 0. Never throws and never complains: a field left blank simply means 0.
Real6 ReadNumber(std::string_view text);

// The same rule for a 16-bit whole number: leading spaces, an optional sign and digits only.
// Anything else, or a value outside -32768..32767, reads as 0.
int ReadWholeNumber(std::string_view text);

// `decimals` digits after the point (none and no point for 0), rounded half away from zero,
// padded on the left with spaces to `width` and never cut when longer. The rounding works on
// the value as the user sees it: its 12 significant digits, so a stored 2.675 prints as "2.68"
// however the binary value falls. A value that rounds to zero prints without a minus sign.
// No exponent is ever used.
std::string NumberToText(Real6 value, int width, int decimals);

}  // namespace kx
