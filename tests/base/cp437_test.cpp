/*
 * Checks the conversions between CP437 codes, Unicode characters and UTF-8 text, in both
 * directions. Single codes come first, then whole strings, then the decoder that reads one
 * character at a position. A character without a code gives -1 singly but a question mark in text.
 */
#include "base/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kx {
namespace {

TEST(Cp437, EveryCodeButNulRoundTrips) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t unicode = Cp437ToUnicode(static_cast<uint8_t>(code));
    // A second insert of the same character is refused, so this fails when two codes share a glyph
    // and the way back would be ambiguous.
    EXPECT_TRUE(seen.insert(unicode).second) << "code " << code << " shares its glyph";
    EXPECT_EQ(UnicodeToCp437(unicode), code) << "code " << code;
  }
  // NUL shows as a space, and a typed space is the space.
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
}

TEST(Cp437, KnownGlyphs) {
  struct Case {
    uint8_t code;
    char32_t unicode;
  };
  const Case cases[] = {
      {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x10, U'\u25BA'}, {0x1F, U'\u25BC'}, {0x41, U'A'},
      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x81, U'\u00FC'}, {0x82, U'\u00E9'},
      {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xBF, U'\u2510'},
      {0xC0, U'\u2514'}, {0xC4, U'\u2500'}, {0xC5, U'\u253C'}, {0xCD, U'\u2550'}, {0xD9, U'\u2518'},
      {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'}, {0xF8, U'\u00B0'},
      {0xFD, U'\u00B2'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.code), c.unicode) << "code " << int{c.code};
    EXPECT_EQ(UnicodeToCp437(c.unicode), c.code) << "code " << int{c.code};
  }
}

TEST(Cp437, ControlsAndUnknownCharacters) {
  // Code 0x7F is reached from two characters: the control U+007F here and its glyph U+2302 in the
  // table above.
  for (char32_t ch : {U'\0', U'\a', U'\n', U'\r', U'\x1B', U'\x7F'})
    EXPECT_EQ(UnicodeToCp437(ch), static_cast<int>(ch));
  // No lookalike is substituted: the heavy line U+2501 is unknown although the light U+2500 is
  // 0xC4.
  for (char32_t ch : {U'\u20AC', U'\u00C0', U'\u4E2D', U'\U0001F600', U'\u2501'})
    EXPECT_EQ(UnicodeToCp437(ch), -1) << static_cast<uint32_t>(ch);
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 0xE1);  // beta typed for the sharp s
}

TEST(Cp437, Utf8Text) {
  // Box corner, e acute, line end and form feed: controls stay controls for printers.
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC4 Caf\x82\r\n\f"), "\u250C\u2500 Caf\u00E9\r\n\f");
  EXPECT_EQ(Utf8ToCp437("\u250C\u2500 Caf\u00E9 \u20AC"), "\xDA\xC4 Caf\x82 ?");
  // Bytes that are not UTF-8 are taken as CP437 already.
  EXPECT_EQ(Utf8ToCp437("\x82\xC4"), "\x82\xC4");
  std::string all;
  for (int code = 0x20; code < 256; ++code)
    if (code != 0x7F) all += static_cast<char>(code);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

TEST(Cp437, Utf8DecoderRejectsMalformedInput) {
  // In order: an overlong form, a sequence cut short, a surrogate, a value above U+10FFFF and a
  // lone continuation byte. Each refusal must leave pos unmoved.
  for (std::string_view bad :
       {"\xC0\xAF", "\xE2\x94", "\xED\xA0\x80", "\xF5\x80\x80\x80", "\x80"}) {
    size_t pos = 0;
    char32_t ch = 0;
    EXPECT_FALSE(DecodeUtf8At(bad, pos, ch)) << testing::PrintToString(bad);
    EXPECT_EQ(pos, 0u);
  }
  size_t pos = 0;
  char32_t ch = 0;
  const std::string_view good = "\U0001F600x";
  ASSERT_TRUE(DecodeUtf8At(good, pos, ch));
  EXPECT_EQ(ch, U'\U0001F600');
  // The first character takes four bytes, so pos now stands on the x.
  EXPECT_EQ(pos, 4u);
}

}  // namespace
}  // namespace kx
