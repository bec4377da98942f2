#pragma once
// Fixed texts of a screen, each at its row and column: most screens draw a list of them.

#include <initializer_list>

#include "screen/screen.hpp"

namespace kx {

struct PlacedText {
  int row, col;
  const char* text;
};

inline void WriteTexts(Screen& s, std::initializer_list<PlacedText> texts,
                       uint8_t attr = NormalAttr) {
  for (const PlacedText& t : texts) s.WriteAt(t.text, t.row, t.col, attr);
}

}  // namespace kx
