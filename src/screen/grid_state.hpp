#pragma once
// The form editor's state: the work area and the editor's position and flags. One of these
// serves every form of the program, one form at a time.

#include "screen/grid_area.hpp"

namespace kx {

class GridMode;

struct GridEditor {
  int CurrentRow = 0;
  int CurrentField = 1;
  int PageStart = 0;     // the entry number shown on table row 1
  int EntryCount = 0;    // entries of the regatta; grows as the cursor moves below the last
  int CurrentEntry = 0;  // the one entry of a single-row form
  int FieldsPerRow = 0;  // of the current run
  int RowsPerPage = 0;
  bool EndRun = false;
  bool LeaveField = false;
  bool ContinueFlag = false;   // the page loop goes on while set
  bool StorePageFlag = false;  // F6: store the page before it is drawn again
  bool EscFlag = false;
  GridMode* Mode = nullptr;  // the active screen's rules; none means the plain rules
};

struct GridState {
  GridArea grid;
  GridEditor editor;
};

}  // namespace kx
