/*
 * Builds two lists from the data directory and hands them to PickList: the files with one
 * extension, and the entries of the current regatta. Both read their items from disk, cut them to
 * what the list's table holds after a message, put the fixed choices in front, describe the box
 * and then interpret the position that comes back. Positions count from 1 and include the fixed
 * choices, so that last step depends on how many of those come first.
 */
#include "shell/pick_lists.hpp"

#include <string>
#include <vector>

#include "base/record_file.hpp"
#include "base/shell_sort.hpp"
#include "screen/message_box.hpp"
#include "shell/regatta_files.hpp"

namespace kx {
namespace {

constexpr int FileListCapacity = 100;
constexpr int FileListFillers = 15;
constexpr int FileListSpecials = 2;  // " CANCEL", " NEW"
constexpr int FileListNames = FileListCapacity - FileListFillers - FileListSpecials;  // 83

constexpr int EntryListCapacity = 138;
constexpr int EntryListFillers = 14;
constexpr int EntryListRecords = EntryListCapacity - EntryListFillers - 2;  // RETURN, end: 122
constexpr int EntryTextCapacity = 10;
const char* const EntryListEnd = " *  *  *  ";

// The star goes before the dot, so "*.rac" loses both and "rac" passes unchanged. The result
// points into the caller's text.
std::string_view BareExtension(std::string_view ext) {
  if (!ext.empty() && ext.front() == '*') ext.remove_prefix(1);
  if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
  return ext;
}

std::vector<std::string> SortedBaseNames(const Program& p, std::string_view ext) {
  std::vector<std::string> names;
  // Cuts the extension and its dot: "Spring.rac" has 10 characters, and 10 - 3 - 1 = 6 leaves
  // "Spring".
  for (const std::string& file : FindFilesWithExtension(p.dir, ext))
    names.push_back(file.substr(0, file.size() - ext.size() - 1));
  // ShellSort passes positions counted from 1, hence the - 1. Plain character order puts "Zeta"
  // before "alpha".
  ShellSort(
      static_cast<int>(names.size()),
      [&](int i, int j) {
        return names[static_cast<size_t>(i - 1)] > names[static_cast<size_t>(j - 1)];
      },
      [&](int i, int j) {
        std::swap(names[static_cast<size_t>(i - 1)], names[static_cast<size_t>(j - 1)]);
      });
  return names;
}

}  // namespace

PickResult FilePickList(Program& p, std::string_view extension, int left, int top, int bottom,
                        bool clear) {
  const std::string_view ext = BareExtension(extension);
  std::vector<std::string> names = SortedBaseNames(p, ext);
  if (names.size() > static_cast<size_t>(FileListNames)) {
    ShowMessage(p, {"There are " + std::to_string(names.size()) + " files ending in \"." +
                        std::string(ext) + "\" here,",
                    "more than the list can hold. It shows the first " +
                        std::to_string(FileListNames) + " of them",
                    "in name order; the others are left as they are."});
    // Cut after sorting, so the names kept are the first in order.
    names.resize(FileListNames);
  }

  std::vector<std::string> items = {" CANCEL", " NEW"};
  items.insert(items.end(), names.begin(), names.end());

  PickListSpec spec;
  spec.left = left;
  spec.top = top;
  spec.bottom = bottom;
  spec.clear_area = clear;
  spec.box_width = 16;
  spec.bar_width = 13;
  spec.typed_box_col = left;
  spec.typed_box_width = 16;
  spec.typed_text_col = left + 2;
  spec.typed_capacity = 10;
  spec.item_capacity = FileListCapacity;
  spec.filler = std::string(8, ' ');
  spec.filler_count = FileListFillers;
  spec.marker = PickListSpec::Marker::More;
  PickResult r = PickList(p, spec, items);
  // The list cuts a long text; the caller gets the whole name of the file chosen, so a long
  // name opens its own file and not one named by its first characters.
  const int first_name = FileListSpecials + 1;
  // Position 3 is names[0]. With two files, 3 and 4 are names; any other position keeps the text
  // PickList gave.
  if (r.position >= first_name && r.position < first_name + static_cast<int>(names.size()))
    r.text = names[static_cast<size_t>(r.position - first_name)];
  return r;
}

// Reads the file and not the entries in memory, so positions count file records whatever class is
// loaded.
int EntryPickList(Program& p, bool by_name) {
  const auto file = EntriesFilePath(p);
  CreateIfMissing(file, "EntryPickList");
  const Bytes data = ReadWholeFile(file, "EntryPickList");
  // The division drops the bytes of an incomplete last record.
  size_t records = data.size() / EntryRecord::Size;
  if (records > static_cast<size_t>(EntryListRecords)) {
    ShowMessage(p, {"The entries file " + file.filename().string() + " holds " +
                        std::to_string(records) + " records,",
                    "more than the list can hold. It shows the first " +
                        std::to_string(EntryListRecords) + "."});
    records = EntryListRecords;
  }

  std::vector<std::string> items = {" RETURN"};
  Entry entry;
  for (size_t k = 0; k < records; ++k) {
    EntryRecord::Decode(data.data() + k * EntryRecord::Size, entry);
    const std::string_view text = by_name ? entry.RacerName.View() : entry.SailNumber.View();
    // Copied into a string, because text points into entry and the next Decode overwrites that.
    items.emplace_back(text.substr(0, EntryTextCapacity));
  }
  items.emplace_back(EntryListEnd);

  PickListSpec spec;
  spec.left = 63;
  spec.top = 6;
  spec.bottom = 22;
  // The finish screen keeps its own texts below the box.
  spec.clear_area = false;
  spec.box_width = 14;
  spec.box_left_offset = -1;
  spec.bar_width = 10;
  spec.typed_box_col = 62;
  spec.typed_box_width = 14;
  spec.typed_text_col = 64;
  spec.typed_capacity = 10;
  spec.item_capacity = EntryListCapacity;
  spec.filler = std::string(EntryTextCapacity, ' ');
  spec.filler_count = EntryListFillers;
  spec.marker = PickListSpec::Marker::None;
  spec.first_page_one_less = true;
  spec.blank_typed_on_up = false;

  // With 3 records, positions 1 to 4 are returned as they are, and 5, the end marker, becomes 0.
  const PickResult r = PickList(p, spec, items);
  // RETURN and the records are choices; the end marker and the fillers below it are not.
  return r.position >= 1 && r.position <= static_cast<int>(records) + 1 ? r.position : 0;
}

}  // namespace kx
