/*
 * Runs two blocking menus that share one pattern: copy the item texts into the shared MenuItems,
 * draw them in the normal attribute, then let a move_to lambda carry the highlight while a key
 * loop waits for Enter. SelectionMenu reports through the caller's current item, whereas BarMenu
 * starts on item 1 and signals quitting with 0 and, if asked, CancelFlag. Both overwrite
 * MenuItems, so its earlier contents are lost.
 */
#include "screen/menus.hpp"

#include <algorithm>
#include <cctype>

namespace kx {

const char* const VersionLine = "            Version 8.1c  --  June, 1996           ";

namespace {

// Only the key code is tested, so the plain letters "H" and "P" move like the arrows.
constexpr uint8_t UpCode = scan::Up, DownCode = scan::Down, F1Code = scan::F1;

void ClearMenuItems(ScreenContext& c) {
  for (auto& item : c.menus.MenuItems) item.Clear();
}

int Wrap(int item, int n) {
  if (item < 1) return n;
  if (item > n) return 1;
  return item;
}

// The cast keeps codes above 127 from reaching toupper as negative values, for which its behaviour
// is undefined.
int Upper(int ch) {
  return std::toupper(static_cast<unsigned char>(ch));
}

}  // namespace

int SelectionMenu(ScreenContext& c, const SelectionMenuSpec& spec, int& current) {
  // The shortest list sets the count, capped at the 20 slots of MenuItems, so an index from 1 to n
  // is valid in all of them.
  const int n = static_cast<int>(
      std::min({spec.texts.size(), spec.rows.size(), spec.keys.size(), size_t{20}}));
  if (n < 1) return current = 0;
  ClearMenuItems(c);
  for (int i = 1; i <= n; ++i) c.menus.MenuItems[i] = spec.texts[static_cast<size_t>(i - 1)];
  if (current < 1 || current > n) current = 1;

  auto draw_item = [&](int i, uint8_t attr) {
    c.screen.WriteAt(c.menus.MenuItems[i], spec.rows[static_cast<size_t>(i - 1)], spec.column,
                     attr);
  };
  auto show_current = [&] {
    draw_item(current, HighlightAttr);
    const char key = static_cast<char>(Upper(spec.keys[static_cast<size_t>(current - 1)]));
    c.screen.WriteAt(std::string{' ', key, ' '}, spec.indicator_row, spec.indicator_col,
                     HighlightAttr);
    c.screen.GotoXY(spec.indicator_col, spec.indicator_row);
  };
  // The old item must be redrawn before current changes, or two bars would stay on the screen.
  auto move_to = [&](int item) {
    draw_item(current, NormalAttr);
    current = item;
    show_current();
  };

  c.screen.ClrScr();
  if (spec.draw_fixed) spec.draw_fixed(c);
  for (int i = 1; i <= n; ++i) draw_item(i, NormalAttr);
  show_current();

  for (;;) {
    const uint8_t code = GetKey(c).code;
    if (code == code::Enter) return current;
    if (code == UpCode) {
      move_to(Wrap(current - 1, n));
    } else if (code == DownCode) {
      move_to(Wrap(current + 1, n));
    } else if (code == '#') {
      c.screen.WriteAt(VersionLine, spec.version_row, 1, NormalAttr);
    } else if (code == F1Code) {
      // Accepted: there is no help screen.
    } else {
      // Only the first n keys are searched and the first match wins. With keys 1, 2, X, typing "x"
      // matches at offset 2 and moves to item 3; Enter is still needed to choose it.
      const auto key = std::find_if(spec.keys.begin(), spec.keys.begin() + n,
                                    [&](char k) { return Upper(k) == Upper(code); });
      if (key != spec.keys.begin() + n) {
        move_to(static_cast<int>(key - spec.keys.begin()) + 1);
      } else if (Upper(code) == 'X') {
        move_to(n);
      } else {
        Beep(c);
      }
    }
  }
}

int BarMenu(ScreenContext& c, const BarMenuSpec& spec) {
  const int n = static_cast<int>(std::min({spec.texts.size(), spec.rows.size(), size_t{20}}));
  ClearMenuItems(c);
  // Cleared before the empty-menu return, so a menu without items also resets the flag.
  if (spec.clear_cancel) c.menus.CancelFlag = false;
  if (n < 1) return 0;
  for (int i = 1; i <= n; ++i) c.menus.MenuItems[i] = spec.texts[static_cast<size_t>(i - 1)];

  auto row_of = [&](int i) { return spec.rows[static_cast<size_t>(i - 1)]; };
  auto draw_item = [&](int i, uint8_t attr) {
    c.screen.WriteAt(c.menus.MenuItems[i], row_of(i), spec.column, attr);
  };
  int current = 1;
  auto move_to = [&](int item) {
    draw_item(current, NormalAttr);
    current = item;
    draw_item(current, HighlightAttr);
    c.screen.GotoXY(spec.column, row_of(current));
  };

  if (spec.draw_fixed) spec.draw_fixed(c);
  for (int i = 1; i <= n; ++i) draw_item(i, NormalAttr);
  move_to(1);

  for (;;) {
    const uint8_t code = GetKey(c).code;
    if (code == code::Enter) {
      // Only items before the last count as choices; in a menu with one item, Enter therefore
      // quits.
      if (current < n) return current;
      if (spec.quit_sets_cancel) c.menus.CancelFlag = true;
      return 0;
    }
    if (code == UpCode) {
      move_to(Wrap(current - 1, n));
    } else if (code == DownCode) {
      move_to(Wrap(current + 1, n));
    } else if (code == 'X' || code == 'x') {
      move_to(n);
    } else if (code == '#') {
      c.screen.GotoXY(1, 23);
      c.screen.WriteLine(spec.hash_text);
      GetKey(c);
      // Leaving this way returns 0 like the quit item but does not set CancelFlag.
      return 0;
    } else {
      Beep(c);
    }
  }
}

}  // namespace kx
