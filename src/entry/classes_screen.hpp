#pragma once
// The first step of a regatta: the event's name and date and, per class, its designation and
// the letter of its scoring system.

#include "screen/grid_editor.hpp"

namespace kx {

struct Program;

// Scoring letters only in the letter fields, stored in capitals; plain cursor rules.
// Row 0 holds the event name (field 1) and date (field 2); rows 1..12 the classes.
class ClassesMode : public GridMode {
 public:
  static constexpr int DesignationField = 1, LetterField = 2;
  bool Allowed(GridRun& run, int row, int field, char ch) override;
  bool UpperCase(GridRun& run, int row, int field) override;
};

// Shows the screen, lets the user edit, stores the texts into the model and writes the event
// file. Every key that ends the editing saves; there is no leaving without saving.
void ClassesScreen(Program& p, GridState& g);

}  // namespace kx
