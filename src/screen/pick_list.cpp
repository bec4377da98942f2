#include "screen/pick_list.hpp"

#include <algorithm>
#include <stdexcept>

namespace kx {
namespace {

// Every list has its typed-text box on rows 3..5, above the list boxes that start at row 6.
constexpr int TypedBoxTop = 3;
constexpr int TypedRow = TypedBoxTop + 1;
constexpr size_t ResultCapacity = 44;

constexpr char Horizontal = static_cast<char>(0xC4), Vertical = static_cast<char>(0xB3);
constexpr char TopLeft = static_cast<char>(0xDA), TopRight = static_cast<char>(0xBF);
constexpr char BottomLeft = static_cast<char>(0xC0), BottomRight = static_cast<char>(0xD9);

std::string BoxLine(char left, char fill, char right, int width) {
  if (width < 2) return std::string(static_cast<size_t>(std::max(width, 0)), fill);
  return left + std::string(static_cast<size_t>(width - 2), fill) + right;
}

// Item text starts with the typed text, compared without regard to case: names on disk need
// not be in capitals, but the typed text is.
bool StartsWith(const std::string& item, const std::string& typed) {
  if (item.size() < typed.size()) return false;
  for (size_t i = 0; i < typed.size(); ++i)
    if (UpperCaseCp437(static_cast<uint8_t>(item[i])) != static_cast<uint8_t>(typed[i]))
      return false;
  return true;
}

class PickListRun {
 public:
  PickListRun(ScreenContext& c, const PickListSpec& spec, const std::vector<std::string>& items)
      : c_(c), spec_(spec) {
    box_left_ = spec.left + spec.box_left_offset;
    box_right_ = box_left_ + spec.box_width - 1;
    first_line_ = spec.top + 1;
    last_line_ = spec.bottom - 1;
    area_left_ = box_left_ + 1;
    area_right_ = box_right_ - 1;
    bar_col_ = spec.left + 1;
    if (last_line_ < first_line_ || area_right_ < bar_col_)
      throw std::invalid_argument("pick list box too small");

    // The table never grows past its capacity; the fillers always fit, so the last real item
    // can still be scrolled up the box.
    size_t real = items.size();
    if (spec.item_capacity > 0) {
      const size_t room = static_cast<size_t>(std::max(spec.item_capacity - spec.filler_count, 0));
      real = std::min(real, room);
    }
    items_.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(real));
    real_count_ = static_cast<int>(real);
    for (int k = 0; k < spec.filler_count; ++k) items_.push_back(spec.filler);
    if (spec.item_capacity > 0 && static_cast<int>(items_.size()) > spec.item_capacity)
      items_.resize(static_cast<size_t>(spec.item_capacity));
    count_ = static_cast<int>(items_.size());
  }

  PickResult Run() {
    DrawTypedBox();
    if (spec_.clear_area) ClearArea();
    DrawListBox();
    DrawPage(1, FirstPageLines());
    return Choose();
  }

 private:
  int Lines() const { return last_line_ - first_line_ + 1; }
  int FirstPageLines() const { return spec_.first_page_one_less ? Lines() - 1 : Lines(); }

  const std::string& Item(int k) const {
    static const std::string none;
    return k >= 1 && k <= count_ ? items_[static_cast<size_t>(k - 1)] : none;
  }

  void DrawTypedBox() {
    const uint8_t attr = c_.screen.TextAttr;
    const int w = spec_.typed_box_width, col = spec_.typed_box_col;
    c_.screen.WriteAt(BoxLine(TopLeft, Horizontal, TopRight, w), TypedBoxTop, col, attr);
    c_.screen.WriteAt(BoxLine(Vertical, ' ', Vertical, w), TypedRow, col, attr);
    c_.screen.WriteAt(BoxLine(BottomLeft, Horizontal, BottomRight, w), TypedBoxTop + 2, col, attr);
  }

  // Whatever the caller had just below the box goes too, as it always has.
  void ClearArea() {
    const int width = box_left_ + spec_.box_width - 3 - area_left_ + 1;
    if (width <= 0) return;
    for (int row = first_line_; row <= spec_.bottom + 1; ++row)
      c_.screen.WriteAt(std::string(static_cast<size_t>(width), ' '), row, area_left_, NormalAttr);
  }

  void DrawListBox() {
    const uint8_t attr = spec_.frame_attr;
    const int w = spec_.box_width;
    c_.screen.WriteAt(BoxLine(TopLeft, Horizontal, TopRight, w), spec_.top, box_left_, attr);
    for (int row = first_line_; row <= last_line_; ++row)
      c_.screen.WriteAt(BoxLine(Vertical, ' ', Vertical, w), row, box_left_, attr);
    c_.screen.WriteAt(BoxLine(BottomLeft, Horizontal, BottomRight, w), spec_.bottom, box_left_,
                      attr);
    // The marker tells that more names follow than the first page shows.
    if (spec_.marker != PickListSpec::Marker::None && real_count_ > FirstPageLines()) {
      const char* marker = spec_.marker == PickListSpec::Marker::More ? " more " : "  more  ";
      std::string text = marker;
      text.resize(std::min<size_t>(text.size(), static_cast<size_t>(std::max(w - 6, 0))));
      c_.screen.WriteAt(text, spec_.bottom, box_left_ + 5, attr);
    }
  }

