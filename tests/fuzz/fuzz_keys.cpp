// The key decoder fed what a terminal might send: the bytes are read as the characters and
// function key codes curses hands over, and escape sequences are gathered the way the curses
// terminal gathers them. Every key that comes out must be one the program knows.

#include <curses.h>

#include <string>

#include "fuzz/fuzz_support.hpp"
#include "screen/curses_keys.hpp"

namespace {

struct Input {
  bool function_key = false;  // a KEY_CODE_YES code
  char32_t ch = 0;
};

// 0xFF and the next byte: the function key code KEY_MIN + byte. Otherwise UTF-8, with a byte
// that starts no character taken as it is.
bool Next(const uint8_t*& p, const uint8_t* end, Input& in) {
  if (p == end) return false;
  if (*p == 0xFF && end - p >= 2) {
    in = {true, static_cast<char32_t>(KEY_MIN + p[1])};
    p += 2;
    return true;
  }
  const uint8_t lead = *p;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t ch = more == 0 ? lead : lead & (0x3F >> more);
  if (more > 0 && end - p > more) {
    bool ok = true;
    for (int k = 1; k <= more; ++k) {
      ok = ok && (p[k] & 0xC0) == 0x80;
      ch = (ch << 6) | (p[k] & 0x3F);
    }
    if (ok) {
      in = {false, ch};
      p += more + 1;
      return true;
    }
  }
  in = {false, lead};
  ++p;
  return true;
}

bool KnownScanCode(uint8_t scan) {
  using namespace kx::scan;
  for (uint8_t known :
       {ShiftTab, F1,   F2,   F3,     F4,    F5,  F6,   F7,   F8,     F9,  F10, Home,
        Up,       PgUp, Left, Center, Right, End, Down, PgDn, Insert, Del, F11, F12})
    if (scan == known) return true;
  return false;
}

void Check(const std::optional<kx::Key>& key) {
  if (!key) return;
  if (key->extended)
    FUZZ_CHECK(KnownScanCode(key->code));
  else
    FUZZ_CHECK(key->code != 0);  // NUL would start an extended key
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  const uint8_t* const end = data + size;
  Input in;
  while (Next(p, end, in)) {
    if (in.function_key) {
      Check(kx::DecodeCursesKey(static_cast<int>(in.ch)));
      continue;
    }
    if (in.ch != kx::code::Esc) {
      Check(kx::DecodeCursesChar(in.ch));
      continue;
    }
    // ESC: a sequence follows unless the input ends, or another ESC or function key comes.
    const uint8_t* const after_esc = p;
    if (!Next(p, end, in) || in.function_key || in.ch == kx::code::Esc) {
      p = after_esc;
      continue;
    }
    std::u32string seq(1, in.ch);
    bool cut = false;
    while (!kx::EscapeSequenceComplete(seq)) {
      FUZZ_CHECK(seq.size() < 64);  // a sequence always ends
      const uint8_t* const before = p;
      if (!Next(p, end, in) || in.function_key) {
        p = before;
        cut = true;
        break;
      }
      seq += in.ch;
    }
    if (!cut) Check(kx::DecodeEscapeSequence(seq));
  }
  return 0;
}
