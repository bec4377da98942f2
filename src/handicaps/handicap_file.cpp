/*
 * Keeps the handicap file, a plain run of fixed-size records, in step with the handicap list in
 * memory. Loading fills the list and notes in HandicapListIsWholeFile whether everything in the
 * file fitted; saving refuses to write unless that still holds. Sorting works on the file alone,
 * so the list has to be loaded again before the next save, or the old order is written back.
 * Problems with the file's shape or a read-only file come back as a FileNotice, and an empty
 * notice means success.
 */
#include "handicaps/handicap_file.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "base/record_file.hpp"
#include "base/shell_sort.hpp"
#include "shell/data_files.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

// HandicapRecord offsets: the yacht type, then seven numbers of 7 bytes each.
constexpr size_t kYachtType = 0, kPhrf = 16, kTcf = 23, kPortsmouth = 30;
// The five Portsmouth numbers start at 30 and take 7 bytes each, so a record ends at 65; a changed
// offset that breaks this stops the build.
static_assert(kPortsmouth + 5 * 7 == HandicapRecord::Size);

template <int N>
void Get(StrN<N>& field, const uint8_t* in, size_t offset) {
  field = StrN<N>::Decode(in + offset);
}
template <int N>
void Put(const StrN<N>& field, uint8_t* out, size_t offset) {
  // Through the text, not the stored bytes, so nothing after the length reaches the file.
  StrN<N>(field.View()).EncodeTo(out + offset);
}

std::string Count(size_t n) {
  return std::to_string(n);
}

// Whole records, and what is left over.
struct FileShape {
  size_t records = 0;
  size_t rest = 0;  // bytes of a partial record at the end
};
// With records of 65 bytes, 140 bytes are 2 whole records and a rest of 10.
FileShape ShapeOf(const Bytes& data) {
  return {data.size() / HandicapRecord::Size, data.size() % HandicapRecord::Size};
}

std::string FileName(const std::filesystem::path& file) {
  return file.filename().string();
}

}  // namespace

void HandicapRecord::Encode(const HandicapItem& item, uint8_t* out) {
  // Clearing the whole record first gives the bytes behind short texts a fixed value, whatever the
  // buffer held before.
  std::fill(out, out + Size, 0);
  Put(item.YachtType, out, kYachtType);
  Put(item.PhrfNumber, out, kPhrf);
  Put(item.TcfNumber, out, kTcf);
  // The numbers count from 1, so number 1 goes to offset 30 and number 5 to 58.
  for (int k = 1; k <= 5; ++k) Put(item.PortsmouthNumbers[k], out, kPortsmouth + 7 * (k - 1));
}

void HandicapRecord::Decode(const uint8_t* in, HandicapItem& item) {
  Get(item.YachtType, in, kYachtType);
  Get(item.PhrfNumber, in, kPhrf);
  Get(item.TcfNumber, in, kTcf);
  for (int k = 1; k <= 5; ++k) Get(item.PortsmouthNumbers[k], in, kPortsmouth + 7 * (k - 1));
}

std::filesystem::path HandicapFilePath(const Program& p) {
  return ResolveName(p.dir, HandicapFileName);
}

FileNotice LoadHandicapList(Program& p) {
  auto& m = p.model;
  ClearHandicapList(m);
  // Assumed whole until one of the two checks below finds otherwise.
  m.HandicapListIsWholeFile = true;
  const auto file = HandicapFilePath(p);
  CreateIfMissing(file, "LoadHandicapList");
  const Bytes data = ReadWholeFile(file, "LoadHandicapList");
  const FileShape shape = ShapeOf(data);
  // Reading stops at the list's capacity; file record 0 becomes list item 1.
  const size_t loaded = std::min<size_t>(shape.records, HandicapListMax);
  for (size_t k = 0; k < loaded; ++k)
    HandicapRecord::Decode(data.data() + k * HandicapRecord::Size,
                           m.HandicapList[static_cast<int>(k) + 1]);
  m.HandicapCount = static_cast<int>(loaded);

  // The lines fit the message box (74 columns).
  if (shape.records > loaded) {
    // Clearing the flag is what makes SaveHandicapList refuse; a save of the shortened list would
    // cut the rest off the file. This case is tested first, so a file that is both too long and
    // partial gets only this notice.
    m.HandicapListIsWholeFile = false;
    return {{"The handicap file " + FileName(file) + " holds " + Count(shape.records) +
                 " yacht types, but this",
             "program holds at most " + Count(HandicapListMax) + ". The first " +
                 Count(HandicapListMax) + " are shown, but changes to",
             "them are not saved, so that nothing in the file is lost."}};
  }
  if (shape.rest != 0) {
    m.HandicapListIsWholeFile = false;
    return {{"The handicap file " + FileName(file) + " ends in a partial record of " +
                 Count(shape.rest) + " bytes.",
             "The " + Count(shape.records) + " whole records are loaded, but changes to them",
             "are not saved, so that nothing in the file is lost.",
             "Keep a copy of the file and repair it."}};
  }
  return {};
}