  // One list line, bar or not: a space and the item's text padded or cut to the bar width,
  // never past the list area.
  void DrawLine(int row, int item, uint8_t attr) {
    std::string text = " " + Item(item);
    text.resize(static_cast<size_t>(spec_.bar_width + 1), ' ');
    text.resize(std::min<size_t>(text.size(), static_cast<size_t>(area_right_ - bar_col_ + 1)));
    c_.screen.WriteAt(text, row, bar_col_, attr);
  }

  void ClearList() {
    const std::string blank(static_cast<size_t>(area_right_ - area_left_ + 1), ' ');
    for (int row = first_line_; row <= last_line_; ++row)
      c_.screen.WriteAt(blank, row, area_left_, spec_.list_attr);
  }

  void DrawPage(int top_item, int lines) {
    ClearList();
    for (int i = 0; i < lines && top_item + i <= count_; ++i)
      DrawLine(first_line_ + i, top_item + i, spec_.list_attr);
  }

  void Scroll(ScrollDirection dir) {
    c_.screen.ScrollRegion(dir, 1, spec_.list_attr, area_left_, first_line_,
                           area_right_ - area_left_, last_line_ - first_line_);
  }

  void BlankTyped() {
    const int inner = spec_.typed_box_width - 2;
    if (inner > 0)
      c_.screen.WriteAt(std::string(static_cast<size_t>(inner), ' '), TypedRow,
                        spec_.typed_box_col + 1, c_.screen.TextAttr);
  }

  void ShowTyped() {
    c_.screen.WriteAt(typed_, TypedRow, spec_.typed_text_col, c_.screen.TextAttr);
  }

  // The first item that begins with the typed text (item 1 for an empty text), or 0.
  int Find() const {
    for (int k = 1; k <= count_; ++k)
      if (StartsWith(Item(k), typed_)) return k;
    return 0;
  }

  // After a typed letter: the page starts at the current item, moved up only as far as it
  // takes to fill the page, so the bar stays on the item found.
  void JumpToTyped() {
    if (int found = Find(); found > 0) current_ = found;
    const int top = std::max(1, std::min(current_, count_ - Lines() + 1));
    bar_row_ = first_line_ + (current_ - top);
    DrawPage(top, Lines());
    ShowTyped();
  }

  PickResult Choose() {
    current_ = 1;
    bar_row_ = first_line_;
    typed_.clear();
    for (;;) {
      DrawLine(bar_row_, current_, HighlightAttr);
      c_.screen.GotoXY(spec_.typed_text_col + static_cast<int>(typed_.size()), TypedRow);
      const Key key = ReadRawKey(c_);
      DrawLine(bar_row_, current_, spec_.list_attr);

      if (key.extended) {
        if (key.code == scan::Down) {
          typed_.clear();
          BlankTyped();
          if (current_ < count_) {
            ++current_;
            if (++bar_row_ > last_line_) {
              bar_row_ = last_line_;
              Scroll(ScrollDirection::Up);
            }
          }
        } else if (key.code == scan::Up) {
          typed_.clear();
          if (spec_.blank_typed_on_up) BlankTyped();
          if (current_ > 1) {
            --current_;
            if (--bar_row_ < first_line_) {
              bar_row_ = first_line_;
              Scroll(ScrollDirection::Down);
            }
          }
        }
        continue;  // other extended keys mean nothing here
      }

      if (key.code == code::Enter) {
        std::string text = Item(current_).substr(0, ResultCapacity);
        return PickResult{std::move(text), count_ > 0 ? current_ : 0};
      }
      if (key.code == code::Esc) return PickResult{};
      if (key.code == code::Backspace) {
        if (!typed_.empty()) typed_.pop_back();
        BlankTyped();
        JumpToTyped();
      } else if (key.code >= ' ') {
        if (static_cast<int>(typed_.size()) < spec_.typed_capacity)
          typed_ += static_cast<char>(UpperCaseCp437(key.code));
        JumpToTyped();
      }
      // Other control keys (Tab, Ctrl+Enter) would only put an invisible character into the
      // typed text, so they are ignored.
    }
  }

  ScreenContext& c_;
  const PickListSpec& spec_;
  std::vector<std::string> items_;
  int count_ = 0, real_count_ = 0;
  int box_left_ = 0, box_right_ = 0, first_line_ = 0, last_line_ = 0;
  int area_left_ = 0, area_right_ = 0, bar_col_ = 0;
  int current_ = 1, bar_row_ = 0;
  std::string typed_;
};

}  // namespace

uint8_t UpperCaseCp437(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
  switch (ch) {
    case 0x81:
      return 0x9A;  // u umlaut
    case 0x82:
      return 0x90;  // e acute
    case 0x84:
      return 0x8E;  // a umlaut
    case 0x86:
      return 0x8F;  // a ring
    case 0x87:
      return 0x80;  // c cedilla
    case 0x91:
      return 0x92;  // ae
    case 0x94:
      return 0x99;  // o umlaut
    case 0xA4:
      return 0xA5;  // n tilde
    default:
      return ch;
  }
}

PickResult PickList(ScreenContext& c, const PickListSpec& spec,
                    const std::vector<std::string>& items) {
  return PickListRun(c, spec, items).Run();
}

}  // namespace kx
