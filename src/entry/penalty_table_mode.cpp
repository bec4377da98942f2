#include "entry/penalty_table_mode.hpp"

#include "base/numbers.hpp"

namespace kx {

int PenaltyTableMode::OptionOf(const GridArea& grid, int row) {
  return ReadWholeNumber(grid.Text(row, 1).View());
}

std::string PenaltyTableMode::PointsText(std::string_view value) {
  if (value.size() >= 2 && value[1] == ' ') value = value.substr(0, 1);
  std::string text(value);
  if (text.size() == 1) text.insert(0, 1, ' ');
  return text;
}

bool PenaltyTableMode::Allowed(GridRun&, int, int field, char ch) {
  return ch >= '0' && ch <= (field == 1 ? '5' : '9');
}

void PenaltyTableMode::WriteRow(GridRun& run, int row, uint8_t attr) {
  Screen& s = run.c.screen;
  const GridArea& grid = run.grid();
  const int option = OptionOf(grid, row);
  const GridCell& f1 = grid.Cell(row, 1);
  const GridCell& f3 = grid.Cell(row, 3);
  const GridCell& f4 = grid.Cell(row, 4);
  s.WriteAt(FieldWithTemplate(f1), f1.row, f1.col, attr);
  if (option == ExtraOption) s.WriteAt(FieldWithTemplate(f3), f3.row, f3.col, attr);
  s.WriteAt(PointsText(f4.text.View()), f4.row, f4.col, attr);
}

// Entering any field of a row highlights the row's fields that can be typed.
void PenaltyTableMode::Highlight(GridRun& run) {
  WriteRow(run, run.Row(), HighlightAttr);
}

void PenaltyTableMode::Show(GridRun& run, int row, int) {
  Screen& s = run.c.screen;
  const GridArea& grid = run.grid();
  const GridCell& f1 = grid.Cell(row, 1);
  const GridCell& f2 = grid.Cell(row, 2);
  if (row >= 1 && row <= TableRows)
    s.WriteAt(labels_[static_cast<size_t>(row - 1)], f1.row, 7, NormalAttr);
  const int option = OptionOf(grid, row);
  if (option >= 0 && option <= 5)
    s.WriteAt(descriptions_[static_cast<size_t>(option)], f2.row, f2.col, NormalAttr);
  WriteRow(run, row, NormalAttr);
}

void PenaltyTableMode::MoveKey(GridRun& run, Key key) {
  const int row = run.Row(), f = run.Field();
  const bool extra = OptionOf(run.grid(), row) == ExtraOption;
  const GridCell& cell = run.Current();
  auto show_and_go = [&](int to_row, int to_field) {
    run.Show(row, f);
    run.Go(to_row, to_field);
  };
  auto right = [&] {
    if (f == 1) {
      show_and_go(row, extra ? 3 : 4);
    } else if (f == 3) {
      show_and_go(row, 4);
    } else if (!run.AtLastColumn()) {
      run.SetCursorCol(run.CursorCol() + 1);
    } else {
      run.Go(row, 1);
    }
  };
  if (!key.extended) {  // Enter
    if (f == 1)
      right();
    else if (f == 4)
      show_and_go(row == TableRows ? 1 : row + 1, 1);
    else
      show_and_go(row, 4);
    return;
  }
  switch (key.code) {
    case scan::Left:
      if (f == 1)
        show_and_go(row, 4);
      else if (f == 4)
        run.Go(row, extra ? 3 : 1);
      else if (run.CursorCol() > cell.col + 1)
        run.SetCursorCol(run.CursorCol() - 1);
      else
        run.Go(row, 1);
      return;
    case scan::Right:
      right();
      return;
    case scan::Up:
      if (row > 1) show_and_go(row - 1, 1);
      return;
    case scan::Down:
      if (row < TableRows) show_and_go(row + 1, 1);
      return;
  }
}

}  // namespace kx
