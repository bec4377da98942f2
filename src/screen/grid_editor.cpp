/*
 * Runs keyboard editing over a grid of screen fields, one field at a time. RunPageLoop draws and
 * loads a page, then calls RunGrid, which enters fields through EditField until a key ends the
 * run. Keys change the text directly or go to the GridMode hooks, which move with GridRun::Go or
 * finish with EndTheRun. Those two set leave_field_ and end_run_, the flags that stop the loops in
 * EditField and RunGrid. GridMode::Refuses can block either step, and the same field is then
 * entered again.
 */
#include "screen/grid_editor.hpp"

#include <algorithm>

#include "screen/boxes.hpp"

namespace kx {
namespace {

void WriteField(ScreenContext& c, const GridCell& cell, uint8_t attr) {
  c.screen.WriteAt(FieldWithTemplate(cell), cell.row, cell.col, attr);
}

// Removes the character under the cursor; the rest moves left and the freed column is blanked.
void DeleteAtCursor(GridRun& run, GridCell& cell) {
  const int k = run.CursorCol() - cell.col;
  std::string text = cell.text.str();
  // Backspace relies on this check: with "AB" at column 10 and the cursor at 13, it moves to 12, k
  // is 2, and the text stays.
  if (k < 0 || k >= static_cast<int>(text.size())) return;
  text.erase(static_cast<size_t>(k), 1);
  cell.text = text;
  run.c.screen.WriteAt(text.substr(static_cast<size_t>(k)) + " ", cell.row, run.CursorCol(),
                       HighlightAttr);
}

// The editor always overtypes; there is no insert mode.
void TypeCharacter(GridRun& run, GridCell& cell, int row, int field, uint8_t code) {
  char ch = static_cast<char>(code);
  const int col = run.CursorCol();
  // Allowed sees the character as typed, before any change to upper case. The column just past the
  // field still passes; in a full field a character typed there is cut off again below.
  if (!run.mode.Allowed(run, row, field, ch) || col > cell.col + cell.width) {
    run.Beep();
    return;
  }
  if (ch >= 'a' && ch <= 'z' && run.mode.UpperCase(run, row, field))
    ch = static_cast<char>(ch - 'a' + 'A');
  const int k = col - cell.col;
  std::string text = cell.text.str();
  const size_t old_length = text.size();
  if (k == 0) {
    // An empty text has no first character to overwrite, so it is replaced just like a text of one
    // character.
    if (text.size() < 2)
      text = std::string(1, ch);
    else
      text[0] = ch;
  } else {
    // Past the end the character is appended to what there is.
    std::string rest =
        static_cast<size_t>(k) + 1 < text.size() ? text.substr(static_cast<size_t>(k) + 1) : "";
    // With "ABCD" and k = 1, typing X gives "AXCD". With "AB" and k = 4, substr returns all of
    // "AB" and the result is "ABX".
    text = text.substr(0, static_cast<size_t>(k)) + ch + rest;
  }
  if (static_cast<int>(text.size()) > cell.width) text.pop_back();
  cell.text = text;
  if (static_cast<size_t>(k) > old_length) {
    // Typed beyond the end of the text: show the field as it now holds it.
    run.c.screen.WriteAt(FieldWithTemplate(cell), cell.row, cell.col, HighlightAttr);
  } else if (static_cast<size_t>(k) < text.size()) {
    std::string shown = text.substr(static_cast<size_t>(k));
    // The text gets shorter only if it was already longer than the field; the space wipes its old
    // last column.
    if (text.size() < old_length) shown += ' ';
    run.c.screen.WriteAt(shown, cell.row, col, HighlightAttr);
  }
  run.mode.AfterTyping(run, col + 1);
}

void HandleKey(GridRun& run, GridCell& cell, Key key) {
  if (!key.extended) {
    switch (key.code) {
      case code::Backspace:
        if (run.CursorCol() <= cell.col) {
          run.Beep();
        } else {
          run.SetCursorCol(run.CursorCol() - 1);
          DeleteAtCursor(run, cell);
        }
        return;
      case code::Enter:
        run.mode.MoveKey(run, key);
        return;
      case code::Esc:
        // After a refusal the form must stay on the screen, so the clear is skipped.
        if (!run.EndTheRun(GridOutcome::Escape)) return;
        run.c.screen.NormalVideo();
        run.c.screen.ClrScr();
        return;
    }
    return;
  }
  switch (key.code) {
    case scan::F2:
      run.mode.Process(run);
      return;
    case scan::F6:
      // Lookup goes first, so that EndTheRun asks Refuses about the field as Lookup left it.
      run.mode.Lookup(run);
      run.EndTheRun(GridOutcome::StorePage);
      return;
    case scan::F9:
    case scan::PgUp:
      run.mode.Lookup(run);
      run.EndTheRun(GridOutcome::PageBack);
      return;
    case scan::F10:
    case scan::PgDn:
      run.mode.Lookup(run);
      run.EndTheRun(GridOutcome::PageForward);
      return;
    case scan::Home:
      run.SetCursorCol(cell.col);
      return;
    case scan::End:
      run.SetCursorCol(cell.col + cell.text.Length());
      return;
    case scan::F7:
      return;
    case scan::Insert:
      if (!run.mode.Insert(run)) run.Beep();
      return;
    case scan::F1:
      run.mode.F1(run);
      return;
    case scan::Del:
      // A cursor directly after the last character passes this test; DeleteAtCursor then does
      // nothing, without a beep.
      if (cell.text.Empty() || run.CursorCol() > cell.col + cell.text.Length())
        run.Beep();
      else
        DeleteAtCursor(run, cell);
      return;
    case scan::Left:
    case scan::Right:
    case scan::Up:
    case scan::Down:
      run.mode.MoveKey(run, key);
      return;
    default:
      if (!run.mode.OtherKey(run, key)) run.Beep();
  }
}

}  // namespace

// Pads with underscores up to the field's width: "AB" in a field of 5 gives "AB___". A longer text
// comes back uncut.
std::string FieldWithTemplate(const GridCell& cell) {
  std::string text = cell.text.str();
  if (static_cast<int>(text.size()) < cell.width) text.resize(static_cast<size_t>(cell.width), '_');
  return text;
}

// At either limit PageStart stays and the same page is shown again. With 20 rows per page, 21 goes
// back to 1, and 81 goes forward to 101, where paging forward stops.
void TurnPage(GridPaging& paging, GridOutcome outcome, int rows_per_page) {
  if (outcome == GridOutcome::PageBack && paging.PageStart > 20) paging.PageStart -= rows_per_page;
  if (outcome == GridOutcome::PageForward && paging.PageStart < 99)
    paging.PageStart += rows_per_page;
}

// Refuses is asked only for outcomes the mode Keeps; others end the run whatever the field holds.
// False means the run goes on, so callers must not clear or overwrite the form.
bool GridRun::EndTheRun(GridOutcome outcome) {
  if (mode.Keeps(outcome) && mode.Refuses(*this)) {
    leave_field_ = true;  // the field is entered again, highlighted
    return false;
  }
  outcome_ = outcome;
  end_run_ = true;
  leave_field_ = true;
  return true;
}

void GridRun::Go(int row, int field) {
  GridEditor& e = g.editor;
  const int group = mode.TimeGroupOf(e.CurrentRow, e.CurrentField);
  // Fields of one row that share a non-zero group may be left half filled: moving between them
  // does not ask Refuses.
  const bool stays_in_group =
      row == e.CurrentRow && group != 0 && group == mode.TimeGroupOf(row, field);
  const bool leaves = (row != e.CurrentRow || field != e.CurrentField) && !stays_in_group;
  if (leaves && mode.Refuses(*this)) {
    leave_field_ = true;  // the field is entered again, highlighted
    return;
  }
  // Moving down past the last entry adds one. With PageStart 21, row 3 is entry 23, so an
  // EntryCount of 22 becomes 23. This needs the old CurrentRow, so it comes before the assignment.
  if (paging && row > e.CurrentRow && paging->PageStart + row - 1 > paging->EntryCount)
    ++paging->EntryCount;
  e.CurrentRow = row;
  e.CurrentField = field;
  const GridCell& cell = g.grid.Cell(row, field);
  c.screen.GotoXY(cell.col, cell.row);
  leave_field_ = true;
}

bool GridRun::LeftWithinField() {
  if (AtFirstColumn()) return false;
  SetCursorCol(CursorCol() - 1);
  return true;
}

bool GridRun::RightWithinField() {
  if (AtLastColumn()) return false;
  SetCursorCol(CursorCol() + 1);
  return true;
}

void GridRun::Show(int row, int field) {
  mode.Show(*this, row, field);
}

// Call this before Go, while Row() and Field() still name the field being left. Within one group
// nothing is redrawn.
void GridRun::ShowLeaving(int to_field) {
  const int group = mode.TimeGroupOf(Row(), Field());
  if (group != 0 && group == mode.TimeGroupOf(Row(), to_field)) return;
  Show(Row(), Field());
}

bool GridMode::Allowed(GridRun&, int, int, char ch) {
  // Codes from 128 up fail whether char is signed or not: negative values miss the first bound,
  // positive ones the second.
  return ch >= ' ' && ch <= '~';
}

void GridMode::AfterTyping(GridRun& run, int col) {
  const GridCell& cell = run.Current();
  // The cursor stops on the last column: in a field at column 10 with width 5 it stays at 14, and
  // further typing overwrites that character.
  run.SetCursorCol(std::min(col, cell.col + cell.width - 1));
}

void GridMode::Highlight(GridRun& run) {
  WriteField(run.c, run.Current(), HighlightAttr);
}

void GridMode::Show(GridRun& run, int row, int field) {
  WriteField(run.c, run.Cell(row, field), NormalAttr);
}

// Show paints the field as no longer active before Go decides. If Go refuses, EditField starts
// again and Highlight repaints it.
void GridMode::MoveKey(GridRun& run, Key key) {
  const int row = run.Row(), f = run.Field();
  if (!key.extended) {  // Enter
    Lookup(run);
    if (f < run.FieldsPerRow()) {
      run.Show(row, f);
      run.Go(row, f + 1);
    } else if (row >= run.RowsPerPage()) {
      run.Beep();
    } else {
      run.Show(row, f);
      run.Go(row + 1, 1);
    }
    return;
  }
  switch (key.code) {
    case scan::Left:
      if (!run.LeftWithinField() && f > 1) {
        Lookup(run);
        run.Show(row, f);
        run.Go(row, f - 1);
      }
      return;
    case scan::Right:
      if (run.RightWithinField()) return;
      if (f < run.FieldsPerRow()) {
        run.Show(row, f);
        run.Go(row, f + 1);
      } else {
        run.Beep();
      }
      return;
    case scan::Up:
      Lookup(run);
      if (row > 1) {
        run.Show(row, f);
        run.Go(row - 1, f);
      } else {
        run.Beep();
      }
      return;
    case scan::Down:
      if (row >= run.RowsPerPage()) {
        run.Beep();
      } else {
        run.Show(row, f);
        Lookup(run);
        run.Go(row + 1, f);
      }
      return;
  }
}

void GridMode::Process(GridRun& run) {
  if (!run.EndTheRun(GridOutcome::Process)) return;
  run.c.screen.NormalVideo();
  ShowWorking(run.c);
}

// Edits one field until leave_field_ is set, by a move, a refusal or the end of the run.
void EditField(GridRun& run) {
  run.mode.Highlight(run);
  // The cell being edited stays this one even when a key has already moved the cursor on.
  const int row = run.Row(), field = run.Field();
  GridCell& cell = run.Cell(row, field);
  run.c.screen.ReverseVideo();
  while (!run.leave_field_) {
    const Key key = GetKey(run.c);
    const bool typed = !key.extended && key.code != code::Backspace && key.code != code::Enter &&
                       key.code != code::Esc;
    if (typed)
      TypeCharacter(run, cell, row, field, key.code);
    else
      HandleKey(run, cell, key);
  }
  run.c.screen.NormalVideo();
  // Cleared for the next field; otherwise its key loop would end before reading a key.
  run.leave_field_ = false;
}

GridOutcome RunGrid(ScreenContext& c, GridState& g, GridMode& mode, int fields_per_row,
                    int rows_per_page, GridPaging* paging) {
  GridRun run(c, g, mode, paging);
  GridEditor& ed = g.editor;
  ed.FieldsPerRow = fields_per_row;
  ed.RowsPerPage = rows_per_page;
  mode.StartRun(run);
  // Each pass enters one field, and Current() is fetched anew because Go may have changed the
  // position.
  while (!run.end_run_) {
    const GridCell& cell = run.Current();
    c.screen.GotoXY(cell.col, cell.row);
    mode.ShowHint(run);
    EditField(run);
  }
  return run.outcome_;
}

void RunPageLoop(ScreenContext& c, GridState& g, GridMode& mode, GridPages& pages,
                 GridPaging& paging, int fields_per_row, int rows_per_page) {
  GridRun run(c, g, mode, &paging);
  for (;;) {
    g.grid.Clear();
    // TurnPage changes PageStart before the page is stored, so the rows are stored under this
    // copy: after paging forward from 1 to 21 they still belong to 1.
    const int shown_start = paging.PageStart;
    pages.DrawPage(run, shown_start);
    pages.LoadPage(run, shown_start);
    const GridOutcome outcome = RunGrid(c, g, mode, fields_per_row, rows_per_page, &paging);
    TurnPage(paging, outcome, rows_per_page);
    pages.StorePage(run, shown_start);
    // StorePage has run by now for every outcome, Escape included; other than Process, only Done()
    // ends the loop.
    if (outcome == GridOutcome::Process || pages.Done()) return;
    if (outcome == GridOutcome::StorePage) pages.StoreAskedPage(run, shown_start);
  }
}

}  // namespace kx
