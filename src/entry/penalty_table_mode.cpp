/*
 * Draws, filters and steers the penalty table while a grid run edits it. The option number in
 * field 1 steers the rest: it picks the description shown beside it and decides whether the extra
 * field is drawn and reached by the keys. Both Highlight and Show draw the typed fields through
 * WriteRow, differing only in the attribute, so a row always changes as a whole. Nothing is kept
 * here between keys but the labels and descriptions; values and cursor live in the run.
 */
#include "entry/penalty_table_mode.hpp"

#include "base/numbers.hpp"

namespace kx {

int PenaltyTableMode::OptionOf(const GridArea& grid, int row) {
  return ReadWholeNumber(grid.Text(row, OptionField).View());
}

// A blank second column is dropped before aligning, so "5 " and "5" both give " 5"; "12" and an
// empty value come back unchanged.
std::string PenaltyTableMode::PointsText(std::string_view value) {
  if (value.size() >= 2 && value[1] == ' ') value = value.substr(0, 1);
  std::string text(value);
  if (text.size() == 1) text.insert(0, 1, ' ');
  return text;
}

// Option digits stop at 5 because there are six descriptions, 0 to 5.
bool PenaltyTableMode::Allowed(GridRun&, int, int field, char ch) {
  return ch >= '0' && ch <= (field == OptionField ? '5' : '9');
}

void PenaltyTableMode::WriteRow(GridRun& run, int row, uint8_t attr) {
  Screen& s = run.c.screen;
  const GridArea& grid = run.grid();
  const int option = OptionOf(grid, row);
  const GridCell& f1 = grid.Cell(row, OptionField);
  const GridCell& f3 = grid.Cell(row, ExtraField);
  const GridCell& f4 = grid.Cell(row, PointsField);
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
  const GridCell& f1 = grid.Cell(row, OptionField);
  const GridCell& f2 = grid.Cell(row, DescriptionField);
  if (row >= 1 && row <= TableRows)
    s.WriteAt(labels_[static_cast<size_t>(row - 1)], f1.row, 7, NormalAttr);
  const int option = OptionOf(grid, row);
  // The range check guards the array index: an option outside 0 to 5 writes no description.
  if (option >= 0 && option <= 5)
    s.WriteAt(descriptions_[static_cast<size_t>(option)], f2.row, f2.col, NormalAttr);
  WriteRow(run, row, NormalAttr);
}

void PenaltyTableMode::MoveKey(GridRun& run, Key key) {
  const int row = run.Row(), f = run.Field();
  const bool extra = OptionOf(run.grid(), row) == ExtraOption;
  const GridCell& cell = run.Current();
  // The row is redrawn in the normal attribute before the move, while row and f still name the
  // field being left.
  auto show_and_go = [&](int to_row, int to_field) {
    run.Show(row, f);
    run.Go(to_row, to_field);
  };
  auto right = [&] {
    if (f == OptionField) {
      show_and_go(row, extra ? ExtraField : PointsField);
    } else if (f == ExtraField) {
      show_and_go(row, PointsField);
    } else if (!run.AtLastColumn()) {
      run.SetCursorCol(run.CursorCol() + 1);
    } else {
      run.Go(row, OptionField);
    }
  };
  if (!key.extended) {  // Enter
    // Enter runs option, extra field if the option is 5, points, then the next row's option; row 6
    // wraps to row 1, whereas Up and Down stop at the ends.
    if (f == OptionField)
      right();
    else if (f == PointsField)
      show_and_go(row == TableRows ? 1 : row + 1, OptionField);
    else
      show_and_go(row, PointsField);
    return;
  }
  switch (key.code) {
    case scan::Left:
      if (f == OptionField)
        show_and_go(row, PointsField);
      else if (f == PointsField)
        run.Go(row, extra ? ExtraField : OptionField);
      else if (run.CursorCol() > cell.col + 1)
        run.SetCursorCol(run.CursorCol() - 1);
      else
        run.Go(row, OptionField);
      return;
    case scan::Right:
      right();
      return;
    case scan::Up:
      if (row > 1) show_and_go(row - 1, OptionField);
      return;
    case scan::Down:
      if (row < TableRows) show_and_go(row + 1, OptionField);
      return;
  }
}

}  // namespace kx
