#pragma once
// The boxed, scrolling list at the right of the screen from which the user picks one item with
// the arrow keys or by typing its first letters. The lists of files, skippers, handicaps and
// entries all run on this one loop; they differ only in the geometry and texts below.

#include <cstdint>
#include <string>
#include <vector>

#include "screen/context.hpp"

namespace kx {

struct PickListSpec {
  int left = 0, top = 0, bottom = 0;  // L, T, B: the list box spans rows T..B
  uint8_t list_attr = 15, frame_attr = 31;
  bool clear_area = true;   // blank columns L+1.. of rows T+1..B+1 in attribute 7 first
  int box_width = 0;        // list box columns (16 file, 29 skipper, 19 handicap, 14 entry)
  int box_left_offset = 0;  // entry list: the box starts one column left of L (-1)
  int bar_width = 0;        // 13 file, 25 skipper, 17 handicap, 10 entry
  // The typed-text box on rows 3..5: its column and width, and where the typed text starts.
  int typed_box_col = 0, typed_box_width = 0, typed_text_col = 0;
  int typed_capacity = 0;
  // The item table's capacity, fillers included: items beyond it are left out so the fillers
  // always fit. 0 means no limit beyond the items given.
  int item_capacity = 0;
  std::string filler;  // text of one filler item
  int filler_count = 15;
  enum class Marker { None, More, MoreWide } marker = Marker::More;
  bool first_page_one_less = false;
  bool blank_typed_on_up = true;
};

struct PickResult {
  std::string text;
  int position = 0;  // 1-based; 0 and "" after Esc
};

// Shows the list (the items, then spec.filler_count fillers) and lets the user choose. Enter
// returns the current item's text (cut to 44 characters) and its position; Esc returns "" and 0.
// Reads keys without folding Ctrl+Enter into F2. The typed-text box is drawn in the screen's
// TextAttr, so the caller sets that first.
PickResult PickList(ScreenContext& c, const PickListSpec& spec,
                    const std::vector<std::string>& items);

// Upper case for CP437 text, accented letters included: the type-ahead compares with it.
uint8_t UpperCaseCp437(uint8_t ch);

}  // namespace kx
