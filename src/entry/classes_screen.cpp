/*
 * Edits the event's title and date and the classes through a grid that mirrors the model.
 * ClassesScreen loads the event file into the model, copies the texts into the grid, draws the
 * template, runs the editor, copies the texts back and saves the file. ClassesMode limits what can
 * be typed in the letter fields.
 */
#include "entry/classes_screen.hpp"

#include <string>

#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {

bool ClassesMode::Allowed(GridRun& run, int row, int field, char ch) {
  // Row 0 has the event date in the same field number, so the row test keeps the letter rule off
  // the date. A letter is accepted when it decodes to a scoring system.
  if (field == LetterField && row >= 1) return DecodeScoringSystem(ch) != ScoringSystem::None;
  return GridMode::Allowed(run, row, field, ch);
}

bool ClassesMode::UpperCase(GridRun&, int row, int field) {
  return field == LetterField && row >= 1;
}

namespace {

void DrawClassesScreen(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  auto line = [&](int row, const std::string& text) { s.WriteAt(text, row, 1, NormalAttr); };
  line(1, "              Establish Racing Classes and Handicap Method ");
  line(3, "                  Name of Event:                     Date of Event:");
  line(4, " _______________________________________________    _________________");
  line(6, "      Class Number     Class Designation    Scoring System");
  // Class n stands on screen row n + 7, which must agree with the Declare calls in ClassesScreen.
  for (int n = 1; n <= MaxClasses; ++n)
    line(n + 7, "           " + ClassLabel(n) + ".         __________________         _ ");
  line(21, "Scoring System: Enter the Correct Letter for each class:");
  line(22, "  H. PHRF (MORC) by Time on Distance         R. PORTSMOUTH");
  line(23, "  C. PHRF (TCF) by New Time on Time System   ");
  line(24, "  F. Open one Design by Finish Position   T. Open One-Design by TIME OF FINISH");
  line(25, "                   <CtrlEnter or F2: Process Data>");
}

}  // namespace

void ClassesScreen(Program& p, GridState& g) {
  ClassesMode mode;
  GridArea& grid = g.grid;
  GridEditor& ed = g.editor;
  RegattaModel& m = p.model;
  grid.Clear();
  LoadEventFile(p);

  grid.Text(0, 1) = m.EventTitle.View();
  grid.Text(0, 2) = m.EventDate.View();
  for (int n = 1; n <= MaxClasses; ++n) {
    grid.Text(n, 1) = m.ClassName[n].View();
    grid.Text(n, 2) = m.ClassSystem[n].View();
  }

  // Drawing clears the screen, so it comes before the texts are written over the template's
  // underscores.
  DrawClassesScreen(p);
  grid.Declare(0, 1, 4, 2, 47);
  grid.Declare(0, 2, 4, 53, 20);
  for (int n = 1; n <= MaxClasses; ++n) {
    grid.Declare(n, 1, n + 7, 23, 18);
    grid.Declare(n, 2, n + 7, 50, 1);
  }
  for (int row = 0; row <= MaxClasses; ++row)
    for (int field = 1; field <= 2; ++field) {
      const GridCell& cell = grid.Cell(row, field);
      p.screen.WriteAt(cell.text.View(), cell.row, cell.col, NormalAttr);
    }

  ed.CurrentRow = 0;
  ed.CurrentField = 1;
  // Every key that ends the run leads to the store and the save.
  RunGrid(p, g, mode, 2, MaxClasses);

  // The grid is the only place the typed texts are held, so they must go back into the model
  // before SaveEventFile.
  m.EventTitle = grid.Text(0, 1).View();
  m.EventDate = grid.Text(0, 2).View();
  for (int n = 1; n <= MaxClasses; ++n) {
    // An emptied designation keeps its first character underneath, as the stored string always
    // did: that character still tells whether the class slot is in use.
    if (grid.Text(n, 1).Empty())
      m.ClassName[n].SetLength(0);
    else
      m.ClassName[n] = grid.Text(n, 1).View();
    m.ClassSystem[n] = grid.Text(n, 2).View();
  }
  SaveEventFile(p);
}

}  // namespace kx
