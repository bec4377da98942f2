#pragma once
// The work area of the form editor: the texts being edited and where each field sits on the
// screen. Screens copy their data in, run the editor and copy it back; the editor knows nothing
// of what the texts mean.

#include <array>
#include <cstddef>  // before array1.hpp, which uses size_t without it

#include "base/array1.hpp"
#include "base/strn.hpp"

namespace kx {

struct GridCell {
  StrN<80> text;
  int row = 0;    // screen row of the field's first character
  int col = 0;    // screen column of the field's first character
  int width = 0;  // screen columns of the field; the most characters typing keeps
};

struct GridArea {
  static constexpr int Rows = 24;  // table rows 1..24; row 0 is the header row
  static constexpr int Fields = 7;

  // Row 0..24, field 1..7. Out of range is a programming error, reported as a run-time error.
  GridCell& Cell(int row, int field);
  const GridCell& Cell(int row, int field) const;
  StrN<80>& Text(int row, int field) { return Cell(row, field).text; }
  const StrN<80>& Text(int row, int field) const { return Cell(row, field).text; }

  // Says where a field sits; a field no screen declares is never visited.
  void Declare(int row, int field, int screen_row, int col, int width);

  // Empties every text. Positions stay as declared.
  void Clear();

 private:
  std::array<std::array<GridCell, Fields>, Rows + 1> cells_{};
};

}  // namespace kx
