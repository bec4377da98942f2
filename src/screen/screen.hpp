#pragma once
// The 80 x 25 text screen as the program sees it: cells of a CP437 character and an attribute
// byte, a cursor, the console window and the console text attribute. It knows no terminal; a
// Terminal shows it when the program waits for a key.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Foreground in bits 0-3, background in bits 4-6. The blink bit is always dropped.
constexpr uint8_t MakeAttr(int fg, int bg) {
  return static_cast<uint8_t>((fg + bg * 16) & 127);
}
constexpr uint8_t NormalAttr = MakeAttr(7, 0);      // light grey on black
constexpr uint8_t HighlightAttr = MakeAttr(0, 15);  // black on light grey: bars, chosen buttons
constexpr uint8_t BrightAttr = MakeAttr(15, 0);     // bright white on black: dialog titles

enum class ScrollDirection { Up, Down };

// A saved rectangle: two bytes a cell (character, then attribute), row by row, packed.
using ScreenBuffer = std::array<uint8_t, 4000>;

class Screen {  // rows and columns count from 1
 public:
  static constexpr int Rows = 25, Cols = 80;

  // Out of range is a programming error: throws std::out_of_range.
  Cell& At(int row, int col);
  const Cell& At(int row, int col) const;

  // Direct writes: the cursor does not move and nothing scrolls. Text running past column 80
  // continues at column 1 of the next row; whatever would fall after (25, 80) is dropped, as is
  // a write that starts outside the screen.
  void WriteAt(std::string_view text, int row, int col, uint8_t attr);

  // Copy columns x1..x2 of rows y1..y2 to or from buffer. The rectangle is clipped to the screen.
  void SaveScreen(int x1, int y1, int x2, int y2, ScreenBuffer& buffer) const;
  void RestoreScreen(int x1, int y1, int x2, int y2, const ScreenBuffer& buffer);

  // Scrolls the rectangle of columns left..left+width and rows top..top+height (both corners
  // included) by lines rows and fills the freed rows with spaces in attr. Like the video
  // firmware, lines <= 0 or lines beyond the height blank the whole rectangle.
  void ScrollRegion(ScrollDirection dir, int lines, uint8_t attr, int left, int top, int width,
                    int height);

  // Console operations. Coordinates are relative to the current window unless said otherwise.
  uint8_t TextAttr = NormalAttr;
  // Screen coordinates; (1, 1, 80, 25) is the whole screen. Moves the cursor to the window's
  // top-left cell. A rectangle that is empty or does not fit the screen is ignored.
  void Window(int x1, int y1, int x2, int y2);
  void ClrScr();                  // spaces in TextAttr, cursor to the top-left cell
  void GotoXY(int col, int row);  // ignored when outside the window, as a console does
  int WhereX() const;
  int WhereY() const;
  // Writes at the cursor in TextAttr. Wraps at the window's right edge and scrolls the window
  // up past its bottom row (the new row in TextAttr). CR returns to the first column, LF moves
  // down a row, BS moves left (not past the edge), BEL rings the tone at the next key read.
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});  // Write, then CR LF
  void NormalVideo() { TextAttr = NormalAttr; }
  void ReverseVideo() { TextAttr = HighlightAttr; }
  int CursorRow() const { return cursor_row_; }  // absolute, for terminals
  int CursorCol() const { return cursor_col_; }
  bool CursorVisible = true;
  // BELs written and not yet sounded; the key reader sounds them.
  int PendingBells = 0;

  // The current window in screen coordinates.
  int WindowLeft() const { return win_x1_; }
  int WindowTop() const { return win_y1_; }
  int WindowRight() const { return win_x2_; }
  int WindowBottom() const { return win_y2_; }

  // For tests and dumps: CP437 bytes.
  std::string Row(int row) const;  // the 80 characters of a row
  // len characters from (row, col) on, running on like WriteAt, cut at the end of the screen.
  std::string Text(int row, int col, int len) const;

 private:
  void LineFeed();
  static int Index(int row, int col) { return (row - 1) * Cols + (col - 1); }

  std::array<Cell, Rows * Cols> cells_{};
  int cursor_row_ = 1, cursor_col_ = 1;
  int win_x1_ = 1, win_y1_ = 1, win_x2_ = Cols, win_y2_ = Rows;
};

}  // namespace kx
