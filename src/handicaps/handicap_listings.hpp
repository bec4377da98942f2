#pragma once
// Item 3 of the handicap menu: the handicap table to the screen and, as chosen in the output
// menu, to the printer, an ASCII file or both.

namespace kx {

struct Program;

// Loads the list and offers the three listings. A printer or file that fails part way ends the
// listing with a message saying so instead of the closing "All numbers have been printed."; the
// printer job is ended and the ASCII file closed however the listing ends.
void HandicapPrintMenu(Program& p);
// The heading block to every active destination (with the printer on, after asking for it to be
// made ready). Throws OutputFailed when the printer or the file fails.
void HandicapHeading(Program& p);
// The line of slot n to every active destination; on a screen-only listing, pauses after every
// 20th record number and after the last record, then shows the heading again. Throws
// OutputFailed when the printer or the file fails.
void HandicapLine(Program& p, int n);

}  // namespace kx
