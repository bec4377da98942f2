#pragma once
// The six-byte real of the data files, and the arithmetic that goes with it.
//
// A value is held as a double whose significand never has more than 40 significant bits (the
// implied leading 1 plus the 39 stored mantissa bits). Every construction and every + - * /
// rounds the exact result to that precision, half to even, so sums, times and points compare
// and print exactly as they would if each intermediate had been stored in a file.

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <type_traits>

namespace kx {

class Real6 {
 public:
  static constexpr int EncodedSize = 6;

  constexpr Real6() = default;  // zero
  // Rounds to the format. Throws RuntimeError 205 when the magnitude reaches 2^127 (or the
  // value is not finite); a magnitude below 2^-128 becomes zero.
  Real6(double v);         // NOLINT: implicit, so `x * 0.75` reads naturally
  Real6(int v) : v_(v) {}  // NOLINT: exact, an int has at most 31 significant bits
  // Other whole and floating types (long, int16_t, size_t, float, ...), so that no literal or
  // argument type is ambiguous between the two constructors above.
  template <std::integral T>
  requires(!std::same_as<T, int> && !std::same_as<T, bool>) Real6(T v)
      : v_(FromWhole(IsNegative(v), Magnitude(v))) {}  // NOLINT: implicit
  template <std::floating_point T>
  requires(!std::same_as<T, double>) Real6(T v)
      : Real6(static_cast<double>(v)) {}  // NOLINT: implicit

  double ToDouble() const { return v_; }  // exact

  std::array<uint8_t, EncodedSize> Encode() const;
  void EncodeTo(uint8_t* out6) const;
  // Any six bytes decode to a value: an exponent byte of 0 is zero whatever follows.
  static Real6 Decode(const uint8_t* in6);

  // Throw RuntimeError 205 on overflow; division by zero throws RuntimeError 200.
  friend Real6 operator+(Real6 a, Real6 b);
  friend Real6 operator-(Real6 a, Real6 b);
  friend Real6 operator*(Real6 a, Real6 b);
  friend Real6 operator/(Real6 a, Real6 b);
  friend Real6 operator-(Real6 a) { return Raw(0.0 - a.v_); }  // 0 - 0 keeps zero unsigned
  Real6& operator+=(Real6 b) { return *this = *this + b; }
  Real6& operator-=(Real6 b) { return *this = *this - b; }
  Real6& operator*=(Real6 b) { return *this = *this * b; }
  Real6& operator/=(Real6 b) { return *this = *this / b; }

  // Values are never NaN and zero is never negative, so the order is total.
  friend bool operator==(Real6 a, Real6 b) { return a.v_ == b.v_; }
  friend std::strong_ordering operator<=>(Real6 a, Real6 b) {
    if (a.v_ < b.v_) return std::strong_ordering::less;
    if (a.v_ > b.v_) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
  }

  Real6 Trunc() const;  // toward zero
  Real6 Round() const;  // to the nearest whole value, half away from zero
  bool IsZero() const { return v_ == 0.0; }

 private:
  static Real6 Raw(double already_rounded) {
    Real6 r;
    r.v_ = already_rounded;
    return r;
  }
  template <typename T>
  static bool IsNegative(T v) {
    if constexpr (std::is_signed_v<T>) {
      return v < 0;
    } else {
      return false;
    }
  }
  template <typename T>
  static uint64_t Magnitude(T v) {
    if constexpr (std::is_signed_v<T>) {
      return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    } else {
      return static_cast<uint64_t>(v);
    }
  }
  static double FromWhole(bool negative, uint64_t magnitude);

  double v_ = 0.0;
};

// The exact value, for test messages and logs.
std::ostream& operator<<(std::ostream& out, Real6 value);

}  // namespace kx
