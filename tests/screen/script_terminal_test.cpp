/*
 * Checks the text notation for key presses in both directions, and a terminal that plays such a
 * script back in place of a keyboard. ParseKeyScript turns text into keys, each a code and a flag
 * that is true for scan codes, and KeyToScript turns one key back into text. The terminal queues
 * parsed keys, hands them out in order and counts the screens and tones it is given.
 */
#include "screen/script_terminal.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kx {
namespace {

TEST(KeyScript, Notation) {
  struct Case {
    std::string_view script;
    std::vector<Key> keys;
  };
  // A doubled opening brace stands for one brace, while a closing brace outside a name is an
  // ordinary character, so "{{}x}" gives four keys. Names match in either case.
  const Case cases[] = {
      {"a1 ", {{'a', false}, {'1', false}, {' ', false}}},
      {"{Enter}{Esc}{Bksp}{Tab}{Space}",
       {{13, false}, {27, false}, {8, false}, {9, false}, {' ', false}}},
      {"{CtrlJ}{CtrlEnter}", {{10, false}, {10, false}}},
      {"{{}x}", {{'{', false}, {'}', false}, {'x', false}, {'}', false}}},
      {"{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}",
       {{59, true},
        {60, true},
        {61, true},
        {62, true},
        {63, true},
        {64, true},
        {65, true},
        {66, true},
        {67, true},
        {68, true}}},
      {"{Home}{Up}{PgUp}{Left}{Right}{End}{Down}{PgDn}{Ins}{Del}",
       {{71, true},
        {72, true},
        {73, true},
        {75, true},
        {77, true},
        {79, true},
        {80, true},
        {81, true},
        {82, true},
        {83, true}}},
      {"{enter}{f2}{PGDN}", {{13, false}, {60, true}, {81, true}}},
      {"{Code:0}{Code:255}{Scan:15}", {{0, false}, {255, false}, {15, true}}},
      // UTF-8 characters become their CP437 codes; other high bytes are taken as they are.
      {"\u00E9\u2502\x82", {{0x82, false}, {0xB3, false}, {0x82, false}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseKeyScript(c.script), c.keys) << c.script;
}

TEST(KeyScript, MistakesAreReported) {
  // Codes must fit in a byte and be all digits, so 256, an empty number and "1x" fail. Good keys
  // before a bad name do not save the script, and the euro sign has no CP437 code.
  for (std::string_view bad :
       {"{F13}", "{Enter", "{}", "{Code:256}", "{Scan:}", "{Code:1x}", "ok{Nope}", "\u20AC"})
    EXPECT_THROW(ParseKeyScript(bad), std::invalid_argument) << bad;
}

TEST(KeyScript, KeysWriteBackAsNotation) {
  // Each script is the one spelling that KeyToScript chooses: code 10 comes back as {CtrlJ}, never
  // as {CtrlEnter}, though both parse to the same key.
  for (std::string_view script : {"a", "{Enter}", "{F2}", "{{", "{Space}", "{CtrlJ}", "{Del}",
                                  "{Code:0}", "{Code:200}", "{Scan:100}", "{Code:127}"}) {
    const std::vector<Key> keys = ParseKeyScript(script);
    // Stops the test here on a wrong count, since keys[0] must exist for the next line.
    ASSERT_EQ(keys.size(), 1u) << script;
    EXPECT_EQ(KeyToScript(keys[0]), script);
  }
}

TEST(ScriptTerminal, QueueCountsAndEnd) {
  ScriptTerminal t("x{F2}");
  // Pushed keys join the end of the queue, behind those given to the constructor.
  t.Push("{Esc}");
  Screen s;
  t.Present(s);
  t.Tone(640, 200);
  t.Tone(640, 200);
  EXPECT_EQ(t.Presents(), 1);
  EXPECT_EQ(t.Tones(), 2);
  EXPECT_EQ(t.ReadKey(), (Key{'x', false}));
  EXPECT_EQ(t.ReadKey(), (Key{60, true}));
  EXPECT_FALSE(t.Empty());
  EXPECT_EQ(t.ReadKey(), (Key{27, false}));
  EXPECT_TRUE(t.Empty());
  // Reading past the end throws instead of waiting for a key that would never come.
  EXPECT_THROW(t.ReadKey(), ScriptEnded);
  // A bad script adds none of its keys.
  EXPECT_THROW(t.Push("ab{Bad}"), std::invalid_argument);
  EXPECT_TRUE(t.Empty());
}

}  // namespace
}  // namespace kx
