/*
 * Renders a screen as text and compares that text with a stored golden file. RenderScreen writes
 * the characters, then a legend and a second grid with one legend character for each cell's
 * attribute, and last the cursor. ExpectScreenMatchesGolden compares the whole text at once; only
 * when it differs does ScreenDifference split both texts into labelled lines to show where. Lines
 * are paired by label and not by position, since one more attribute in the legend moves all the
 * rows below it.
 */
#include "support/golden_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "base/cp437.hpp"

namespace kx::test {

namespace {

constexpr std::string_view kHeader = "screen 80x25";
// RenderScreen writes this line and LabelledLines looks for it to tell the attribute grid from the
// text grid.
constexpr std::string_view kAttributesHeader = "attributes";

// Indexed by the attribute's low four bits for the foreground and by the next three for the
// background, so a background is one of the first eight.
const char* const kColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// The program's own attributes keep one character in every file, whatever else a screen uses,
// so that most rows read the same from one screen to the next.
struct NamedAttr {
  uint8_t attr;
  char legend;
  const char* name;
};
constexpr NamedAttr kNamedAttrs[] = {
    {NormalAttr, '.', "NormalAttr"},
    {HighlightAttr, '#', "HighlightAttr"},
    {BrightAttr, 'B', "BrightAttr"},
};
// The others, in ascending attribute order.
constexpr std::string_view kLegendPool =
    "abcdefghijklmnopqrstuvwxyzACDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The two blanks and the bar are as wide as a row label, so the marks stand over their columns:
// ':' at 5, '1' at 10, '8' at 80.
std::string Ruler() {
  std::string ruler = "  |";
  for (int col = 1; col <= Screen::Cols; ++col)
    ruler += col % 10 == 0 ? static_cast<char>('0' + col / 10 % 10) : col % 5 == 0 ? ':' : '.';
  return ruler + "|";
}

// Always two digits, because LabelledLines recognises a row by the bar at index 2.
std::string RowLabel(int row) {
  char label[4];
  std::snprintf(label, sizeof label, "%02d", row);
  return label;
}

std::string Hex(uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// For example, 0x9E starts as "yellow on blue, blinking": 14 in the low bits, 1 in the next three,
// and the top bit set.
std::string DescribeAttr(uint8_t attr) {
  std::string text = std::string(kColourNames[attr & 15]) + " on " + kColourNames[(attr >> 4) & 7];
  if (attr & 128) text += ", blinking";
  for (const NamedAttr& n : kNamedAttrs)
    if (n.attr == attr) text += std::string(" (") + n.name + ")";
  return text;
}

std::map<uint8_t, char> LegendOf(const Screen& screen) {
  // The map keeps the attributes in ascending order, so the legend depends on which attributes the
  // screen uses and not on where they stand. The pool leaves out 'B', which belongs to BrightAttr.
  // Its 61 characters go to the other attributes in turn, and any beyond that keep '?'.
  std::map<uint8_t, char> legend;
  for (int row = 1; row <= Screen::Rows; ++row)
    for (int col = 1; col <= Screen::Cols; ++col) legend.emplace(screen.At(row, col).attr, '?');
  size_t next = 0;
  for (auto& [attr, ch] : legend) {
    bool named = false;
    for (const NamedAttr& n : kNamedAttrs)
      if (n.attr == attr) ch = n.legend, named = true;
    if (!named && next < kLegendPool.size()) ch = kLegendPool[next++];
  }
  return legend;
}

// A final newline does not add an empty line, but empty lines in between are kept: "a\n\nb\n"
// gives "a", "" and "b".
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Each line of a rendered screen named by what it shows, so that two screens whose legends
// differ in length are still compared row by row.
std::vector<std::pair<std::string, std::string>> LabelledLines(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  bool attributes = false;
  int other = 0;
  for (std::string& line : Lines(text)) {
    std::string label;
    if (line == kAttributesHeader) {
      attributes = true;
      label = "attributes header";
    } else if (line.starts_with("attr ") && line.size() > 5) {
      label = "legend '" + line.substr(5, 1) + "'";
    } else if (line.starts_with("cursor")) {
      label = "cursor";
    } else if (line.starts_with("  |")) {
      // Tested before the rows, because a ruler also has its bar at index 2.
      label = attributes ? "attribute ruler" : "text ruler";
    } else if (line.size() > 3 && line[2] == '|') {
      // Both grids use the same row numbers, so the flag is needed to keep their labels apart.
      label = (attributes ? "attributes of row " : "text of row ") + line.substr(0, 2);
    } else {
      label = "line " + std::to_string(++other);
    }
    out.emplace_back(std::move(label), std::move(line));
  }
  return out;
}

std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) {
    char32_t ch = 0;
    // A byte that does not decode counts as one character, so the loop still moves on and a
    // damaged file can be compared.
    if (!DecodeUtf8At(text, pos, ch)) ch = static_cast<unsigned char>(text[pos++]);
    out += ch;
  }
  return out;
}

// Works in code points, because a character beyond ASCII takes several bytes and would push the
// carets out of line. Where one line is longer, the surplus is marked too: "abc" against "abd e"
// gives two blanks and three carets. For equal lines the search finds nothing, npos + 1 is 0, and
// the result is empty.
std::string Carets(std::string_view expected, std::string_view actual) {
  const std::u32string a = CodePoints(expected), b = CodePoints(actual);
  std::string carets;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    carets += i < a.size() && i < b.size() && a[i] == b[i] ? ' ' : '^';
  carets.erase(carets.find_last_not_of(' ') + 1);
  return carets;
}

// Binary mode keeps the line ends as they are, which the byte comparison needs. A file that cannot
// be opened reads as empty.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

}  // namespace

