#include "handicaps/handicap_pick_list.hpp"

#include <string>
#include <vector>

#include "handicaps/handicap_file.hpp"
#include "screen/pick_list.hpp"
#include "screen/screen.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

constexpr int HandicapListCapacity = 276;
constexpr int HandicapListFillers = 15;
static_assert(HandicapListCapacity - HandicapListFillers - 1 == HandicapListMax);

}  // namespace

int HandicapPickList(Program& p) {
  // The list is the file as loaded into HandicapList, so slot k is what the user picked; a file
  // larger than the list (or a damaged one) is told about before the list opens.
  ShowFileNotice(p, LoadHandicapList(p));
  const auto& m = p.model;

  std::vector<std::string> items = {" CANCEL"};
  for (int k = 1; k <= m.HandicapCount; ++k) items.push_back(m.HandicapList[k].YachtType.str());

  PickListSpec spec;
  spec.left = 55;
  spec.top = 6;
  spec.bottom = 23;
  spec.box_width = 19;
  spec.bar_width = 17;
  spec.typed_box_col = 55;
  spec.typed_box_width = 19;
  spec.typed_text_col = 57;
  spec.typed_capacity = 18;
  spec.item_capacity = HandicapListCapacity;
  spec.filler = std::string(14, ' ');
  spec.filler_count = HandicapListFillers;
  spec.marker = PickListSpec::Marker::More;
  spec.first_page_one_less = true;

  const PickResult r = PickList(p, spec, items);
  if (r.position < 1 || r.position > m.HandicapCount + 1) return -1;  // Esc or a filler line
  return r.position - 1;                                              // 0: CANCEL
}

int HandicapPickListOverForm(Program& p, uint8_t typed_attr) {
  Screen& s = p.screen;
  ScreenBuffer saved;
  s.SaveScreen(1, 1, Screen::Cols, Screen::Rows, saved);
  const uint8_t attr = s.TextAttr;
  s.TextAttr = typed_attr;
  const int slot = HandicapPickList(p);
  s.TextAttr = attr;
  s.RestoreScreen(1, 1, Screen::Cols, Screen::Rows, saved);
  return slot;
}

}  // namespace kx
