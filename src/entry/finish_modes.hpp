#pragma once
// The rules of the two finish screens: the full-screen finish grid and the one-line form of
// finish entry by sail number. A finish line has fields 1 racer name, 2 class, 3 special
// handicap of the race, 4 sail number and 5 to 7 the finish time group; on a line whose class is
// scored by finish position, field 5 alone holds the finish, five columns wide.

#include <string>
#include <string_view>

#include "screen/grid_editor.hpp"
#include "screen/time_group.hpp"
#include "shell/settings.hpp"

namespace kx {

struct Program;

// One of the result codes the rules take: the nine DNF, DSQ, DNS, DNC, DND, DNE, PMS, RET, RCP,
// and under Appendix A also OCS, UFD, BFD and NSC.
bool IsPenaltyCode(std::string_view text, ScoringRules rules = ScoringRules::Classic);
// A finish text that begins with "D", "P" or "R" in either case is meant as a penalty code;
// under Appendix A so is one that begins with "O", "U", "B" or "N".
bool StartsAsPenalty(std::string_view text, ScoringRules rules = ScoringRules::Classic);
// The largest finish position stored for the race by an entry of a position-scored class.
int LargestStoredPosition(const Program& p, int race);

// Where the finish line's fields sit on a screen row.
void DeclareFinishLine(GridArea& grid, int row, int screen_row);

// Fills a finish line from an entry and writes it over the line's template. zero_hours_shown
// keeps hours "00" visible (the one-line form); blank_columns is how many columns of the
// template a position-scored finish blanks before it is written right-aligned.
void LoadFinishLine(Program& p, GridArea& grid, int row, int entry, int race, bool zero_hours_shown,
                    int blank_columns);

// Stores a finish line into the entry. A penalty whose third letter is missing is
// completed with "S" in the one-line form (with a warning); a text meant as a penalty that is
// not one of the codes the rules take (p.work.Rules), or a finish that is neither a time of day nor
// a position, is not stored, and the user is told so. A changed class gets the handicap text of the
// entry's own numbers for that class, so saving never puts one system's number into another's.
void StoreFinishLine(Program& p, GridArea& grid, int row, int entry, int race, bool one_line_form);

// What the finish modes share: the characters of the finish and special handicap fields, the
// time group, Insert, the two help screens on F1 and the race's adjustments on F5.
class FinishModeBase : public GridMode {
 public:
  FinishModeBase(Program& p, int race) : p_(p), race_(race) {}
  bool Allowed(GridRun& run, int row, int field, char ch) override;
  bool UpperCase(GridRun& run, int row, int field) override;
  void AfterTyping(GridRun& run, int col) override;
  void Highlight(GridRun& run) override;
  void Show(GridRun& run, int row, int field) override;
  int TimeGroupOf(int row, int field) override;
  void F1(GridRun& run) override;
  bool Insert(GridRun& run) override;
  // F5: the scoring adjustments of the race (DPI, SCP, ZFP, RDG) on a screen of their own;
  // the form then goes on where it was.
  bool OtherKey(GridRun& run, Key key) override;
  // A finish that is neither a time of day, a position (on a position-scored line) nor the
  // start of a penalty is refused where it was typed.
  bool Refuses(GridRun& run) override;

  int Race() const { return race_; }
  // Insert has handed out a finish position in this mode.
  bool PositionHandedOut() const { return position_handed_out_; }
  // Whether the row's entry belongs to a class scored by finish position.
  bool IsPositionRow(GridRun& run, int row);
  TimeGroupSpec GroupOf(GridRun& run, int row);

 protected:
  virtual int EntryOfRow(GridRun& run, int row) = 0;
  // Right at the last column of a line's last field.
  virtual void EndOfLineRight(GridRun& run) = 0;
  // Left and Right as both finish forms take them: inside a field, then along the line (a time
  // group's fields shown once, as one).
  void LeftKey(GridRun& run);
  void RightKey(GridRun& run);
  // The finish field of a position-scored line is the last field of its line.
  bool AtEndOfLine(GridRun& run) {
    return run.Field() == 7 || (run.Field() == 5 && IsPositionRow(run, run.Row()));
  }

  Program& p_;
  int race_;
  bool position_handed_out_ = false;
};

// The finish grid: 20 entries a page, the entry of a row is the page start plus the row less
// one; the run starts in the finish field.
class FinishGridMode : public FinishModeBase {
 public:
  using FinishModeBase::FinishModeBase;
  void StartRun(GridRun& run) override;
  void MoveKey(GridRun& run, Key key) override;

 protected:
  int EntryOfRow(GridRun& run, int row) override;
  void EndOfLineRight(GridRun& run) override;  // on to the finish of the next line
};

// The one-line form of finish entry by sail number, for the entry chosen from the list.
class SailNumberMode : public FinishModeBase {
 public:
  using FinishModeBase::FinishModeBase;
  void SetEntry(int entry) { entry_ = entry; }
  int Entry() const { return entry_; }
  void MoveKey(GridRun& run, Key key) override;
  void ShowHint(GridRun& run) override;
  void Process(GridRun& run) override;
  // Esc abandons the finisher's changes: nothing typed needs refusing then.
  bool Keeps(GridOutcome outcome) override { return outcome != GridOutcome::Escape; }

 protected:
  int EntryOfRow(GridRun& run, int row) override;
  void EndOfLineRight(GridRun& run) override;

 private:
  int entry_ = 0;
};

}  // namespace kx