// Writes the list over the file, leaving out items without a yacht type. The list itself is not
// closed up: the emptied items stay in memory and in HandicapCount.
FileNotice SaveHandicapList(Program& p) {
  const auto& m = p.model;
  const auto file = HandicapFilePath(p);
  if (!m.HandicapListIsWholeFile) {
    return {{"The handicap list in memory is not the whole handicap file",
             FileName(file) + ", so it is not written back: the file is left as it is."}};
  }
  Bytes data;
  data.reserve(static_cast<size_t>(m.HandicapCount) * HandicapRecord::Size);
  for (int k = 1; k <= m.HandicapCount; ++k) {
    const HandicapItem& item = m.HandicapList[k];
    // An emptied yacht type is how a record is deleted.
    if (item.YachtType.Empty()) continue;
    data.resize(data.size() + HandicapRecord::Size);
    // The pointer is taken after the resize, which may move the buffer, and points at the 65 bytes
    // just added.
    HandicapRecord::Encode(item, data.data() + data.size() - HandicapRecord::Size);
  }
  try {
    ReplaceFileSafely(file, data, "SaveHandicapList");
  } catch (const ReadOnlyFile& e) {
    return {{e.Message()}};
  }
  return {};
}

// Reorders the file by yacht type. A file that is too long or ends in a partial record is refused
// before anything is written.
FileNotice SortHandicapFile(Program& p) {
  const auto file = HandicapFilePath(p);
  CreateIfMissing(file, "SortHandicapFile");
  const Bytes data = ReadWholeFile(file, "SortHandicapFile");
  const FileShape shape = ShapeOf(data);
  if (shape.records > static_cast<size_t>(HandicapListMax)) {
    return {{"The handicap file " + FileName(file) + " holds " + Count(shape.records) +
                 " yacht types, but this",
             "program sorts at most " + Count(HandicapListMax) + ": the file is left as it is."}};
  }
  if (shape.rest != 0) {
    return {{"The handicap file " + FileName(file) + " ends in a partial record of " +
                 Count(shape.rest) + " bytes,",
             "so it is not sorted: the file is left as it is."}};
  }
  const size_t n = shape.records;
  if (n < 2) return {};

  std::vector<std::string> keys(n + 1);  // 1-based, as the sort numbers its items
  HandicapItem item;
  for (size_t i = 1; i <= n; ++i) {
    HandicapRecord::Decode(data.data() + (i - 1) * HandicapRecord::Size, item);
    keys[i] = item.YachtType.str();
  }
  std::vector<size_t> order;  // order[i]: the file record now at place i
  const bool moved = ShellSortKeys(keys, order);
  // No exchange means the file is in order already, and it is left untouched.
  if (!moved) return {};

  Bytes sorted;
  sorted.reserve(data.size());
  for (size_t i = 1; i <= n; ++i) {
    // Places count from 1 but bytes from 0: an order of 3 copies from byte 130. The stored bytes
    // are copied as they are, not decoded and encoded again.
    const auto* from = data.data() + (order[i] - 1) * HandicapRecord::Size;
    sorted.insert(sorted.end(), from, from + HandicapRecord::Size);
  }
  try {
    ReplaceFileSafely(file, sorted, "SortHandicapFile");
  } catch (const ReadOnlyFile& e) {
    return {{e.Message()}};
  }
  return {};
}

// Reads the file afresh and returns the last record whose yacht type matches, or nothing: with
// matches at records 3 and 8, record 8 is returned. On the way it overwrites the list items in
// memory with the file's records, so edits not yet saved are replaced, while HandicapCount and
// HandicapListIsWholeFile stay as they were.
std::optional<HandicapItem> FindHandicapRecord(Program& p, std::string_view yacht_type) {
  const auto file = HandicapFilePath(p);
  CreateIfMissing(file, "FindHandicapRecord");
  const Bytes data = ReadWholeFile(file, "FindHandicapRecord");
  const size_t n = ShapeOf(data).records;
  std::optional<HandicapItem> found;
  HandicapItem item;
  for (size_t k = 0; k < n; ++k) {
    HandicapRecord::Decode(data.data() + k * HandicapRecord::Size, item);
    // The list holds the first HandicapListMax records; later ones are still looked at.
    if (k < static_cast<size_t>(HandicapListMax))
      p.model.HandicapList[static_cast<int>(k) + 1] = item;
    // There is no early exit, because the rest of the list is still to be refilled and a later
    // match replaces an earlier one.
    if (item.YachtType == yacht_type) found = item;
  }
  return found;
}

}  // namespace kx
