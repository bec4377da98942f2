#include "skippers/skipper_pick_list.hpp"

#include <string>
#include <vector>

#include "base/record_file.hpp"
#include "screen/message_box.hpp"
#include "screen/pick_list.hpp"
#include "shell/program.hpp"
#include "skippers/skipper_file.hpp"

namespace kx {
namespace {

constexpr int SkipperListCapacity = 618;
constexpr int SkipperListFillers = 15;
constexpr int SkipperListSpecials = 2;  // " CANCEL", " NEW SKIPPER"
constexpr int SkipperListRecords =
    SkipperListCapacity - SkipperListFillers - SkipperListSpecials;  // 601
constexpr int SkipperTextCapacity = 25;

// "LAST, FIRST" in capitals, the way the list shows a skipper. The typed text is upper-cased
// the same way, so what is typed matches what is shown.
std::string ItemText(const Skipper& s) {
  std::string text = s.LastName.str() + ", " + s.FirstName.str();
  for (char& ch : text) ch = static_cast<char>(UpperCaseCp437(static_cast<uint8_t>(ch)));
  return text.substr(0, SkipperTextCapacity);
}

}  // namespace

int SkipperPickList(Program& p, int left) {
  const auto file = SkipperFilePath(p);
  CreateIfMissing(file, "SkipperPickList");
  const Bytes data = ReadWholeFile(file, "SkipperPickList");
  size_t records = data.size() / SkipperRecord::Size;
  if (records > static_cast<size_t>(SkipperListRecords)) {
    ShowMessage(p, {"The skipper file " + file.filename().string() + " holds " +
                        std::to_string(records) + " records,",
                    "more than the list can hold. It shows the first " +
                        std::to_string(SkipperListRecords) + "."});
    records = SkipperListRecords;
  }

  std::vector<std::string> items = {" CANCEL", " NEW SKIPPER"};
  Skipper s;
  for (size_t k = 0; k < records; ++k) {
    SkipperRecord::Decode(data.data() + k * SkipperRecord::Size, s);
    items.push_back(ItemText(s));
  }

  PickListSpec spec;
  spec.left = left;
  spec.top = 6;
  spec.bottom = 23;
  spec.box_width = 29;
  spec.bar_width = SkipperTextCapacity;
  // The typed-text box stays at column 42 wherever the list is, as both callers expect.
  spec.typed_box_col = 42;
  spec.typed_box_width = 29;
  spec.typed_text_col = 44;
  spec.typed_capacity = SkipperTextCapacity;
  spec.item_capacity = SkipperListCapacity;
  spec.filler = std::string(SkipperTextCapacity, ' ');
  spec.filler_count = SkipperListFillers;
  spec.marker = PickListSpec::Marker::MoreWide;
  spec.first_page_one_less = true;
  spec.blank_typed_on_up = false;

  const PickResult r = PickList(p, spec, items);
  // CANCEL, NEW SKIPPER and the records are choices; the filler lines below them are not.
  return r.position >= 1 && r.position <= static_cast<int>(records) + SkipperListSpecials
             ? r.position
             : 0;
}

}  // namespace kx
