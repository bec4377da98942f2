#include "entry/sort_entries.hpp"

#include <string>
#include <vector>

#include "base/record_file.hpp"
#include "base/shell_sort.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {
namespace {

std::string KeyOf(const Entry& e, EntrySortKey key) {
  switch (key) {
    case EntrySortKey::RacerName:
      return e.RacerName.str();
    case EntrySortKey::SailNumber:
      return e.SailNumber.str();
    case EntrySortKey::PhrfNumber:
      return e.PhrfNumber.str();
  }
  return {};
}

}  // namespace

void SortingNotice(ScreenContext& c) {
  c.screen.ClrScr();
  c.screen.GotoXY(20, 10);
  c.screen.Write("Sorting - One Moment Please....");
  c.screen.GotoXY(34, 15);
  Present(c);
}

void SortEntries(Program& p, EntrySortKey key) {
  SortingNotice(p);
  const auto file = EntriesFilePath(p);
  if (!FileReadable(file)) return;
  const Bytes data = ReadWholeFile(file, "SortEntries");
  const size_t n = data.size() / EntryRecord::Size;
  if (n < 2 || data.size() % EntryRecord::Size != 0) return;

  std::vector<std::string> keys(n + 1);  // 1-based, as the sort numbers its items
  Entry record;
  for (size_t i = 1; i <= n; ++i) {
    EntryRecord::Decode(data.data() + (i - 1) * EntryRecord::Size, record);
    keys[i] = KeyOf(record, key);
  }
  std::vector<size_t> order;  // order[i]: the file record now at place i
  const bool moved = ShellSortKeys(keys, order);
  // The sort exchanges only records out of order, so no exchange means the file is in order
  // already: it is left as it is, and a screen opened on a sorted regatta writes nothing.
  if (!moved) return;

  Bytes sorted;
  sorted.reserve(data.size());
  for (size_t i = 1; i <= n; ++i) {
    const auto* from = data.data() + (order[i] - 1) * EntryRecord::Size;
    sorted.insert(sorted.end(), from, from + EntryRecord::Size);
  }
  try {
    ReplaceFileSafely(file, sorted, "SortEntries");
  } catch (const ReadOnlyFile& e) {
    ShowFileNotice(p, {{e.Message()}});
  }
}

}  // namespace kx
