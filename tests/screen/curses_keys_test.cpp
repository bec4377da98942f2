/*
 * Tables of inputs and expected results check how curses key codes, Unicode characters and escape
 * sequences become PC-style keys, which hold a scan code if extended and a character code if
 * plain. An empty optional marks input that gives no key. Two functions divide the work on escape
 * sequences: EscapeSequenceComplete judges whether the characters so far form a whole sequence,
 * and DecodeEscapeSequence turns a sequence into a key.
 */
#include "screen/curses_keys.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kx {
namespace {

// The flag keeps equal numbers apart: Ext(60) is F2, Plain(60) is the character "<".
constexpr Key Ext(uint8_t scan_code) {
  return Key{scan_code, true};
}
constexpr Key Plain(uint8_t code) {
  return Key{code, false};
}

TEST(CursesKeys, FunctionAndEditingKeys) {
  struct Case {
    int key_code;
    std::optional<Key> key;
  };
  // F1 to F10 run from 59 to 68, but F11 and F12 jump to 133 and 134, so one offset cannot serve
  // them all. The same key may arrive under two codes, as KEY_HOME and KEY_A1 both give 71.
  const Case cases[] = {
      {KEY_F(1), Ext(59)},
      {KEY_F(2), Ext(60)},
      {KEY_F(3), Ext(61)},
      {KEY_F(4), Ext(62)},
      {KEY_F(5), Ext(63)},
      {KEY_F(6), Ext(64)},
      {KEY_F(7), Ext(65)},
      {KEY_F(8), Ext(66)},
      {KEY_F(9), Ext(67)},
      {KEY_F(10), Ext(68)},
      {KEY_F(11), Ext(133)},
      {KEY_F(12), Ext(134)},
      {KEY_HOME, Ext(71)},
      {KEY_UP, Ext(72)},
      {KEY_PPAGE, Ext(73)},
      {KEY_LEFT, Ext(75)},
      {KEY_RIGHT, Ext(77)},
      {KEY_END, Ext(79)},
      {KEY_DOWN, Ext(80)},
      {KEY_NPAGE, Ext(81)},
      {KEY_IC, Ext(82)},
      {KEY_DC, Ext(83)},
      {KEY_BTAB, Ext(15)},
      // The keypad's own codes, where the terminal sends them.
      {KEY_A1, Ext(71)},
      {KEY_A3, Ext(73)},
      {KEY_B2, Ext(76)},
      {KEY_C1, Ext(79)},
      {KEY_C3, Ext(81)},
      {KEY_BACKSPACE, Plain(8)},
      {KEY_ENTER, Plain(13)},
      {KEY_F(13), std::nullopt},
      {KEY_MOUSE, std::nullopt},
      {KEY_SHOME, std::nullopt},
      {KEY_MAX + 7, std::nullopt},  // a modified key known only to the terminal's description
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeCursesKey(c.key_code), c.key) << keyname(c.key_code);
}

TEST(CursesKeys, Characters) {
  struct Case {
    char32_t ch;
    std::optional<Key> key;
  };
  // A plain key is one byte in code page 437, so U+00E9 becomes 0x82, while the euro sign and the
  // Chinese character have no place there and are dropped. Codes 8 and 127 both mean Backspace,
  // since terminals differ in which they send.
  const Case cases[] = {
      {U'a', Plain('a')},
      {U'~', Plain('~')},
      {U' ', Plain(' ')},
      {13, Plain(13)},
      {10, Plain(10)},
      {27, Plain(27)},
      {9, Plain(9)},
      {8, Plain(8)},
      {127, Plain(8)},
      {3, Plain(3)},
      {0, std::nullopt},
      {U'\u00E9', Plain(0x82)},
      {U'\u00F1', Plain(0xA4)},
      {U'\u00A3', Plain(0x9C)},
      {U'\u20AC', std::nullopt},
      {U'\u4E2D', std::nullopt},
  };
  // The cast makes the failure message show a number; C++20 deletes the stream operator for
  // char32_t on narrow streams.
  for (const Case& c : cases)
    EXPECT_EQ(DecodeCursesChar(c.ch), c.key) << static_cast<uint32_t>(c.ch);
}

// Sequences are written without their ESC.
TEST(CursesKeys, EscapeSequences) {
  struct Case {
    std::u32string_view seq;
    std::optional<Key> key;
  };
  // The modifier number is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl, 6 is
  // Ctrl+Shift and 3 is Alt. It precedes the character code in the form ending in "~" and follows
  // it in the form ending in "u". Ctrl with a letter keeps the low five bits: 106 becomes 10 and
  // 99 becomes 3. Alt combinations give no key.
  const Case cases[] = {
      // Ctrl+Enter in xterm's modifyOtherKeys form and in the CSI-u form.
      {U"[27;5;13~", Plain(10)},
      {U"[13;5u", Plain(10)},
      {U"[27;6;13~", Plain(10)},  // Ctrl+Shift+Enter
      {U"[27;2;13~", Plain(13)},  // Shift+Enter is Enter
      {U"[13u", Plain(13)},
      {U"[106;5u", Plain(10)},  // Ctrl+J
      {U"[27;5;99~", Plain(3)},
      {U"[27;2;65~", Plain('A')},
      {U"[233u", Plain(0x82)},
      {U"[9;2u", Ext(15)},
      {U"[27;3;13~", std::nullopt},  // Alt+Enter
      {U"[120;3u", std::nullopt},    // Alt+x
      {U"[27;5;49~", std::nullopt},  // Ctrl+1
      // Keys the terminal description may lack.
      {U"[A", Ext(72)},
      {U"[B", Ext(80)},
      {U"[C", Ext(77)},
      {U"[D", Ext(75)},
      {U"OA", Ext(72)},
      {U"OD", Ext(75)},
      {U"[H", Ext(71)},
      {U"[F", Ext(79)},
      {U"OH", Ext(71)},
      {U"OF", Ext(79)},
      {U"[1~", Ext(71)},
      {U"[7~", Ext(71)},
      {U"[4~", Ext(79)},
      {U"[8~", Ext(79)},
      {U"[2~", Ext(82)},
      {U"[3~", Ext(83)},
      {U"[5~", Ext(73)},
      {U"[6~", Ext(81)},
      {U"OP", Ext(59)},
      {U"OQ", Ext(60)},
      {U"OR", Ext(61)},
      {U"OS", Ext(62)},
      {U"[11~", Ext(59)},
      {U"[15~", Ext(63)},
      {U"[17~", Ext(64)},
      {U"[21~", Ext(68)},
      {U"[[A", Ext(59)},
      {U"[[E", Ext(63)},
      {U"[Z", Ext(15)},
      {U"OM", Plain(13)},
      {U"[1A", Ext(72)},
      // Modified cursor keys, unknown numbers, other final bytes: ignored.
      {U"[1;5C", std::nullopt},
      {U"[3;2~", std::nullopt},
      {U"[16~", std::nullopt},
      {U"[99~", std::nullopt},
      {U"[?1;2c", std::nullopt},
      {U"O5P", std::nullopt},
      {U"[[Z", std::nullopt},
      {U"x", std::nullopt},
      {U"[", std::nullopt},
  };
  for (const Case& c : cases) {
    // Narrows each character for the failure message, which loses nothing because the sequences
    // are plain ASCII.
    const std::string text(c.seq.begin(), c.seq.end());
    EXPECT_EQ(DecodeEscapeSequence(c.seq), c.key) << text;
  }
}

// "[", "O" and "[[" are beginnings that need more characters; digits and semicolons keep a
// sequence open until a final character such as "~", "u" or a letter. A character that starts no
// known form, like "x", is complete at once. The last check has forty digits and no final
// character, so length alone must end it.
TEST(CursesKeys, WhereASequenceEnds) {
  struct Case {
    std::u32string_view seq;
    bool complete;
  };
  const Case cases[] = {
      {U"", false},   {U"[", false},  {U"[2", false},    {U"[27;5;13", false}, {U"[27;5;13~", true},
      {U"[A", true},  {U"[[", false}, {U"[[A", true},    {U"O", false},        {U"OP", true},
      {U"O5", false}, {U"x", true},   {U"[13;5u", true}, {U"[?1;2c", true},
  };
  for (const Case& c : cases) {
    const std::string text(c.seq.begin(), c.seq.end());
    EXPECT_EQ(EscapeSequenceComplete(c.seq), c.complete) << text;
  }
  // A runaway sequence is cut off rather than read forever.
  EXPECT_TRUE(EscapeSequenceComplete(std::u32string(U"[") + std::u32string(40, U'1')));
}

}  // namespace
}  // namespace kx
