/*
 * Keeps the 80 x 25 cells in one flat array and offers two ways to change them. The direct calls
 * (At, WriteAt, SaveScreen, RestoreScreen, ScrollRegion) take screen coordinates and leave the
 * cursor alone. The console calls work inside the current window: Write stores characters at the
 * cursor, and LineFeed moves it down or scrolls the window through ScrollRegion. The cursor is
 * held in screen coordinates and stays inside the window, so Write and ClrScr index the array
 * without a range check; GotoXY, WhereX and WhereY convert to and from window coordinates.
 */
#include "screen/screen.hpp"

#include <algorithm>
#include <stdexcept>

namespace kx {
namespace {

bool OnScreen(int row, int col) {
  return row >= 1 && row <= Screen::Rows && col >= 1 && col <= Screen::Cols;
}

// Clips a rectangle to the screen; false when nothing of it is left.
bool Clip(int& x1, int& y1, int& x2, int& y2) {
  // Sides are cut one by one, so a rectangle wholly off the screen ends with its corners crossed:
  // columns 85..90 become 85..80, and the final test reports it as empty.
  x1 = std::max(x1, 1);
  y1 = std::max(y1, 1);
  x2 = std::min(x2, Screen::Cols);
  y2 = std::min(y2, Screen::Rows);
  return x1 <= x2 && y1 <= y2;
}

}  // namespace

Cell& Screen::At(int row, int col) {
  // The column needs its own check: Index(1, 81) is 80, the same as Index(2, 1), so a bad column
  // would otherwise reach a cell of the next row unnoticed.
  if (!OnScreen(row, col)) throw std::out_of_range("screen cell out of range");
  return cells_[static_cast<size_t>(Index(row, col))];
}

const Cell& Screen::At(int row, int col) const {
  if (!OnScreen(row, col)) throw std::out_of_range("screen cell out of range");
  return cells_[static_cast<size_t>(Index(row, col))];
}

void Screen::WriteAt(std::string_view text, int row, int col, uint8_t attr) {
  if (!OnScreen(row, col)) return;
  const size_t start = static_cast<size_t>(Index(row, col));
  // Counts the cells from the start to the end of the array, not of the row, which is what lets
  // text run on to the next row. At (25, 80) one cell is left.
  const size_t n = std::min(text.size(), cells_.size() - start);
  for (size_t i = 0; i < n; ++i) cells_[start + i] = Cell{static_cast<uint8_t>(text[i]), attr};
}

void Screen::SaveScreen(int x1, int y1, int x2, int y2, ScreenBuffer& buffer) const {
  if (!Clip(x1, y1, x2, y2)) return;
  // Bytes are packed by the clipped rectangle, so RestoreScreen must get the same corners to put
  // them back in place. The whole screen takes 80 * 25 * 2 = 4000 bytes, exactly the buffer's
  // size.
  size_t pos = 0;
  for (int row = y1; row <= y2; ++row)
    for (int col = x1; col <= x2; ++col) {
      const Cell& cell = cells_[static_cast<size_t>(Index(row, col))];
      buffer[pos++] = cell.ch;
      buffer[pos++] = cell.attr;
    }
}

void Screen::RestoreScreen(int x1, int y1, int x2, int y2, const ScreenBuffer& buffer) {
  if (!Clip(x1, y1, x2, y2)) return;
  size_t pos = 0;
  for (int row = y1; row <= y2; ++row)
    for (int col = x1; col <= x2; ++col) {
      Cell& cell = cells_[static_cast<size_t>(Index(row, col))];
      cell.ch = buffer[pos++];
      cell.attr = buffer[pos++];
    }
}

void Screen::ScrollRegion(ScrollDirection dir, int lines, uint8_t attr, int left, int top,
                          int width, int height) {
  // width and height are distances to the far corner, not counts: left 1 with width 79 reaches
  // column 80.
  int x1 = left, y1 = top, x2 = left + width, y2 = top + height;
  if (!Clip(x1, y1, x2, y2)) return;
  const int rows = y2 - y1 + 1;
  // With lines equal to rows the copy loops below have nothing to do and the blanking loops cover
  // the whole rectangle.
  if (lines <= 0 || lines > rows) lines = rows;
  auto copy_row = [&](int from, int to) {
    for (int col = x1; col <= x2; ++col)
      cells_[static_cast<size_t>(Index(to, col))] = cells_[static_cast<size_t>(Index(from, col))];
  };
  auto blank_row = [&](int row) {
    for (int col = x1; col <= x2; ++col)
      cells_[static_cast<size_t>(Index(row, col))] = Cell{' ', attr};
  };
  if (dir == ScrollDirection::Up) {
    // Goes from the top so that each row is read before it is overwritten. For rows 1..5 and 2
    // lines, rows 3, 4, 5 move to 1, 2, 3, then 4 and 5 are blanked.
    for (int row = y1; row <= y2 - lines; ++row) copy_row(row + lines, row);
    for (int row = y2 - lines + 1; row <= y2; ++row) blank_row(row);
  } else {
    // The opposite order for the same reason: going down, the lowest row must be filled first.
    for (int row = y2; row >= y1 + lines; --row) copy_row(row - lines, row);
    for (int row = y1; row < y1 + lines; ++row) blank_row(row);
  }
}

void Screen::Window(int x1, int y1, int x2, int y2) {
  // A refused rectangle leaves both the old window and the cursor as they were.
  if (x1 < 1 || y1 < 1 || x2 > Cols || y2 > Rows || x1 > x2 || y1 > y2) return;
  win_x1_ = x1;
  win_y1_ = y1;
  win_x2_ = x2;
  win_y2_ = y2;
  cursor_row_ = y1;
  cursor_col_ = x1;
}

void Screen::ClrScr() {
  for (int row = win_y1_; row <= win_y2_; ++row)
    for (int col = win_x1_; col <= win_x2_; ++col)
      cells_[static_cast<size_t>(Index(row, col))] = Cell{' ', TextAttr};
  cursor_row_ = win_y1_;
  cursor_col_ = win_x1_;
}

void Screen::GotoXY(int col, int row) {
  // Converts to screen coordinates: in a window whose left edge is column 10, col 3 is screen
  // column 12.
  const int abs_col = win_x1_ + col - 1, abs_row = win_y1_ + row - 1;
  if (col < 1 || row < 1 || abs_col > win_x2_ || abs_row > win_y2_) return;
  cursor_col_ = abs_col;
  cursor_row_ = abs_row;
}

int Screen::WhereX() const {
  return cursor_col_ - win_x1_ + 1;
}
int Screen::WhereY() const {
  return cursor_row_ - win_y1_ + 1;
}

void Screen::LineFeed() {
  if (cursor_row_ < win_y2_) {
    ++cursor_row_;
    return;
  }
  // On the bottom row the text moves instead of the cursor. The differences are passed because
  // ScrollRegion includes both corners.
  ScrollRegion(ScrollDirection::Up, 1, TextAttr, win_x1_, win_y1_, win_x2_ - win_x1_,
               win_y2_ - win_y1_);
}

void Screen::Write(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\r':
        cursor_col_ = win_x1_;
        break;
      case '\n':
        LineFeed();
        break;
      case '\b':
        if (cursor_col_ > win_x1_) --cursor_col_;
        break;
      case '\a':
        ++PendingBells;
        break;
      default:
        cells_[static_cast<size_t>(Index(cursor_row_, cursor_col_))] =
            Cell{static_cast<uint8_t>(c), TextAttr};
        // Wraps as soon as the last column is filled, not at the next character. Filling the
        // window's bottom right cell therefore scrolls it, and a full-width text followed by CR LF
        // leaves an empty row.
        if (++cursor_col_ > win_x2_) {
          cursor_col_ = win_x1_;
          LineFeed();
        }
    }
  }
}

void Screen::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

std::string Screen::Row(int row) const {
  return Text(row, 1, Cols);
}

std::string Screen::Text(int row, int col, int len) const {
  std::string out;
  if (!OnScreen(row, col) || len <= 0) return out;
  const size_t start = static_cast<size_t>(Index(row, col));
  const size_t n = std::min(static_cast<size_t>(len), cells_.size() - start);
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out += static_cast<char>(cells_[start + i].ch);
  return out;
}

}  // namespace kx