std::string RenderScreen(const Screen& screen) {
  std::string out(kHeader);
  out += "\n" + Ruler() + "\n";
  for (int row = 1; row <= Screen::Rows; ++row) {
    out += RowLabel(row) + "|";
    for (int col = 1; col <= Screen::Cols; ++col)
      AppendUtf8(out, Cp437ToUnicode(screen.At(row, col).ch));
    out += "|\n";
  }
  const std::map<uint8_t, char> legend = LegendOf(screen);
  out += std::string(kAttributesHeader) + "\n";
  for (const auto& [attr, ch] : legend)
    out += std::string("attr ") + ch + " = " + Hex(attr) + "  " + DescribeAttr(attr) + "\n";
  out += Ruler() + "\n";
  for (int row = 1; row <= Screen::Rows; ++row) {
    out += RowLabel(row) + "|";
    // at() finds every attribute, since the legend was collected from these same cells.
    for (int col = 1; col <= Screen::Cols; ++col) out += legend.at(screen.At(row, col).attr);
    out += "|\n";
  }
  out += "cursor " + std::to_string(screen.CursorRow()) + "," + std::to_string(screen.CursorCol());
  if (!screen.CursorVisible) out += " hidden";
  return out + "\n";
}

std::string ScreenDifference(std::string_view expected, std::string_view actual) {
  const auto want = LabelledLines(expected), got = LabelledLines(actual);
  std::map<std::string, std::string> got_by_label(got.begin(), got.end());
  std::map<std::string, std::string> want_by_label(want.begin(), want.end());
  std::ostringstream out;
  // A null pointer stands for a line that one side does not have; carets are drawn only when both
  // are there.
  auto report = [&](const std::string& label, const std::string* a, const std::string* b) {
    out << label << ":\n";
    out << "  expected " << (a ? *a : "(no such line)") << "\n";
    out << "  actual   " << (b ? *b : "(no such line)") << "\n";
    if (a && b) out << "           " << Carets(*a, *b) << "\n";
  };
  // Differences come out in the order of the expected screen, followed by the lines that only the
  // actual screen has.
  for (const auto& [label, line] : want) {
    const auto it = got_by_label.find(label);
    if (it == got_by_label.end())
      report(label, &line, nullptr);
    else if (it->second != line)
      report(label, &line, &it->second);
  }
  for (const auto& [label, line] : got)
    if (!want_by_label.contains(label)) report(label, nullptr, &line);
  // Lines that are the same one by one but not in the same order still make a different file.
  if (out.str().empty() && expected != actual) out << "the same lines, in another order\n";
  return out.str();
}

void ExpectScreenMatchesGolden(const Screen& screen, std::string_view name) {
  const std::string file_name = std::string(name) + ".screen";
  const std::filesystem::path golden =
      std::filesystem::path(KELMORIX_GOLDEN_DIR) / "screens" / file_name;
  const std::filesystem::path actual_file =
      std::filesystem::current_path() / (file_name + ".actual");
  const std::string actual = RenderScreen(screen);

  const char* update = std::getenv("KELMORIX_UPDATE_GOLDEN");
  if (update && std::string_view(update) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    WriteText(golden, actual);
    // An .actual file from an earlier failure no longer says anything about the new golden file.
    std::filesystem::remove(actual_file);
    return;
  }
  // A missing golden file is a failure and is not created silently, so a new screen has to be
  // looked at first.
  if (!std::filesystem::exists(golden)) {
    WriteText(actual_file, actual);
    ADD_FAILURE() << "There is no golden screen " << golden.string() << ". The screen is in "
                  << actual_file.string()
                  << "; KELMORIX_UPDATE_GOLDEN=1 writes the golden file (check it before keeping "
                     "it).";
    return;
  }
  const std::string expected = ReadText(golden);
  if (expected == actual) {
    std::filesystem::remove(actual_file);
    return;
  }
  WriteText(actual_file, actual);
  ADD_FAILURE() << "The screen " << name << " differs from " << golden.string() << "\n"
                << ScreenDifference(expected, actual) << "The whole screen is in "
                << actual_file.string()
                << "; KELMORIX_UPDATE_GOLDEN=1 rewrites the golden file (check it first).";
}

}  // namespace kx::test
