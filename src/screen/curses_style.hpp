#pragma once
// How an attribute byte looks on a curses terminal, by what the terminal can show.

#include <cstdint>

namespace kx {

enum class ColourMode {
  Mono,     // no colours: reverse video for cells on a coloured background, bold for bright text
  Eight,    // 8 colours: an 8 x 8 pair per foreground and background, bold for bright text
  Sixteen,  // 16 or more colours and 129 pairs: a pair per attribute, colours 8-15 for bright
};

// The attribute byte numbers colours blue, green, red (bit 0 blue); curses numbers them red,
// green, blue (bit 0 red). Swapping bits 0 and 2 converts either way; bit 3 (bright) stays.
constexpr int DosToCursesColour(int colour) {
  return (colour & 0b1010) | ((colour & 1) << 2) | ((colour & 4) >> 2);
}

struct CursesStyle {
  int pair = 0;  // colour pair number (0 is light grey on black in the colour modes)
  bool bold = false;
  bool reverse = false;
  bool blank = false;  // mono only: text in the colour of its background, shown as a space
  friend bool operator==(const CursesStyle&, const CursesStyle&) = default;
};

CursesStyle StyleFor(uint8_t attr, ColourMode mode);

// The pair StyleFor uses in the Eight mode; the terminal sets them all up at the start.
constexpr int EightColourPair(int fg, int bg) {
  return ((fg & 7) ^ 7) + (bg & 7) * 8;
}
// The pair of an attribute in the Sixteen mode.
constexpr int SixteenColourPair(uint8_t attr) {
  return 1 + (attr & 0x7F);
}

}  // namespace kx
