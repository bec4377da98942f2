/*
 * Both readers run the same loop, ReadLineUntil, which keeps the collected text and its echo in
 * step: an accepted byte is appended and written, and Backspace takes one off each. The two differ
 * only in whether Esc ends the loop.
 */
#include "screen/line_input.hpp"

namespace kx {
namespace {

// Steps the cursor back over the last echoed character and blanks it, back onto the row above
// when the input had wrapped.
void EraseBack(Screen& screen) {
  int x = screen.WhereX(), y = screen.WhereY();
  if (x > 1) {
    --x;
  } else if (y > 1) {
    --y;
    // Columns count from 1 within the window, so a window over columns 11 to 40 puts the cursor at
    // 30.
    x = screen.WindowRight() - screen.WindowLeft() + 1;
  } else {
    return;
  }
  screen.GotoXY(x, y);
  screen.At(screen.CursorRow(), screen.CursorCol()) = Cell{' ', screen.TextAttr};
}

std::optional<std::string> ReadLineUntil(ScreenContext& c, int max_len, bool esc_leaves) {
  std::string text;
  for (;;) {
    const Key key = ReadRawKey(c);
    if (key.extended) continue;
    if (key.code == code::Esc && esc_leaves) return std::nullopt;
    if (key.code == code::Enter) {
      c.screen.WriteLine();
      return text;
    }
    if (key.code == code::Backspace) {
      if (!text.empty()) {
        text.pop_back();
        EraseBack(c.screen);
      }
      continue;
    }
    if (key.code < 0x20) continue;
    if (static_cast<int>(text.size()) >= max_len) {
      Beep(c);
      continue;
    }
    const char ch = static_cast<char>(key.code);
    text += ch;
    c.screen.Write(std::string_view(&ch, 1));
  }
}

}  // namespace

std::string ReadLine(ScreenContext& c, int max_len) {
  // The dereference relies on esc_leaves being false: Enter is then the only way out, and it
  // always yields a string.
  return *ReadLineUntil(c, max_len, false);
}

std::optional<std::string> ReadLineOrEsc(ScreenContext& c, int max_len) {
  return ReadLineUntil(c, max_len, true);
}

}  // namespace kx
