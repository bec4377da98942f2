#pragma once
// The one sort of the program. Every list is ordered by it, so the order it leaves among equal
// keys (it is not stable) is the same everywhere, and printed results depend on that order.

#include <functional>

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

}  // namespace kx
