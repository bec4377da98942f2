#pragma once
// Fixed-capacity arrays indexed from 1, so loops read 1..MaxEntries as the data is numbered.

#include <array>
#include <cstddef>

#include "base/errors.hpp"

namespace kx {

// An index outside a fixed capacity ends the program with the classic range check error (201)
// in every build, never with a write past the end. Out of line and cold, so the check at each
// index stays a compare and a jump the branch predictor never takes.
[[noreturn, gnu::cold, gnu::noinline]] inline void RangeCheckFailed(const char* where) {
  throw RuntimeError(201, where);
}

template <typename T, int N>
class Array1 {
 public:
  static constexpr int Size = N;
  T& operator[](int i) {
    if (i < 1 || i > N) [[unlikely]]
      RangeCheckFailed("Array1");
    return items_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    if (i < 1 || i > N) [[unlikely]]
      RangeCheckFailed("Array1");
    return items_[static_cast<std::size_t>(i - 1)];
  }
  void Fill(const T& value) { items_.fill(value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::array<T, N> items_{};
};

}  // namespace kx
