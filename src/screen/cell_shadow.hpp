#pragma once
// What a terminal last drew, so that a new screen is drawn by its changed cells only.

#include <array>

#include "screen/screen.hpp"

namespace kx {

class CellShadow {
 public:
  // Calls draw(row, col, cell) for every cell of screen that differs from the last update (all
  // of them after Invalidate or at the start) and remembers the screen. Returns how many.
  template <class Draw>
  int Update(const Screen& screen, Draw&& draw) {
    int changed = 0;
    for (int row = 1; row <= Screen::Rows; ++row)
      for (int col = 1; col <= Screen::Cols; ++col) {
        const Cell& cell = screen.At(row, col);
        Cell& shown = shown_[static_cast<size_t>((row - 1) * Screen::Cols + (col - 1))];
        if (valid_ && shown == cell) continue;
        draw(row, col, cell);
        shown = cell;
        ++changed;
      }
    valid_ = true;
    return changed;
  }

  // The terminal lost what it showed (cleared, resized): draw everything next time.
  void Invalidate() { valid_ = false; }

 private:
  std::array<Cell, Screen::Rows * Screen::Cols> shown_{};
  bool valid_ = false;
};

}  // namespace kx
