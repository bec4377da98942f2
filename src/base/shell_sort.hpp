#pragma once
// The one sort of the program. Every list is ordered by it, so the order it leaves among equal
// keys (it is not stable) is the same everywhere, and printed results depend on that order.

#include <cstddef>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace kx {

// Items are numbered 1..n. greater(i, j) tells whether item i's key is strictly greater than
// item j's; exchange(i, j) swaps the whole items. Gap n/2, halved after each pass; within a
// gap, an insertion pass that exchanges only while the first key is strictly greater.
template <typename Greater, typename Exchange>
void ShellSort(int n, Greater&& greater, Exchange&& exchange) {
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap + 1; i <= n; ++i) {
      for (int j = i - gap; j >= 1 && greater(j, j + gap); j -= gap) {
        exchange(j, j + gap);
      }
    }
  }
}

// The records of a file ordered by their text keys: keys[1..n] (keys[0] is unused) are sorted in
// place, and order[i] is set to the record now at place i. std::string compares characters as
// unsigned codes: upper case before lower case, and a prefix before the longer text. Returns
// whether anything was exchanged; nothing means the records are in order already and the file
// need not be written.
inline bool ShellSortKeys(std::vector<std::string>& keys, std::vector<size_t>& order) {
  order.resize(keys.size());
  std::iota(order.begin(), order.end(), 0);
  bool moved = false;
  ShellSort(
      static_cast<int>(keys.size()) - 1, [&](int a, int b) { return keys[a] > keys[b]; },
      [&](int a, int b) {
        std::swap(keys[a], keys[b]);
        std::swap(order[a], order[b]);
        moved = true;
      });
  return moved;
}

}  // namespace kx
