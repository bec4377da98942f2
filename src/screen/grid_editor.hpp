#pragma once
// The form editor: one loop that moves a cursor from field to field of a GridArea, types and
// deletes characters, and returns to the screen when a key ends the run. What differs between
// screens (allowed characters, upper-casing, how the cursor moves, time groups, F1 lists, hint
// lines) is asked of the screen's GridMode, so a new screen adds a mode beside itself and the
// engine stays as it is.

#include <string>

#include "screen/context.hpp"
#include "screen/grid_area.hpp"
#include "screen/grid_state.hpp"
#include "screen/key.hpp"

namespace kx {

class GridMode;

// What ended a run of the editor: the screen decides what follows.
enum class GridOutcome {
  Process,      // F2 or Ctrl+Enter (Enter in the one-line finish form): store, save and leave
  Escape,       // Esc: the screen was cleared
  PageBack,     // F9 or PgUp
  PageForward,  // F10 or PgDn
  StorePage,    // F6: store the page and show it again
};

// What a paged screen keeps about its rows: the entry number shown on table row 1, and how many
// entries there are. The editor raises the count when the cursor first moves below the last one.
struct GridPaging {
  int PageStart = 1;
  int EntryCount = 0;
};

// The page a page key leads to: one page back or on, within the entries' pages (a page start
// above 20 goes back, one below 99 goes on); other outcomes leave it.
void TurnPage(GridPaging& paging, GridOutcome outcome, int rows_per_page);

// What a mode's hooks work on during one run.
class GridRun {
 public:
  GridRun(ScreenContext& c, GridState& g, GridMode& mode, GridPaging* paging = nullptr)
      : c(c), g(g), mode(mode), paging(paging) {}
  ScreenContext& c;
  GridState& g;
  GridMode& mode;
  GridPaging* paging;  // none for a single-page form

  GridArea& grid() { return g.grid; }
  GridEditor& ed() { return g.editor; }
  int Row() const { return g.editor.CurrentRow; }
  int Field() const { return g.editor.CurrentField; }
  int FieldsPerRow() const { return g.editor.FieldsPerRow; }
  int RowsPerPage() const { return g.editor.RowsPerPage; }
  // The entry number shown on table row 1; 0 on a single-page form.
  int PageStart() const { return paging ? paging->PageStart : 0; }
  GridCell& Cell(int row, int field) { return g.grid.Cell(row, field); }
  GridCell& Current() { return g.grid.Cell(Row(), Field()); }
  int CursorCol() const { return c.screen.WhereX(); }
  void SetCursorCol(int col) { c.screen.GotoXY(col, Current().row); }
  bool AtFirstColumn() { return CursorCol() <= Current().col; }
  bool AtLastColumn() { return CursorCol() >= Current().col + Current().width - 1; }

  // Moves to another field: cursor on its first column, the current field is left. Moving down
  // to a row past the entry count raises the count by one.
  void Go(int row, int field);
  // Writes a field in the normal attribute, as the mode shows it (a whole time group when the
  // field belongs to one).
  void Show(int row, int field);
  // Shows the field being left unless the move stays inside one time group.
  void ShowLeaving(int to_field);
  // Left and Right inside a field: the cursor moves one column and true is returned. At the
  // field's first (Left) or last (Right) column nothing moves and the mode takes its own step.
  bool LeftWithinField();
  bool RightWithinField();
  // To another field of the same row, showing the one left as ShowLeaving does.
  void GoAlongRow(int field) {
    ShowLeaving(field);
    Go(Row(), field);
  }
  void Beep() { kx::Beep(c); }
  // Ends the run unless the mode refuses the value the cursor is in (see GridMode::Refuses);
  // false when it did, and the cursor stays in the field.
  bool EndTheRun(GridOutcome outcome);
  // The key handled leaves the field being edited (a move has been made).
  void LeaveField() { leave_field_ = true; }

  bool Ended() const { return end_run_; }
  GridOutcome Outcome() const { return outcome_; }

