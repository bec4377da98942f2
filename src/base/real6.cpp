#include "base/real6.hpp"

#include <bit>
#include <cmath>
#include <ostream>

#include "base/errors.hpp"

namespace kx {

namespace {

// A double has 52 stored significand bits, the format 39: the low 13 are rounded away.
constexpr int kDroppedBits = 52 - 39;
constexpr uint64_t kDroppedMask = (uint64_t{1} << kDroppedBits) - 1;
constexpr uint64_t kHalfway = uint64_t{1} << (kDroppedBits - 1);
constexpr uint64_t kSignBit = uint64_t{1} << 63;
constexpr uint64_t kStoredMask = (uint64_t{1} << 52) - 1;
constexpr double kSmallest = 0x1p-128;  // exponent byte 1, mantissa 0
constexpr double kLimit = 0x1p127;      // beyond exponent byte 255
constexpr int kExponentBias = 129;
constexpr int kDoubleBias = 1023;

// `x` is the exact result rounded to a double; `error_side` tells on which side of |x| the
// exact result lies (> 0 above, < 0 below, 0 exactly x). It only matters when x sits exactly
// halfway between two neighbours of the format, where rounding a double that was itself
// rounded would otherwise pick the wrong one.
double RoundToFormat(double x, int error_side) {
  uint64_t bits = std::bit_cast<uint64_t>(x);
  const uint64_t low = bits & kDroppedMask;
  bits -= low;
  bool up = low > kHalfway;
  if (low == kHalfway) {
    up = error_side != 0 ? error_side > 0 : ((bits >> kDroppedBits) & 1) != 0;
  }
  if (up) bits += uint64_t{1} << kDroppedBits;  // a carry moves into the exponent, as it should
  const double rounded = std::bit_cast<double>(bits);
  const double magnitude = std::fabs(rounded);
  if (!(magnitude < kLimit)) throw RuntimeError(205, "Real6");  // also infinities and NaN
  if (magnitude < kSmallest) return 0.0;                        // underflow, and no negative zero
  return rounded;
}

bool AtHalfway(double x) {
  return (std::bit_cast<uint64_t>(x) & kDroppedMask) == kHalfway;
}

int SignOf(double x) {
  return (x > 0) - (x < 0);
}

}  // namespace

Real6::Real6(double v) : v_(RoundToFormat(v, 0)) {}

double Real6::FromWhole(bool negative, uint64_t magnitude) {
  // Rounded in whole numbers, as a detour through double would round twice above 2^53.
  int shift = std::bit_width(magnitude) - 40;
  if (shift > 0) {
    const uint64_t low = magnitude & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    magnitude >>= shift;
    if (low > half || (low == half && (magnitude & 1) != 0)) ++magnitude;  // 2^40 is still exact
  } else {
    shift = 0;
  }
  const double value = std::ldexp(static_cast<double>(magnitude), shift);
  return negative ? -value : value;
}

Real6 operator+(Real6 a, Real6 b) {
  const double sum = a.v_ + b.v_;
  int side = 0;
  if (AtHalfway(sum)) {
    // The part of the exact sum lost by the double addition (Knuth's two-sum).
    const double b_part = sum - a.v_;
    const double error = (a.v_ - (sum - b_part)) + (b.v_ - b_part);
    side = SignOf(error) * SignOf(sum);
  }
  return Real6::Raw(RoundToFormat(sum, side));
}

Real6 operator-(Real6 a, Real6 b) {
  return a + (-b);
}

Real6 operator*(Real6 a, Real6 b) {
  const double product = a.v_ * b.v_;
  int side = 0;
  if (AtHalfway(product)) side = SignOf(std::fma(a.v_, b.v_, -product)) * SignOf(product);
  return Real6::Raw(RoundToFormat(product, side));
}

Real6 operator/(Real6 a, Real6 b) {
  if (b.IsZero()) throw RuntimeError(200, "Real6");
  const double quotient = a.v_ / b.v_;
  int side = 0;
  if (AtHalfway(quotient)) {
    // a - quotient * b is exact; divided by b it is the quotient's error.
    const double remainder = std::fma(-quotient, b.v_, a.v_);
    side = SignOf(remainder) * SignOf(b.v_) * SignOf(quotient);
  }
  return Real6::Raw(RoundToFormat(quotient, side));
}

Real6 Real6::Trunc() const {
  return Raw(std::trunc(v_) + 0.0);
}  // + 0.0 drops a minus zero
Real6 Real6::Round() const {
  return Raw(std::round(v_) + 0.0);
}

void Real6::EncodeTo(uint8_t* out6) const {
  const uint64_t bits = std::bit_cast<uint64_t>(v_);
  if (v_ == 0.0) {
    for (int i = 0; i < EncodedSize; ++i) out6[i] = 0;
    return;
  }
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - kDoubleBias;
  const uint64_t mantissa = (bits & kStoredMask) >> kDroppedBits;  // 39 bits
  out6[0] = static_cast<uint8_t>(exponent + kExponentBias);
  for (int i = 1; i < EncodedSize; ++i) {
    out6[i] = static_cast<uint8_t>(mantissa >> (8 * (i - 1)));
  }
  if ((bits & kSignBit) != 0) out6[5] |= 0x80;
}

std::array<uint8_t, Real6::EncodedSize> Real6::Encode() const {
  std::array<uint8_t, EncodedSize> out;
  EncodeTo(out.data());
  return out;
}

Real6 Real6::Decode(const uint8_t* in6) {
  if (in6[0] == 0) return Real6();
  uint64_t mantissa = in6[5] & 0x7F;
  for (int i = 4; i >= 1; --i) mantissa = (mantissa << 8) | in6[i];
  const uint64_t exponent = static_cast<uint64_t>(in6[0] - kExponentBias + kDoubleBias);
  uint64_t bits = (exponent << 52) | (mantissa << kDroppedBits);
  if ((in6[5] & 0x80) != 0) bits |= kSignBit;
  return Raw(std::bit_cast<double>(bits));
}

std::ostream& operator<<(std::ostream& out, Real6 value) {
  const auto old_precision = out.precision(17);
  out << value.ToDouble();
  out.precision(old_precision);
  return out;
}

}  // namespace kx
