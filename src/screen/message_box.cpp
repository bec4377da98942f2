#include "screen/message_box.hpp"

#include <algorithm>

namespace kx {

void ShowMessage(ScreenContext& c, const std::vector<std::string>& lines) {
  ScreenBuffer saved;
  c.screen.SaveScreen(1, 1, 80, 25, saved);
  const std::string prompt = "Press any key to continue: ";
  size_t width = prompt.size();
  for (const auto& line : lines) width = std::max(width, line.size());
  width = std::min<size_t>(width, 74);
  const int inner = static_cast<int>(width) + 2;
  const int height = static_cast<int>(std::min<size_t>(lines.size(), 17)) + 2;
  const int left = (80 - (inner + 2)) / 2 + 1;
  const int top = (25 - (height + 2)) / 2 + 1;
  auto row_text = [&](char l, char fill, char r, const std::string& text) {
    std::string s(1, l);
    std::string body = " " + text.substr(0, width);
    body.resize(static_cast<size_t>(inner), fill);
    return s + body + std::string(1, r);
  };
  const char h = static_cast<char>(0xC4), v = static_cast<char>(0xB3);
  std::string border(static_cast<size_t>(inner), h);
  c.screen.WriteAt(std::string(1, static_cast<char>(0xDA)) + border + static_cast<char>(0xBF), top,
                   left, BrightAttr);
  int row = top + 1;
  for (size_t i = 0; i < lines.size() && i < 17; ++i)
    c.screen.WriteAt(row_text(v, ' ', v, lines[i]), row++, left, BrightAttr);
  c.screen.WriteAt(row_text(v, ' ', v, ""), row++, left, BrightAttr);
  c.screen.WriteAt(row_text(v, ' ', v, prompt), row, left, BrightAttr);
  const int prompt_row = row++;
  c.screen.WriteAt(std::string(1, static_cast<char>(0xC0)) + border + static_cast<char>(0xD9), row,
                   left, BrightAttr);
  const int old_x = c.screen.WhereX(), old_y = c.screen.WhereY();
  c.screen.GotoXY(left + 2 + static_cast<int>(prompt.size()), prompt_row);
  GetKey(c);
  c.screen.RestoreScreen(1, 1, 80, 25, saved);
  c.screen.GotoXY(old_x, old_y);
}

}  // namespace kx
