#pragma once
// Fixed-capacity arrays indexed from 1, so loops read 1..MaxEntries as the data is numbered.

#include <array>
#include <cassert>
#include <cstddef>

namespace kx {

template <typename T, int N>
class Array1 {
 public:
  static constexpr int Size = N;
  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items_[static_cast<size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items_[static_cast<size_t>(i - 1)];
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
