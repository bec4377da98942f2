/*
 * Lets the user pick by moving a highlight with the keys, redrawing only the line that loses it
 * and the line that gains it. RunChoice drives the two-button choosers and RunList the boxed
 * lists; the functions after them fill in the texts and turn the line chosen into a class, a
 * number or a cancel. The texts live in c.menus.MenuItems, which the two-button choosers and
 * ClassChooser clear first, so items a caller still needs do not survive them. ClassChooser resets
 * CancelFlag at its start, whereas NumberChooser only sets it.
 */
#include "screen/choosers.hpp"

#include <algorithm>
#include <vector>

#include "screen/menus.hpp"

namespace kx {

namespace {

constexpr int ListColumn = 52;
// The lists sit in a frame whose right border is at column 76 (wide box); text stops before it.
constexpr size_t WideListWidth = 24;

void ClearMenuItems(ScreenContext& c) {
  for (auto& item : c.menus.MenuItems) item.Clear();
}

// Compares the code alone and not Key::extended, so a plain letter with the same value as a scan
// code counts as an arrow.
bool IsArrow(uint8_t code) {
  return code == scan::Up || code == scan::Down || code == scan::Left || code == scan::Right;
}

enum class ChoiceKeys { YesNo, OneTwo };

// Returns 1 or 2.
int RunChoice(ScreenContext& c, std::string_view first, std::string_view second, int gap,
              ChoiceKeys keys) {
  ClearMenuItems(c);
  c.menus.MenuItems[1] = first;
  c.menus.MenuItems[2] = second;
  // The cursor is read in two forms before drawing starts: row and col go to WriteAt, x and y back
  // to GotoXY.
  const int x = c.screen.WhereX(), y = c.screen.WhereY();
  const int row = c.screen.CursorRow(), col = c.screen.CursorCol();
  auto draw = [&](int choice, uint8_t attr) {
    c.screen.WriteAt(c.menus.MenuItems[choice], row, choice == 1 ? col : col + gap, attr);
  };
  int current = 1;
  draw(1, HighlightAttr);
  draw(2, NormalAttr);
  c.screen.GotoXY(x, y);
  for (;;) {
    const uint8_t code = GetKey(c).code;
    if (IsArrow(code)) {
      draw(current, NormalAttr);
      // With two buttons any arrow means the other one: 3 - 1 = 2 and 3 - 2 = 1.
      current = 3 - current;
      draw(current, HighlightAttr);
      c.screen.GotoXY(current == 1 ? x : x + gap, y);
    } else if (code == code::Enter) {
      return current;
    } else if (keys == ChoiceKeys::YesNo && (code == 'Y' || code == 'y')) {
      return 1;
    } else if (keys == ChoiceKeys::YesNo && (code == 'N' || code == 'n')) {
      return 2;
    } else if (keys == ChoiceKeys::OneTwo && (code == '1' || code == '2')) {
      return code - '0';
    }
  }
}

// The bar of the boxed lists: line texts drawn at rows[i], keys as the bar menus take them.
// Returns the line chosen with Enter, or 0 when "#" left the list. `line` is where the bar is.
int RunList(ScreenContext& c, const std::vector<std::string_view>& texts,
            const std::vector<int>& rows, int quit_line, int& line) {
  const int n = static_cast<int>(texts.size());
  auto draw = [&](int i, uint8_t attr) {
    c.screen.WriteAt(texts[static_cast<size_t>(i - 1)], rows[static_cast<size_t>(i - 1)],
                     ListColumn, attr);
  };
  // The old line is drawn before the new one, so a move to the line the bar is already on still
  // ends highlighted.
  auto move_to = [&](int i) {
    draw(line, NormalAttr);
    line = i;
    draw(line, HighlightAttr);
    c.screen.GotoXY(ListColumn, rows[static_cast<size_t>(line - 1)]);
  };
  for (int i = 1; i <= n; ++i) draw(i, NormalAttr);
  // A bar position kept from a longer list may lie past the end now; move_to indexes texts with
  // it, so it must be corrected first.
  if (line < 1 || line > n) line = 1;
  move_to(line);
  for (;;) {
    const uint8_t code = GetKey(c).code;
    if (code == code::Enter) return line;
    if (code == scan::Up) {
      move_to(line == 1 ? n : line - 1);
    } else if (code == scan::Down) {
      move_to(line == n ? 1 : line + 1);
    } else if (code == 'X' || code == 'x') {
      // Only moves the bar; Enter is still needed to leave.
      move_to(quit_line);
    } else if (code == '#') {
      c.screen.WriteAt(VersionLine, 23, 1, NormalAttr);
      GetKey(c);
      return 0;
    } else {
      Beep(c);
    }
  }
}

// k must be 1..12; class 10 gives " A. ".
std::string ClassLineLabel(int k) {
  static constexpr char labels[] = "123456789ABC";
  return std::string{' ', labels[k - 1], '.', ' '};
}

}  // namespace

bool ChoiceChooser(ScreenContext& c, std::string_view first, std::string_view second, int gap) {
  return RunChoice(c, first, second, gap, ChoiceKeys::YesNo) == 1;
}

bool YesNoChooser(ScreenContext& c) {
  return ChoiceChooser(c, " YES ", " NO ", 6);
}

bool FinishInputChooser(ScreenContext& c) {
  return ChoiceChooser(c, " TYPE SAIL NUMBERS ", " FULL SCREEN OPTION ", 22);
}

std::string FirstPlaceChooser(ScreenContext& c) {
  return RunChoice(c, " 3/4 Point ", " 1 Point ", 14, ChoiceKeys::OneTwo) == 1 ? "1" : "2";
}

int ClassChooser(ScreenContext& c, const std::array<std::string, 12>& designations) {
  ClearMenuItems(c);
  c.menus.CancelFlag = false;
  // Line 1 is CANCEL; the classes in use follow in class order, each line knowing its class.
  std::vector<int> class_of_line{0};
  c.menus.MenuItems[1] = "  CANCEL ";
  for (int k = 1; k <= 12; ++k) {
    const std::string& name = designations[static_cast<size_t>(k - 1)];
    if (name.starts_with('_')) continue;
    class_of_line.push_back(k);
    c.menus.MenuItems[static_cast<int>(class_of_line.size())] = ClassLineLabel(k) + name;
  }
  std::vector<std::string_view> texts;
  std::vector<int> rows;
  for (int i = 1; i <= static_cast<int>(class_of_line.size()); ++i) {
    // A view into MenuItems, not a copy, so the items must stay unchanged until RunList returns.
    texts.push_back(c.menus.MenuItems[i].View().substr(0, WideListWidth));
    rows.push_back(4 + i);
  }
  const int line = RunList(c, texts, rows, 1, c.menus.ClassChooserLine);
  if (line == 0) return -1;
  if (line == 1) {
    c.menus.CancelFlag = true;
    return 0;
  }
  return class_of_line[static_cast<size_t>(line - 1)];
}

int NumberChooser(ScreenContext& c, int n, bool* left_by_hash) {
  if (left_by_hash) *left_by_hash = false;
  n = std::clamp(n, 0, 12);
  c.menus.MenuItems[n + 1] = "Quit";
  std::vector<std::string_view> texts;
  std::vector<int> rows;
  for (int i = 1; i <= n; ++i) {
    texts.push_back(c.menus.MenuItems[i].View());
    rows.push_back(4 + i);
  }
  texts.push_back(c.menus.MenuItems[n + 1].View());
  // For n = 12 this is row 18, the last row inside the frame.
  rows.push_back(4 + n + 2);
  int line = 1;
  const int chosen = RunList(c, texts, rows, n + 1, line);
  if (chosen == 0) {
    if (left_by_hash) *left_by_hash = true;
    return n;
  }
  if (chosen == n + 1) {
    c.menus.CancelFlag = true;
    return 0;
  }
  return chosen;
}

}  // namespace kx
