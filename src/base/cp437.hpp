#pragma once
// Code page 437, the character set of the program's screen and of its data files. Text stays in
// CP437 bytes inside the program; these convert at the edges (terminal, keyboard, text output).

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

// The glyph a CP437 byte shows on screen. 0x00 shows as a space, 0x01..0x1F and 0x7F as the
// classic symbols (smileys, arrows, the house), 0xFF as a no-break space.
char32_t Cp437ToUnicode(uint8_t code);

// The CP437 byte for a Unicode character, or -1 when the code page has no such character.
// Code points 0..127 map to themselves, so control characters and ASCII pass unchanged.
int UnicodeToCp437(char32_t ch);

// UTF-8 text for files and printers. Control bytes (below 0x20, and 0x7F) are kept as they
// are, so CR, LF and form feed still work as line ends and page breaks.
std::string Cp437ToUtf8(std::string_view text);

// The reverse, for text that comes from outside (UTF-8 command lines, environment values).
// Characters the code page lacks become '?'; bytes that are not valid UTF-8 are kept as they
// are, on the view that they are CP437 already.
std::string Utf8ToCp437(std::string_view text);

// Reads one UTF-8 character at text[pos] and moves pos past it. Returns false, leaving pos
// alone, when the bytes there are not a valid UTF-8 character (or pos is at the end).
bool DecodeUtf8At(std::string_view text, size_t& pos, char32_t& ch);

// Appends the UTF-8 encoding of ch to out.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace kx
