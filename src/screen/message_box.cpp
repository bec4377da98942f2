#include "screen/message_box.hpp"

#include <algorithm>

namespace kx {

namespace {

constexpr size_t kMaxWidth = 74;  // a space and a border either side: 78 columns
constexpr size_t kMaxLines = 21;  // with the borders, a blank row and the prompt: 25 rows
const std::string kMore = "...";

// Breaks a line too wide for the box at its last space that fits; a word wider than the box is
// broken where the box ends.
void WrapInto(const std::string& line, std::vector<std::string>& out) {
  std::string rest = line;
  while (rest.size() > kMaxWidth) {
    const size_t space = rest.rfind(' ', kMaxWidth);
    const bool at_space = space != std::string::npos && space > 0;
    std::string piece = rest.substr(0, at_space ? space : kMaxWidth);
    rest.erase(0, at_space ? space + 1 : kMaxWidth);
    piece.erase(piece.find_last_not_of(' ') + 1);
    rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    if (!piece.empty()) out.push_back(std::move(piece));
  }
  if (!rest.empty()) out.push_back(std::move(rest));
}

// The message as the box shows it: lines that fit as they are, longer ones wrapped, and as many
// as the screen holds, the last of them ending in "..." when some had to be left out.
std::vector<std::string> FitToBox(const std::vector<std::string>& lines) {
  std::vector<std::string> fitted;
  for (const auto& line : lines) {
    if (line.size() <= kMaxWidth)
      fitted.push_back(line);
    else
      WrapInto(line, fitted);
  }
  if (fitted.size() > kMaxLines) {
    fitted.resize(kMaxLines);
    std::string& last = fitted.back();
    last.resize(std::min(last.size(), kMaxWidth - kMore.size()));
    last += kMore;
  }
  return fitted;
}

}  // namespace

void ShowMessage(ScreenContext& c, const std::vector<std::string>& message) {
  ScreenBuffer saved;
  c.screen.SaveScreen(1, 1, 80, 25, saved);
  const std::vector<std::string> lines = FitToBox(message);
  const std::string prompt = "Press any key to continue: ";
  size_t width = prompt.size();
  for (const auto& line : lines) width = std::max(width, line.size());
  const int inner = static_cast<int>(width) + 2;
  const int height = static_cast<int>(lines.size()) + 2;
  const int left = (80 - (inner + 2)) / 2 + 1;
  const int top = (25 - (height + 2)) / 2 + 1;
  auto row_text = [&](char l, char fill, char r, const std::string& text) {
    std::string s(1, l);
    std::string body = " " + text;
    body.resize(static_cast<size_t>(inner), fill);
    return s + body + std::string(1, r);
  };
  const char h = static_cast<char>(0xC4), v = static_cast<char>(0xB3);
  std::string border(static_cast<size_t>(inner), h);
  c.screen.WriteAt(std::string(1, static_cast<char>(0xDA)) + border + static_cast<char>(0xBF), top,
                   left, BrightAttr);
  int row = top + 1;
  for (const auto& line : lines)
    c.screen.WriteAt(row_text(v, ' ', v, line), row++, left, BrightAttr);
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
