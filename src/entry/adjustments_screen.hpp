#pragma once
// The scoring adjustments of one race (DPI, SCP, ZFP, RDG): a form of up to
// MaxAdjustmentsPerRace lines, 20 a page, each a racer, a code and a value, opened from either
// finish screen.

namespace kx {

struct Program;

// Lists the race's adjustments and lets the user add, change and delete them; F2 (or
// Ctrl+Enter) saves the adjustments file, Esc leaves without saving (asking first when
// something was changed). The racers are the entries in the model, as the finish screen that
// opens this one loaded them. The screen, the cursor and the form editor's work area are left
// as they were found, so a finish screen goes on where it was. Under the classic rules only a
// message is shown.
void AdjustmentsScreen(Program& p, int race);

}  // namespace kx
