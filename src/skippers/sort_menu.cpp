#include "skippers/sort_menu.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "base/record_file.hpp"
#include "base/shell_sort.hpp"
#include "entry/sort_entries.hpp"
#include "screen/menus.hpp"
#include "screen/placed_text.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"
#include "skippers/skipper_file.hpp"

namespace kx {

namespace {

constexpr size_t kKeyLength = 35;

enum SortItem { MailList = 1, EntriesByName, EntriesBySail, EntriesByPhrf };

const BarMenuSpec& SortMenuSpec() {
  static const BarMenuSpec spec = [] {
    BarMenuSpec s;
    s.column = 15;
    s.rows = {12, 13, 14, 15, 17};
    s.texts = {
        "1. Sort Mail List by Name. ",
        "2. Sort Entries by Name.",
        "3. Sort Entries by Sail Number.",
        "4. Sort Entries by PHRF number.",
        "5. QUIT. ",
    };
    s.hash_text = "               Version 6.5 -- 8/94     Press Enter to continue: ";
    s.draw_fixed = [](ScreenContext& c) {
      c.screen.ClrScr();
      WriteTexts(c.screen,
                 {
                     {3, 1, "           HOW DO YOU WANT THE INFORMATION TO BE SORTED?"},
                     {5, 3, "   The information that you want can be sorted in a number of ways."},
                     {6, 3, "   You can sort by the last name of the skipper or registrant, or"},
                     {7, 3, "   you can sort by sail number, or you can sort by PHRF handicap. "},
                     {21, 3, "      Move the SELECTION BAR with the up and down arrows, then"},
                     {22, 3, "                      Press Enter to process: "},
                 });
    };
    return s;
  }();
  return spec;
}

std::string UpperAscii(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// The names run together, so "Adler Kim" and "adler kim" sort alike; a deleted record (no last
// name) has the empty key and goes to the front.
std::string MailListKey(const uint8_t* record) {
  Skipper s;
  SkipperRecord::Decode(record, s);
  if (s.LastName.Empty()) return {};
  return UpperAscii((s.LastName.str() + s.FirstName.str()).substr(0, kKeyLength));
}

}  // namespace

void SortMenu(Program& p) {
  switch (BarMenu(p, SortMenuSpec())) {
    case MailList:
      SortMailList(p);
      break;
    case EntriesByName:
      SortEntriesByName(p);
      break;
    case EntriesBySail:
      SortEntriesBySailNumber(p);
      break;
    case EntriesByPhrf:
      SortEntriesByPhrf(p);
      break;
    default:  // QUIT has set CancelFlag; "#" leaves without it
      break;
  }
}

void SortMailList(Program& p) {
  SortingNotice(p);
  const auto file = SkipperFilePath(p);
  if (!FileReadable(file)) return;  // no skipper file yet: nothing to put in order
  const Bytes data = ReadWholeFile(file, "SortMailList");
  const size_t n = data.size() / SkipperRecord::Size;
  // The key table holds SkipperSortMax keys. Sorting only part of a larger file would leave it
  // half in order, so the whole file is left as it is.
  if (n > static_cast<size_t>(SkipperSortMax)) {
    ShowFileNotice(p, {{"The skipper file " + file.filename().string() + " holds " +
                            std::to_string(n) + " records.",
                        "At most " + std::to_string(SkipperSortMax) +
                            " can be sorted, so the file is left as it is."}});
    return;
  }

  std::vector<std::string> keys(n + 1);  // 1-based, as the sort numbers its items
  for (size_t i = 1; i <= n; ++i)
    keys[i] = MailListKey(data.data() + (i - 1) * SkipperRecord::Size);
  std::vector<size_t> order;  // order[i]: the file record now at place i
  const bool moved = ShellSortKeys(keys, order);
  if (!moved) return;  // in order already: the file is not written

  // Every record is kept (an emptied one too, for the compaction to remove), and a partial
  // record at the end stays at the end, so a damaged file loses nothing to a sort.
  Bytes sorted;
  sorted.reserve(data.size());
  for (size_t i = 1; i <= n; ++i) {
    const auto* from = data.data() + (order[i] - 1) * SkipperRecord::Size;
    sorted.insert(sorted.end(), from, from + SkipperRecord::Size);
  }
  sorted.insert(sorted.end(), data.begin() + static_cast<long>(n * SkipperRecord::Size),
                data.end());
  try {
    ReplaceFileSafely(file, sorted, "SortMailList");
  } catch (const ReadOnlyFile& e) {
    ShowFileNotice(p, {{e.Message()}});
  }
}

}  // namespace kx
