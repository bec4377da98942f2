#pragma once
// Turning what curses reads into the program's keys. Pure functions, so the whole key table is
// checked without a terminal.

#include <optional>
#include <string_view>

#include "screen/key.hpp"

namespace kx {

// A function key code from curses (wget_wch said KEY_CODE_YES): KEY_F(n), the arrows and the
// editing keys become extended keys with their scan codes; KEY_BACKSPACE and KEY_ENTER become
// the plain keys 8 and 13. nullopt for keys the program has no use for.
std::optional<Key> DecodeCursesKey(int key_code);

// A character from curses. Control codes stay as they are (with nonl(), Enter is 13 and Ctrl+J
// 10); DEL becomes Backspace (8); everything else becomes its CP437 code, or nullopt when the
// code page lacks it. NUL is dropped: on the PC it would start an extended key.
std::optional<Key> DecodeCursesChar(char32_t ch);

// Escape sequences curses did not know, given as the characters that followed ESC.
// EscapeSequenceComplete says whether more characters belong to it; DecodeEscapeSequence gives
// its key or nullopt to ignore it. Known: the cursor, editing and function keys in the common
// xterm, vt220 and Linux console forms, Ctrl+Enter as xterm's modifyOtherKeys "[27;5;13~" and
// as "[13;5u" (code 10), and other keys in those two forms when they are plain, shifted or
// Ctrl+letter. Anything with Alt, and any other ESC-prefixed input, is ignored, so an Alt
// chord never reaches the program as Esc followed by a letter.
bool EscapeSequenceComplete(std::u32string_view seq);
std::optional<Key> DecodeEscapeSequence(std::u32string_view seq);

}  // namespace kx
