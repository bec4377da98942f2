/*
 * Pins down how PC text attributes become curses styles: the renumbering of colours, the pair and
 * flags chosen for each colour mode, and the numbering of the eight-colour pairs. The eight-colour
 * style cases take some expected pairs from EightColourPair itself, so they rely on the last test
 * to show that its numbers are distinct.
 */
#include "screen/curses_style.hpp"

#include <gtest/gtest.h>

#include <set>

#include "screen/screen.hpp"

namespace kx {
namespace {

TEST(CursesStyle, ColourNumbersSwapBlueAndRed) {
  // blue, green, cyan, red, magenta, brown, light grey on the PC ...
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(DosToCursesColour(colour), expected[colour]) << colour;
    // The mapping swaps bits 0 and 2 and keeps bits 1 and 3, so applying it twice gives the colour
    // back: 9 becomes 12, and 12 becomes 9.
    EXPECT_EQ(DosToCursesColour(DosToCursesColour(colour)), colour);
  }
}

TEST(CursesStyle, ProgramAttributesByMode) {
  struct Case {
    uint8_t attr;
    ColourMode mode;
    CursesStyle style;
  };
  // With sixteen colours the pair is one more than the attribute's low seven bits, so 0xFF gives
  // 128. With eight, foreground 14 is 8 + 6: colour 6 plus the bold flag.
  const Case cases[] = {
      {NormalAttr, ColourMode::Sixteen, {1 + 7, false, false, false}},
      {HighlightAttr, ColourMode::Sixteen, {1 + 112, false, false, false}},
      {BrightAttr, ColourMode::Sixteen, {1 + 15, false, false, false}},
      {0xFF, ColourMode::Sixteen, {1 + 127, false, false, false}},  // blink dropped
      {NormalAttr, ColourMode::Eight, {0, false, false, false}},
      {BrightAttr, ColourMode::Eight, {0, true, false, false}},
      {HighlightAttr, ColourMode::Eight, {EightColourPair(0, 7), false, false, false}},
      {MakeAttr(14, 1), ColourMode::Eight, {EightColourPair(6, 1), true, false, false}},
      {NormalAttr, ColourMode::Mono, {0, false, false, false}},
      {HighlightAttr, ColourMode::Mono, {0, false, true, false}},
      {BrightAttr, ColourMode::Mono, {0, true, false, false}},
      {MakeAttr(15, 1), ColourMode::Mono, {0, true, true, false}},
      {MakeAttr(0, 0), ColourMode::Mono, {0, false, false, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StyleFor(c.attr, c.mode), c.style) << int{c.attr} << " mode " << int(c.mode);
}

TEST(CursesStyle, EightColourPairsFitSixtyFour) {
  // Light grey on black is pair 0, the terminal's default pair; the others are 1..63.
  std::set<int> pairs;
  for (int fg = 0; fg < 8; ++fg)
    for (int bg = 0; bg < 8; ++bg) {
      const int pair = EightColourPair(fg, bg);
      EXPECT_GE(pair, 0);
      EXPECT_LT(pair, 64);
      pairs.insert(pair);
    }
  // The set drops repeats, so 64 members from 64 combinations mean that no two share a pair.
  EXPECT_EQ(pairs.size(), 64u);
  EXPECT_EQ(EightColourPair(7, 0), 0);
  EXPECT_EQ(EightColourPair(15, 0), 0);  // bright comes from bold
}

}  // namespace
}  // namespace kx
