#pragma once
// The screen and the terminal that shows it: the part of the program's context that the screen
// toolkit works on.

#include "screen/key.hpp"
#include "screen/menu_state.hpp"
#include "screen/printer.hpp"
#include "screen/screen.hpp"
#include "screen/terminal.hpp"

namespace kx {

struct ScreenContext {
  ScreenContext(Terminal& t, PrinterChannel& pr) : terminal(t), printer(pr) {}
  Screen screen;
  Terminal& terminal;
  PrinterChannel& printer;
  MenuState menus;
};

// Shows the screen now and sounds any BEL written since the last time. The key readers do this
// themselves; call it before work that takes a while, so the screen shows what is going on.
void Present(ScreenContext& c);

// Shows the screen and waits for a key. Code 10 (Ctrl+Enter, Ctrl+J) comes back as F2, so
// either of them "processes" wherever F2 does.
Key GetKey(ScreenContext& c);

// The same without the folding, for the pick lists.
Key ReadRawKey(ScreenContext& c);

// The error tone: 640 Hz for 200 ms.
void Beep(ScreenContext& c);

}  // namespace kx
