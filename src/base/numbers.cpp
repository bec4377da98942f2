#include "base/numbers.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/errors.hpp"

namespace kx {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view SkipLeadingBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Digits from `pos` on; returns how many.
size_t SkipDigits(std::string_view text, size_t& pos) {
  const size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos - start;
}

// True when all of `text` is one number in the accepted syntax.
bool IsEntirelyANumber(std::string_view text) {
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  size_t digits = SkipDigits(text, pos);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    digits += SkipDigits(text, pos);
  }
  if (digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (SkipDigits(text, pos) == 0) return false;
  }
  return pos == text.size();
}

// Whether a double lies exactly halfway between two neighbours of the six-byte format.
bool AtHalfway(double x) {
  constexpr uint64_t kDroppedMask = (uint64_t{1} << 13) - 1;
  return (std::bit_cast<uint64_t>(x) & kDroppedMask) == (uint64_t{1} << 12);
}

}  // namespace

Real6 ReadNumber(std::string_view text) {
  text = SkipLeadingBlanks(text);
  if (!IsEntirelyANumber(text)) return Real6();
  const bool negative = text.front() == '-';
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  const char* const end = text.data() + text.size();
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Out of range is either far too large (reads as 0) or far too small (underflows to 0).
  if (ec != std::errc() || ptr != end) return Real6();
  if (AtHalfway(value)) {
    // The decimal was rounded once to a double already; a wider reading tells which way the
    // exact decimal leans, so the second rounding does not go the wrong way by half a unit.
    long double wide = 0.0L;
    const auto [wide_ptr, wide_ec] = std::from_chars(text.data(), end, wide);
    if (wide_ec == std::errc() && wide_ptr == end && wide != static_cast<long double>(value)) {
      value = std::nextafter(value, wide > static_cast<long double>(value) ? 2 * value : 0.0);
    }
  }
  try {
    const Real6 result(value);
    return negative ? -result : result;
  } catch (const RuntimeError&) {
    return Real6();
  }
}

int ReadWholeNumber(std::string_view text) {
  text = SkipLeadingBlanks(text);
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos == text.size()) return 0;
  int32_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    if (!IsDigit(text[pos])) return 0;
    magnitude = magnitude * 10 + (text[pos] - '0');
    if (magnitude > 32768) return 0;  // stops long texts before they overflow
  }
  const int value = negative ? -magnitude : magnitude;
  return value > 32767 ? 0 : value;
}

std::string NumberToText(Real6 value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  const double v = value.ToDouble();

  // The value as the user sees it: 12 significant digits d0.d1...d11 times 10^exponent.
  constexpr int kDigits = 12;
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, kDigits - 1);
  const std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));
  const bool negative = sci.front() == '-';
  const size_t lead = negative ? 1 : 0;
  std::string digits;
  digits.reserve(kDigits);
  digits += sci[lead];
  digits.append(sci.substr(lead + 2, kDigits - 1));  // past the point
  int exponent = 0;
  const std::string_view exponent_text = sci.substr(sci.find('e') + 1);
  const bool exponent_negative = exponent_text.front() == '-';
  std::from_chars(exponent_text.data() + 1, exponent_text.data() + exponent_text.size(), exponent);
  if (exponent_negative) exponent = -exponent;

  // `scaled` becomes |value| * 10^decimals rounded half away from zero, as decimal digits.
  const int kept = exponent + decimals + 1;  // digits at or above the last printed place
  std::string scaled;
  if (kept <= 0) {
    scaled.assign(1, kept == 0 && digits[0] >= '5' ? '1' : '0');
  } else if (kept >= kDigits) {
    scaled = digits;
    scaled.append(static_cast<size_t>(kept - kDigits), '0');
  } else {
    scaled = digits.substr(0, static_cast<size_t>(kept));
    if (digits[static_cast<size_t>(kept)] >= '5') {
      size_t i = scaled.size();
      while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
      if (i == 0) {
        scaled.insert(scaled.begin(), '1');
      } else {
        ++scaled[i - 1];
      }
    }
  }
  const size_t first_nonzero = scaled.find_first_not_of('0');
  const bool is_zero = first_nonzero == std::string::npos;
  scaled.erase(0, is_zero ? scaled.size() : first_nonzero);

  // At least one digit before the point.
  const size_t fraction = static_cast<size_t>(decimals);
  if (scaled.size() < fraction + 1) scaled.insert(0, fraction + 1 - scaled.size(), '0');
  std::string text;
  if (negative && !is_zero) text += '-';
  text.append(scaled, 0, scaled.size() - fraction);
  if (fraction > 0) {
    text += '.';
    text.append(scaled, scaled.size() - fraction, fraction);
  }
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace kx
