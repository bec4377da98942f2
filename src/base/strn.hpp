#pragma once
// A counted string of fixed capacity, as stored in the record files: one length byte, N bytes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kx {

template <int N>
class StrN {
  static_assert(N > 0 && N < 256);

 public:
  static constexpr int Capacity = N;
  static constexpr int EncodedSize = N + 1;

  constexpr StrN() = default;
  StrN(std::string_view text) { Assign(text); }  // NOLINT: implicit, texts assign freely
  StrN& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  // A longer text keeps its first N characters. The bytes after it are zeroed, so a new text
  // carries nothing of an old one into a file. The text may be a view of this string's own
  // characters (`s = s.View().substr(0, 2)`), so it is copied out before anything is cleared.
  void Assign(std::string_view text) {
    const auto length = static_cast<uint8_t>(std::min<size_t>(text.size(), N));
    std::array<char, N> fresh{};
    std::memcpy(fresh.data(), text.data(), length);
    chars_ = fresh;
    length_ = length;
  }
  void Clear() { length_ = 0; }

  int Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  std::string_view View() const { return {chars_.data(), length_}; }
  std::string str() const { return std::string(View()); }
  operator std::string_view() const { return View(); }                     // NOLINT
  char operator[](int i) const { return i < length_ ? chars_[i] : '\0'; }  // 0-based
  char First() const { return length_ > 0 ? chars_[0] : '\0'; }

  // Sets the length only, leaving the characters as they were (a cleared class name keeps
  // its first character, which still tells whether the slot is in use).
  void SetLength(int n) { length_ = static_cast<uint8_t>(std::clamp(n, 0, N)); }
  char RawFirst() const { return chars_[0]; }

  // Byte layout: length, then N characters. The bytes after the length go back out as they
  // came in, so a field that was loaded and not changed is rewritten byte for byte.
  void EncodeTo(uint8_t* out) const {
    out[0] = length_;
    std::memcpy(out + 1, chars_.data(), N);
  }
  // A length byte above N (a damaged or foreign file) is clamped to N.
  static StrN Decode(const uint8_t* in) {
    StrN s;
    s.length_ = std::min<uint8_t>(in[0], N);
    std::memcpy(s.chars_.data(), in + 1, N);
    return s;
  }

  friend bool operator==(const StrN& a, const StrN& b) { return a.View() == b.View(); }
  friend bool operator==(const StrN& a, std::string_view b) { return a.View() == b; }

 private:
  uint8_t length_ = 0;
  std::array<char, N> chars_{};
};

}  // namespace kx
