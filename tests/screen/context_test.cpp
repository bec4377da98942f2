/*
 * Feeds scripted keys to the key and line readers and checks what they return, what they echo and
 * when tones sound. Reading a key shows the screen first, which is also when bells written to the
 * screen are heard.
 */
#include "screen/context.hpp"

#include <gtest/gtest.h>

#include "screen/line_input.hpp"
#include "screen/script_terminal.hpp"

namespace kx {
namespace {

struct Console : testing::Test {
  ScriptTerminal t;
  MemoryPrinter printer;
  ScreenContext c{t, printer};
};

TEST_F(Console, GetKeyFoldsCtrlEnterIntoF2) {
  // Key 60 is F2 with the extended flag and "<" without it, so both fields must be compared.
  t.Push("{F2}{CtrlEnter}{CtrlJ}{Enter}<{Code:60}{Scan:10}");
  EXPECT_EQ(GetKey(c), (Key{60, true}));
  EXPECT_EQ(GetKey(c), (Key{60, true}));
  EXPECT_EQ(GetKey(c), (Key{60, true}));
  EXPECT_EQ(GetKey(c), (Key{13, false}));
  EXPECT_EQ(GetKey(c), (Key{'<', false}));  // plain 60 stays plain
  EXPECT_EQ(GetKey(c), (Key{60, false}));
  EXPECT_EQ(GetKey(c), (Key{10, true}));  // only the plain code 10 folds
  EXPECT_EQ(t.Presents(), 7);
  EXPECT_THROW(GetKey(c), ScriptEnded);
}

TEST_F(Console, RawKeysAreNotFolded) {
  t.Push("{CtrlEnter}");
  EXPECT_EQ(ReadRawKey(c), (Key{10, false}));
  EXPECT_EQ(t.Presents(), 1);
}

TEST_F(Console, BellsSoundWhenTheScreenIsShown) {
  Beep(c);
  EXPECT_EQ(t.Tones(), 1);
  c.screen.Write("\a\a");
  // Still the one tone from Beep; the two written bells wait until GetKey shows the screen, making
  // 3.
  EXPECT_EQ(t.Tones(), 1);
  t.Push("x");
  GetKey(c);
  EXPECT_EQ(t.Tones(), 3);
  EXPECT_EQ(c.screen.PendingBells, 0);
}

TEST_F(Console, ReadLineEchoesAndEdits) {
  c.screen.TextAttr = 0x1E;
  c.screen.GotoXY(5, 3);
  c.screen.Write("Name: ");
  // The third backspace meets an empty line and does nothing. Left, F2 and Esc are neither echoed
  // nor beeped at.
  t.Push("Ab{Bksp}{Bksp}{Bksp}xy{Left}{F2}{Esc}z{Enter}");
  EXPECT_EQ(ReadLine(c, 10), "xyz");
  EXPECT_EQ(c.screen.Text(3, 5, 12), "Name: xyz   ");
  EXPECT_EQ(c.screen.At(3, 11).attr, 0x1E);
  EXPECT_EQ(t.Tones(), 0);
  // Enter ends the line like a console.
  EXPECT_EQ(c.screen.WhereX(), 1);
  EXPECT_EQ(c.screen.WhereY(), 4);
}

TEST_F(Console, ReadLineRefusesMoreThanMaxLen) {
  // "e" is refused at four characters, the backspace removes "d", "f" takes its place and "g" is
  // refused.
  t.Push("abcde{Bksp}fg{Enter}");
  EXPECT_EQ(ReadLine(c, 4), "abcf");
  EXPECT_EQ(t.Tones(), 2);  // 'e' and 'g'
  EXPECT_EQ(c.screen.Text(1, 1, 6), "abcf  ");
}

TEST_F(Console, ReadLineBackspaceCrossesAWrappedRow) {
  // "a" and "b" fill columns 79 and 80 and "c" wraps to row 2, so the second backspace has to go
  // back up a row.
  c.screen.GotoXY(79, 1);
  t.Push("abc{Bksp}{Bksp}{Enter}");
  EXPECT_EQ(ReadLine(c, 10), "a");
  EXPECT_EQ(c.screen.Text(1, 79, 3), "a  ");
  EXPECT_EQ(c.screen.Text(2, 1, 1), " ");
}

TEST_F(Console, ReadLineStopsWithTheScript) {
  t.Push("ab");
  EXPECT_THROW(ReadLine(c, 10), ScriptEnded);
}

}  // namespace
}  // namespace kx
