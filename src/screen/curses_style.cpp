#include "screen/curses_style.hpp"

namespace kx {

CursesStyle StyleFor(uint8_t attr, ColourMode mode) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  CursesStyle style;
  switch (mode) {
    case ColourMode::Sixteen:
      style.pair = SixteenColourPair(attr);
      break;
    case ColourMode::Eight:
      style.pair = EightColourPair(fg, bg);
      style.bold = fg >= 8;
      break;
    case ColourMode::Mono:
      // Any background colour marks a bar or a button; on a mono terminal that is reverse.
      style.reverse = bg != 0;
      style.bold = fg >= 8;
      style.blank = fg == bg;
      break;
  }
  return style;
}

}  // namespace kx
