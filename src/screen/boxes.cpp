#include "screen/boxes.hpp"

#include <string>
#include <string_view>

namespace kx {

namespace {

// Single-line box characters of the code page.
constexpr char Horizontal = '\xC4', Vertical = '\xB3';
constexpr char TopLeft = '\xDA', TopRight = '\xBF', BottomLeft = '\xC0', BottomRight = '\xD9';

void DrawFrame(ScreenContext& c, int inner) {
  const auto width = static_cast<size_t>(inner);
  const std::string border(width, Horizontal);
  c.screen.WriteAt(TopLeft + border + TopRight, 4, 50, NormalAttr);
  const std::string middle = Vertical + std::string(width, ' ') + Vertical;
  for (int row = 5; row <= 18; ++row) c.screen.WriteAt(middle, row, 50, NormalAttr);
  c.screen.WriteAt(BottomLeft + border + BottomRight, 19, 50, NormalAttr);
}

// One inner line of the problem box: the text after `indent` spaces, padded to 57 columns.
std::string BoxLine(int indent, std::string_view text) {
  std::string inner(static_cast<size_t>(indent), ' ');
  inner += text;
  inner.resize(57, ' ');
  return Vertical + inner + Vertical;
}

}  // namespace

void ShowWorking(ScreenContext& c) {
  c.screen.ClrScr();
  c.screen.GotoXY(32, 10);
  c.screen.Write("Working!");
  c.screen.GotoXY(35, 12);
  Present(c);
}

void DrawWideBox(ScreenContext& c) {
  DrawFrame(c, 25);
}

void DrawNarrowBox(ScreenContext& c) {
  DrawFrame(c, 10);
}

bool PrinterReady(ScreenContext& c) {
  // A parallel printer was asked by sending it a carriage return; the channel's own test asks
  // without putting a stray character into a file or a job.
  return c.printer.Ready();
}

void PrinterProblemBox(ScreenContext& c) {
  Screen& s = c.screen;
  // The window goes back to the whole screen however the dialog is left.
  struct WholeScreenAfter {
    Screen& s;
    ~WholeScreenAfter() { s.Window(1, 1, 80, 25); }
  } whole_screen_after{s};
  s.Window(10, 8, 70, 21);
  s.ClrScr();
  const std::string border(57, Horizontal);
  s.WriteLine(TopLeft + border + TopRight);
  s.WriteLine(BoxLine(14, "--  WE HAVE A PROBLEM --"));
  s.WriteLine(BoxLine(0, ""));
  s.WriteLine(BoxLine(6, "Your printer is not responding.  Please check:"));
  s.WriteLine(BoxLine(9, "1.  Is your printer turned on?"));
  s.WriteLine(BoxLine(9, "2.  Does the printer have enough paper?"));
  s.WriteLine(BoxLine(9, "3.  Is the printer on line?"));
  s.WriteLine(BoxLine(9, "4.  Is the printer cable connected?"));
  s.WriteLine(BoxLine(0, ""));
  s.WriteLine(BoxLine(6, "When you have remedied the problem,"));
  s.WriteLine(BoxLine(9, "Press \"Q\" to abort this procedure;"));
  s.WriteLine(BoxLine(9, "Press any other key to continue:"));
  s.WriteLine(BottomLeft + border + BottomRight);
  s.WriteAt("--  WE HAVE A PROBLEM  --", 9, 26, BrightAttr);
  s.GotoXY(45, 12);
  const uint8_t code = GetKey(c).code;
  if (code == 'Q' || code == 'q') c.menus.CancelFlag = true;
  if (!PrinterReady(c)) c.menus.CancelFlag = true;
}

}  // namespace kx
