#pragma once
// The form editor's state: the work area and where the cursor is. One of these serves every
// form of the program, one form at a time. What a screen keeps about its rows (the page it
// shows, how many entries there are, data a row carries unseen) belongs to that screen.

#include "screen/grid_area.hpp"

namespace kx {

struct GridEditor {
  int CurrentRow = 0;
  int CurrentField = 1;
  int FieldsPerRow = 0;  // of the current run
  int RowsPerPage = 0;
};

struct GridState {
  GridArea grid;
  GridEditor editor;
};

}  // namespace kx
