/*
 * Gives range-checked access to the form editor's table of cells, records where each field sits on
 * the screen, and empties the texts without touching those positions.
 */
#include "screen/grid_area.hpp"

#include "base/array1.hpp"  // RangeCheckFailed

namespace kx {

GridCell& GridArea::Cell(int row, int field) {
  if (row < 0 || row > Rows || field < 1 || field > Fields) [[unlikely]]
    RangeCheckFailed("GridArea::Cell");
  // Row 0 is the header, so rows index directly while fields count from 1: Cell(3, 1) is
  // cells_[3][0].
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(field - 1)];
}

const GridCell& GridArea::Cell(int row, int field) const {
  if (row < 0 || row > Rows || field < 1 || field > Fields) [[unlikely]]
    RangeCheckFailed("GridArea::Cell");
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(field - 1)];
}

void GridArea::Declare(int row, int field, int screen_row, int col, int width) {
  GridCell& cell = Cell(row, field);
  cell.row = screen_row;
  cell.col = col;
  cell.width = width;
}

void GridArea::Clear() {
  for (auto& row : cells_)
    for (auto& cell : row) cell.text.Clear();
}

}  // namespace kx
