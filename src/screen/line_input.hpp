#pragma once
// Console line input at the cursor, for the few prompts that take free text.

#include <optional>
#include <string>

#include "screen/context.hpp"

namespace kx {

// Echoes typed characters in TextAttr at the cursor; Backspace removes the last one; a
// character beyond max_len sounds the tone and is dropped; Enter ends the input and, as on a
// console, moves the cursor to the start of the next line. Extended keys and other control
// characters are ignored. Returns the text as typed (CP437 bytes).
std::string ReadLine(ScreenContext& c, int max_len);

// The same, except that Esc also ends the input and gives no text: for a prompt the user may
// leave without answering.
std::optional<std::string> ReadLineOrEsc(ScreenContext& c, int max_len);

}  // namespace kx
