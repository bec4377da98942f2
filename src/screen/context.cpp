/*
 * Readies the terminal for each key wait: Present draws the screen, then counts PendingBells down
 * to zero, so no bell sounds twice.
 */
#include "screen/context.hpp"

namespace kx {

void Present(ScreenContext& c) {
  c.terminal.Present(c.screen);
  for (; c.screen.PendingBells > 0; --c.screen.PendingBells) Beep(c);
}

Key ReadRawKey(ScreenContext& c) {
  Present(c);
  return c.terminal.ReadKey();
}

Key GetKey(ScreenContext& c) {
  Key key = ReadRawKey(c);
  if (!key.extended && key.code == code::CtrlEnter) key = Key{scan::F2, true};
  return key;
}

void Beep(ScreenContext& c) {
  c.terminal.Tone(640, 200);
}

}  // namespace kx
