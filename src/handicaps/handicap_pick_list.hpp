#pragma once
// The handicap pick list: " CANCEL", then the yacht type of every record of the handicap file,
// at column 55, rows 6 to 23. Opening it empties HandicapList and loads the file into it.

#include <cstdint>

namespace kx {

struct Program;

// The chosen record's slot k (1..HandicapCount; its numbers are then in HandicapList[k]), 0 for
// " CANCEL", -1 for no choice (Esc, a filler line). The typed-text box is drawn in the screen's
// TextAttr, which the caller sets.
int HandicapPickList(Program& p);
// HandicapPickList opened over a form: the typed-text box in `typed_attr`, then the screen and
// its text attribute put back as they were.
int HandicapPickListOverForm(Program& p, uint8_t typed_attr);

}  // namespace kx
