#pragma once
// The "Working!" notice, the frames of the boxed lists and the printer problem dialog.

#include "screen/context.hpp"

namespace kx {

// Clears the screen and says "Working!", and shows it at once: called before long operations.
void ShowWorking(ScreenContext& c);

// Single-line frames at column 50, rows 4..19: 25 columns inside (for ClassChooser) and 10
// columns inside (for NumberChooser).
void DrawWideBox(ScreenContext& c);
void DrawNarrowBox(ScreenContext& c);

// Whether the printer accepts output now.
bool PrinterReady(ScreenContext& c);

// Tells the user the printer does not respond and waits for a key. "Q" sets CancelFlag, and so
// does a printer that is still not ready after the key; CancelFlag is never cleared here.
void PrinterProblemBox(ScreenContext& c);

}  // namespace kx
