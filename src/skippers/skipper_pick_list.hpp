#pragma once
// The skipper pick list: " CANCEL", " NEW SKIPPER", then "LAST, FIRST" (upper-cased, cut to 25)
// of every record of the skipper file in file order, rows 6 to 23.

namespace kx {

struct Program;

// The chosen position: 1 " CANCEL", 2 " NEW SKIPPER", k + 3 the record at file position k; 0 for
// no choice (Esc, a filler line). left is the list's column (45 from the registration grid, 42
// from skipper maintenance). The typed-text box is drawn in the screen's TextAttr, which the
// caller sets. At most 601 records fit; with more, a message says so and the first 601 are
// listed.
int SkipperPickList(Program& p, int left);

}  // namespace kx
