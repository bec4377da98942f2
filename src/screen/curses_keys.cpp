/*
 * Translates what curses reports into the program's Key values by three routes: DecodeCursesKey
 * for codes curses has already recognised, DecodeCursesChar for single characters, and
 * DecodeEscapeSequence for raw terminal sequences passed without their leading ESC. For the last,
 * EscapeSequenceComplete tells whether the characters gathered so far make a whole sequence, and
 * the decoder then goes by the first of them, "[" or "O". Nothing is remembered between calls, so
 * the caller holds the partial sequence. Input with no equivalent gives nullopt.
 */
#include "screen/curses_keys.hpp"

#include <curses.h>

#include <string>
#include <vector>

#include "base/cp437.hpp"

namespace kx {
namespace {

constexpr Key Ext(uint8_t scan_code) {
  return Key{scan_code, true};
}
constexpr Key Plain(uint8_t code) {
  return Key{code, false};
}

// At this length EscapeSequenceComplete reports the end and DecodeEscapeSequence refuses the text,
// so a runaway sequence is dropped instead of being collected without limit.
constexpr size_t kLongestSequence = 32;

bool IsFinal(char32_t ch) {
  return ch >= 0x40 && ch <= 0x7E;
}

// A key sent with modifiers in the modifyOtherKeys or CSI-u form. modifiers is the xterm
// parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
std::optional<Key> ModifiedKey(int unicode, int modifiers) {
  const int bits = modifiers - 1;
  // The parameter 5 leaves bits = 4, Ctrl alone; a missing one arrives as 1 and leaves 0. Alt and
  // Meta chords are refused, as is a parameter below 1.
  if (bits < 0 || (bits & (2 | 8))) return std::nullopt;
  const bool shift = bits & 1, ctrl = bits & 4;
  switch (unicode) {
    case 13:
      return Plain(ctrl ? code::CtrlEnter : code::Enter);
    case 9:
      if (ctrl) return std::nullopt;
      return shift ? Ext(scan::ShiftTab) : Plain(code::Tab);
    case 27:
      return Plain(code::Esc);
    case 8:
    case 127:
      return Plain(code::Backspace);
    default:
      break;
  }
  if (ctrl) {
    // Both cases of a letter give the same control code: "j" (0x6A) and "J" (0x4A) become 10,
    // which GetKey turns into F2.
    if ((unicode >= 'a' && unicode <= 'z') || (unicode >= 'A' && unicode <= 'Z'))
      return Plain(static_cast<uint8_t>(unicode & 0x1F));
    return std::nullopt;
  }
  if (unicode < 0x20) return std::nullopt;
  const int cp = UnicodeToCp437(static_cast<char32_t>(unicode));
  if (cp < 0x20) return std::nullopt;
  return Plain(static_cast<uint8_t>(cp));
}

// Splits "12;5" into numbers; an empty parameter counts as missing (-1). False on anything that
// is not digits and semicolons.
bool ParseParameters(std::u32string_view text, std::vector<int>& out) {
  out.clear();
  if (text.empty()) return true;
  int value = -1;
  for (char32_t ch : text) {
    if (ch == ';') {
      out.push_back(value);
      value = -1;
    } else if (ch >= '0' && ch <= '9') {
      value = (value < 0 ? 0 : value) * 10 + static_cast<int>(ch - '0');
      // Capped at the highest Unicode code point, which also keeps the multiplication by ten from
      // overflowing on a long run of digits.
      if (value > 0x10FFFF) return false;
    } else {
      return false;
    }
  }
  // The last number has no semicolon behind it: "12;" ends as {12, -1}, while empty text returned
  // above with no parameters at all.
  out.push_back(value);
  return true;
}

std::optional<Key> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return Ext(scan::Home);
    case 2:
      return Ext(scan::Insert);
    case 3:
      return Ext(scan::Del);
    case 4:
    case 8:
      return Ext(scan::End);
    case 5:
      return Ext(scan::PgUp);
    case 6:
      return Ext(scan::PgDn);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Ext(static_cast<uint8_t>(scan::F1 + number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      // The numbers skip 16, so F6 starts afresh at 17: 18 gives F6 + 1, which is F7.
      return Ext(static_cast<uint8_t>(scan::F6 + number - 17));
    case 23:
      return Ext(scan::F11);
    case 24:
      return Ext(scan::F12);
    default:
      return std::nullopt;
  }
}

// Shared by both families of sequences, since a terminal sends Up as ESC [ A or ESC O A depending
// on its cursor key mode.
std::optional<Key> LetterKey(char32_t final) {
  switch (final) {
    case 'A':
      return Ext(scan::Up);
    case 'B':
      return Ext(scan::Down);
    case 'C':
      return Ext(scan::Right);
    case 'D':
      return Ext(scan::Left);
    case 'H':
      return Ext(scan::Home);
    case 'F':
      return Ext(scan::End);
    case 'E':
      return Ext(scan::Center);
    default:
      return std::nullopt;
  }
}

std::optional<Key> DecodeCsi(std::u32string_view body) {
  // Linux console F1..F5: ESC [ [ A..E.
  if (body.size() == 2 && body[0] == '[') {
    if (body[1] >= 'A' && body[1] <= 'E')
      return Ext(static_cast<uint8_t>(scan::F1 + (body[1] - 'A')));
    return std::nullopt;
  }
  const char32_t final = body.back();
  std::vector<int> params;
  if (!ParseParameters(body.substr(0, body.size() - 1), params)) return std::nullopt;
  // An empty parameter and one left off the end both take the default.
  auto param = [&](size_t i, int missing) {
    return i < params.size() && params[i] >= 0 ? params[i] : missing;
  };
  if (final == '~') {
    // Here the character comes third: "27;5;13~" is Ctrl+Enter, which the "u" form below writes as
    // "13;5u".
    if (param(0, -1) == 27 && params.size() == 3) return ModifiedKey(param(2, -1), param(1, 1));
    if (params.size() != 1) return std::nullopt;  // a modified editing key
    return TildeKey(param(0, -1));
  }
  if (final == 'u') {
    if (params.empty() || params.size() > 2) return std::nullopt;
    return ModifiedKey(param(0, -1), param(1, 1));
  }
  if (final == 'Z' && params.empty()) return Ext(scan::ShiftTab);
  // Unmodified cursor keys only: "1;5C" is Ctrl+Right, which the program does not use.
  if (params.size() > 1 || param(0, 1) != 1) return std::nullopt;
  return LetterKey(final);
}

std::optional<Key> DecodeSs3(std::u32string_view body) {
  if (body.size() != 1) return std::nullopt;  // modified forms such as "O5P"
  switch (body[0]) {
    case 'P':
      return Ext(scan::F1);
    case 'Q':
      return Ext(scan::F2);
    case 'R':
      return Ext(scan::F3);
    case 'S':
      return Ext(scan::F4);
    case 'M':
      return Plain(code::Enter);  // keypad Enter in application mode
    default:
      return LetterKey(body[0]);
  }
}

}  // namespace

std::optional<Key> DecodeCursesKey(int key_code) {
  if (key_code >= KEY_F(1) && key_code <= KEY_F(10))
    return Ext(static_cast<uint8_t>(scan::F1 + (key_code - KEY_F(1))));
  switch (key_code) {
    case KEY_F(11):
      return Ext(scan::F11);
    case KEY_F(12):
      return Ext(scan::F12);
    case KEY_HOME:
    case KEY_A1:
      return Ext(scan::Home);
    case KEY_UP:
      return Ext(scan::Up);
    case KEY_PPAGE:
    case KEY_A3:
      return Ext(scan::PgUp);
    case KEY_LEFT:
      return Ext(scan::Left);
    case KEY_B2:
      return Ext(scan::Center);
    case KEY_RIGHT:
      return Ext(scan::Right);
    case KEY_END:
    case KEY_C1:
      return Ext(scan::End);
    case KEY_DOWN:
      return Ext(scan::Down);
    case KEY_NPAGE:
    case KEY_C3:
      return Ext(scan::PgDn);
    case KEY_IC:
      return Ext(scan::Insert);
    case KEY_DC:
      return Ext(scan::Del);
    case KEY_BTAB:
      return Ext(scan::ShiftTab);
    case KEY_BACKSPACE:
      return Plain(code::Backspace);
    case KEY_ENTER:
      return Plain(code::Enter);
    default:
      return std::nullopt;
  }
}

std::optional<Key> DecodeCursesChar(char32_t ch) {
  if (ch == 0) return std::nullopt;
  if (ch == 127) return Plain(code::Backspace);
  // Control characters pass through unchanged, so 10 reaches GetKey as 10 and is folded into F2
  // there.
  if (ch < 0x20) return Plain(static_cast<uint8_t>(ch));
  const int cp = UnicodeToCp437(ch);
  if (cp < 0) return std::nullopt;
  return Plain(static_cast<uint8_t>(cp));
}

bool EscapeSequenceComplete(std::u32string_view seq) {
  if (seq.empty()) return false;
  if (seq.size() >= kLongestSequence) return true;
  if (seq[0] == '[') {
    if (seq.size() == 2 && seq[1] == '[') return false;  // Linux console F1..F5 go on
    // The length test is needed because "[" itself lies in the final range; "[1;5" is still open
    // and "[1;5C" is complete.
    return seq.size() >= 2 && IsFinal(seq.back());
  }
  if (seq[0] == 'O') return seq.size() >= 2 && IsFinal(seq.back());
  return true;  // ESC and one character: an Alt chord
}

std::optional<Key> DecodeEscapeSequence(std::u32string_view seq) {
  // A sequence cut off early, such as "[1;5", has no final character and is refused here; the size
  // test also guarantees DecodeCsi a body of at least one character.
  if (seq.size() < 2 || seq.size() >= kLongestSequence || !IsFinal(seq.back())) return std::nullopt;
  if (seq[0] == '[') return DecodeCsi(seq.substr(1));
  if (seq[0] == 'O') return DecodeSs3(seq.substr(1));
  return std::nullopt;
}

}  // namespace kx