 private:
  friend void EditField(GridRun& run);
  friend GridOutcome RunGrid(ScreenContext&, GridState&, GridMode&, int, int, GridPaging*);
  bool end_run_ = false;
  bool leave_field_ = false;
  GridOutcome outcome_ = GridOutcome::Process;
};

// Field text followed by underscores up to the field's width.
std::string FieldWithTemplate(const GridCell& cell);

class GridMode {
 public:
  virtual ~GridMode() = default;

  // Typing. The default takes the printable characters " " to "~".
  virtual bool Allowed(GridRun& run, int row, int field, char ch);
  virtual bool UpperCase(GridRun&, int /*row*/, int /*field*/) { return false; }
  // After a character was typed the cursor is at `col` (one right of where the character went).
  // The default keeps it on the field's last column at most.
  virtual void AfterTyping(GridRun& run, int col);

  // Display. Highlight writes the current field in inverse video (its text and the underscores
  // up to its width); Show writes a field in the normal attribute.
  virtual void Highlight(GridRun& run);
  virtual void Show(GridRun& run, int row, int field);
  // The time group a field belongs to, as its first field, or 0.
  virtual int TimeGroupOf(int /*row*/, int /*field*/) { return 0; }
  // Row 24 or other help for the field the cursor is in; the default leaves the screen alone.
  virtual void ShowHint(GridRun&) {}

  // Keys. MoveKey gets Left, Right, Up, Down and Enter; the default follows the plain rules.
  virtual void StartRun(GridRun&) {}
  virtual void MoveKey(GridRun& run, Key key);
  virtual void Lookup(GridRun&) {}
  virtual void F1(GridRun&) {}
  // Insert: false when the key has no meaning here (the editor beeps).
  virtual bool Insert(GridRun&) { return false; }
  // An extended key the editor gives no meaning (F3, F4, F5, F8...): false when the mode has
  // none either (the editor beeps).
  virtual bool OtherKey(GridRun&, Key) { return false; }
  // F2 or Ctrl+Enter. The default shows "Working!", ends the run and ends the page loop.
  virtual void Process(GridRun& run);

  // Asked before the cursor leaves its field for another (a whole time group, for a field of
  // one) and before a key ends a run that keeps what was typed: true refuses the value, after
  // the mode has told the user why, and the cursor stays in the field.
  virtual bool Refuses(GridRun&) { return false; }
  // Whether a run ended this way keeps what was typed (Esc in the one-line finish form does
  // not, so nothing there is refused).
  virtual bool Keeps(GridOutcome) { return true; }
};

// The rules of forms without anything special.
class PlainMode : public GridMode {};

// The editor's main loop: edits field after field in the mode's rules until a key ends the run,
// and says which key it was. Uses and changes the current row and field and, on a paged screen,
// the entry count.
GridOutcome RunGrid(ScreenContext& c, GridState& g, GridMode& mode, int fields_per_row,
                    int rows_per_page, GridPaging* paging = nullptr);

// Edits the current field until the cursor leaves it (called by RunGrid).
void EditField(GridRun& run);

// A screen that shows its data a page at a time.
class GridPages {
 public:
  virtual ~GridPages() = default;
  // Clear, draw the template, declare the fields.
  virtual void DrawPage(GridRun& run, int page_start) = 0;
  virtual void LoadPage(GridRun& run, int page_start) = 0;  // and put the cursor on row 1
  virtual void StorePage(GridRun& run, int page_start) = 0;
  // F6 asked for the page to be stored (the finish grid also writes its file).
  virtual void StoreAskedPage(GridRun& run, int page_start) { StorePage(run, page_start); }
  // Whether the screen is done once the run that just ended has been stored, whatever ended it.
  virtual bool Done() { return false; }
};

// The page loop: until F2 (or the screen is done), draw and load the page at the page start,
// run the editor and store the page; a page key, F6 or Esc therefore stores and redraws.
void RunPageLoop(ScreenContext& c, GridState& g, GridMode& mode, GridPages& pages,
                 GridPaging& paging, int fields_per_row, int rows_per_page);

}  // namespace kx
