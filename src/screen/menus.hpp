#pragma once
// The two full-screen menus: SelectionMenu, whose items are picked by their key or with the bar
// and confirmed with Enter, and BarMenu, whose items are picked with the bar only.

#include <functional>
#include <string>
#include <vector>

#include "screen/context.hpp"

namespace kx {

// The version text that "#" shows in the menus and choosers.
extern const char* const VersionLine;  // "            Version 8.1c  --  June, 1996           "

struct SelectionMenuSpec {
  std::vector<int> rows;  // one per item
  int column = 7;
  std::vector<std::string> texts;  // go into MenuItems 1..n
  // The key of each item ('1'..'9', 'C', 'X'); upper and lower case both choose it. "X" or "x"
  // moves to the last item when no item has that key.
  std::vector<char> keys;
  int indicator_row = 24, indicator_col = 61;      // the current item's key shows here as " 1 "
  int version_row = 24;                            // where "#" writes VersionLine
  std::function<void(ScreenContext&)> draw_fixed;  // the fixed texts, drawn after the clear
};

// Clears the screen, draws the menu and reads keys until Enter; returns the current item
// (1..n), which `current` also holds so that the next visit starts on it. Only key codes are
// tested: a plain "H" moves up and "P" down like the arrows. F1 (and ";") is accepted and does
// nothing; any other key outside the menu's keys sounds the tone.
int SelectionMenu(ScreenContext& c, const SelectionMenuSpec& spec, int& current);

struct BarMenuSpec {
  int column = 15;
  std::vector<int> rows;
  std::vector<std::string> texts;  // the last item is the quit item
  // The fixed texts. The menu does not clear the screen itself: clear it here if wanted.
  std::function<void(ScreenContext&)> draw_fixed;
  std::string hash_text;     // written at (1, 23) with a line end on "#", then a key, then leave
  bool clear_cancel = true;  // most menus clear CancelFlag first
  bool quit_sets_cancel = true;  // Enter on the quit item sets CancelFlag (some only leave)
};

// Returns the item chosen with Enter (1..n-1), or 0 when the quit item or "#" left the menu.
int BarMenu(ScreenContext& c, const BarMenuSpec& spec);

}  // namespace kx
