/*
 * Runs the two screens that pick an entry from a list: finish entry by sail number, and the choice
 * of a racer by name. Both sort the entries file and then load it, because the picked line is
 * turned into an entry number by position alone. In finish entry, each finisher passes from the
 * model into a one-line grid form, is edited by RunGrid and goes back to the model. The entries
 * file is written once, after the list's return line ends the loop.
 */
#include <string>

#include "entry/finish_modes.hpp"
#include "entry/finish_screens.hpp"
#include "entry/sort_entries.hpp"
#include "screen/boxes.hpp"
#include "shell/pick_lists.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {
namespace {

constexpr int kFormRow = 16;  // the form is table row 16, on screen row 16

// Draws the frame, the headings and the blank template, then declares the finish fields on the
// same row, so table row and screen row are both 16.
void DrawForm(Program& p, GridArea& grid) {
  Screen& s = p.screen;
  const char h = static_cast<char>(0xC4), v = static_cast<char>(0xB3);
  const std::string across(53, h);
  s.WriteAt(" " + std::string(1, static_cast<char>(0xDA)) + across + static_cast<char>(0xBF), 12, 1,
            NormalAttr);
  for (int row = 13; row <= 17; ++row)
    s.WriteAt(" " + std::string(1, v) + std::string(53, ' ') + v, row, 1, NormalAttr);
  s.WriteAt(" " + std::string(1, static_cast<char>(0xC0)) + across + static_cast<char>(0xD9), 18, 1,
            NormalAttr);
  s.WriteAt("  Skipper     Class  HCP#*   Sail #   Finish Time", 14, 5, NormalAttr);
  s.WriteAt("*Normally, the HCP# field should be empty.  It is used ONLY ", 20, 1, NormalAttr);
  s.WriteAt(" when a skipper's handicap number changes for ONE race.", 21, 1, NormalAttr);
  // The F5 hint appears only under the Appendix A rules.
  if (p.work.Rules == ScoringRules::AppendixA)
    s.WriteAt(" F5: scoring adjustments of this race (DPI, SCP, ZFP, RDG)", 23, 1, NormalAttr);
  s.WriteAt("_______________  _  ______  __________  __:__:__", kFormRow, 5, NormalAttr);
  DeclareFinishLine(grid, kFormRow, kFormRow);
}

void WriteChoosingInstructions(Screen& s) {
  s.WriteAt(" Select the sail number to be scored             ", 2, 11, NormalAttr);
  s.WriteAt("   From the list of sail numbers to", 3, 11, NormalAttr);
  s.WriteAt("           the right.", 4, 11, NormalAttr);
  s.WriteAt("   Move down the list by using the arrow         ", 6, 8, NormalAttr);
  s.WriteAt("   keys or by typing in the sail number.         ", 7, 8, NormalAttr);
  s.WriteAt("   When the selection bar is on the correct      ", 9, 8, NormalAttr);
  s.WriteAt("   sail number, press ENTER.                     ", 10, 8, NormalAttr);
}

// Written over the choosing instructions without clearing the screen, so the blanks and trailing
// spaces are what wipe the longer old lines.
void WriteEntryInstructions(Screen& s) {
  const std::string blank(48, ' ');
  s.WriteAt(blank, 2, 1, NormalAttr);
  s.WriteAt(blank, 3, 1, NormalAttr);
  s.WriteAt(blank, 4, 21, NormalAttr);
  s.WriteAt("        Enter the finish time below.  When you      ", 6, 1, NormalAttr);
  s.WriteAt("        have completed finish time entry,            ", 7, 1, NormalAttr);
  s.WriteAt("          Press F2 or Ctrl-Enter to Process           ", 9, 1, NormalAttr);
  s.WriteAt("            Press ESC to cancel data entry            ", 10, 1, NormalAttr);
}

// Goes round once per finisher. The entries must already be loaded in sail number order, since the
// list and the grid line work on the model.
void FinisherLoop(Program& p, GridState& g, SailNumberMode& mode, int race) {
  GridEditor& ed = g.editor;
  SortEntriesBySailNumber(p);
  p.screen.ClrScr();
  for (;;) {
    DrawForm(p, g.grid);
    WriteChoosingInstructions(p.screen);
    const int chosen = EntryPickList(p, false);
    WriteEntryInstructions(p.screen);
    if (chosen == 1) return;
    // No choice (Esc, the end marker, a filler line) offers the list again; nothing past the
    // records is ever edited.
    const int entry = chosen - 1;
    // With 30 entries, choices 2 to 31 pass; 0 gives -1 and 32 gives 31, and both go back to the
    // list.
    if (entry < 1 || entry > p.model.EntryCount) continue;

    p.screen.NormalVideo();
    // The form holds one entry at a time, so its row is filled anew before the editor is placed on
    // it.
    LoadFinishLine(p, g.grid, kFormRow, entry, race, true, 9);
    ed.CurrentRow = kFormRow;
    ed.CurrentField = 5;
    mode.SetEntry(entry);
    const GridOutcome outcome = RunGrid(p, g, mode, 7, 1);
    p.screen.WriteAt(std::string(48, ' '), 25, 5, NormalAttr);
    // Escape leaves the model as it was for this entry. Any other outcome stores the line in
    // memory only; SailNumberScreen writes the file later.
    if (outcome != GridOutcome::Escape) StoreFinishLine(p, g.grid, kFormRow, entry, race, true);
  }
}

}  // namespace

void SailNumberScreen(Program& p, GridState& g, int race) {
  RegattaModel& m = p.model;
  p.screen.NormalVideo();
  p.screen.ClrScr();
  SailNumberMode mode(p, race);
  // Loading first creates a missing entries file; the model is then loaded again in the sorted
  // order, so that the k-th line of the list is entry k.
  g.grid.Clear();
  m.LoadAllClasses = true;
  LoadEntriesFileTelling(p);
  SortEntriesBySailNumber(p);
  g.grid.Clear();
  LoadEntriesFileTelling(p);
  // Taken from the positions just loaded, so it has to follow the second load and come before the
  // first finisher is entered.
  m.RaceTopPosition[race] = LargestStoredPosition(p, race);

  FinisherLoop(p, g, mode, race);

  ShowWorking(p);
  SaveEntriesFileTelling(p);
}

int RacerPick(Program& p, GridState& g) {
  p.screen.NormalVideo();
  p.screen.ClrScr();
  g.grid.Clear();
  // The sort rewrites the file, not the model, so it must come before the load for line and entry
  // numbers to agree.
  SortEntriesByName(p);
  p.model.LoadAllClasses = true;
  LoadEntriesFileTelling(p);
  p.screen.ClrScr();
  p.screen.WriteAt("Select the skipper from the", 15, 1, NormalAttr);
  p.screen.WriteAt("list on the right.", 16, 1, NormalAttr);
  const int chosen = EntryPickList(p, true);
  WriteEntryInstructions(p.screen);
  p.screen.NormalVideo();
  return chosen > 1 && chosen - 1 <= p.model.EntryCount ? chosen - 1 : 0;
}

}  // namespace kx
