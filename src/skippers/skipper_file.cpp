#include "skippers/skipper_file.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "base/errors.hpp"
#include "base/record_file.hpp"
#include "base/shell_sort.hpp"
#include "shell/data_files.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

// SkipperRecord offsets.
constexpr size_t kLastName = 0, kFirstName = 16, kRacerName = 32, kCrewName = 48, kStreetLine1 = 79,
                 kStreetLine2 = 115, kCity = 151, kState = 177, kZipCode = 180, kHomePhone = 191,
                 kBusinessPhone = 205, kYachtType = 219, kYachtName = 235, kSailNumber = 251,
                 kPhrfNumber = 262, kTcfNumber = 269, kPortsmouth = 276;
static_assert(kPortsmouth + 5 * 7 == SkipperRecord::Size);

// Only the used characters are written, so a shortened or emptied text (a deleted record's last
// name) leaves nothing of the old one in the file.
template <int N>
void Put(const StrN<N>& field, uint8_t* out, size_t offset) {
  const std::string_view text = field.View();
  out[offset] = static_cast<uint8_t>(text.size());
  std::memcpy(out + offset + 1, text.data(), text.size());
}
template <int N>
void Get(StrN<N>& field, const uint8_t* in, size_t offset) {
  field = StrN<N>::Decode(in + offset);
}

char UpperAscii(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = UpperAscii(ch);
  return out;
}

size_t FileSize(const std::filesystem::path& file, const char* where) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw RuntimeError(ec == std::errc::no_such_file_or_directory ? 2 : 100, where);
  return static_cast<size_t>(size);
}

bool Exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

// The sort's key: "|" marks a record to drop; otherwise the names run together, upper-cased.
std::string SortKey(const uint8_t* record) {
  Skipper s;
  Get(s.LastName, record, kLastName);
  Get(s.FirstName, record, kFirstName);
  if (s.LastName == "|") return "|";
  return UpperAscii((s.LastName.str() + s.FirstName.str()).substr(0, 35));
}

std::string LastNameOf(const uint8_t* record) {
  StrN<15> last;
  Get(last, record, kLastName);
  return last.str();
}

}  // namespace

void SkipperRecord::Encode(const Skipper& s, uint8_t* out) {
  std::fill(out, out + Size, 0);
  Put(s.LastName, out, kLastName);
  Put(s.FirstName, out, kFirstName);
  Put(s.RacerName, out, kRacerName);
  Put(s.CrewName, out, kCrewName);
  Put(s.StreetLine1, out, kStreetLine1);
  Put(s.StreetLine2, out, kStreetLine2);
  Put(s.City, out, kCity);
  Put(s.State, out, kState);
  Put(s.ZipCode, out, kZipCode);
  Put(s.HomePhone, out, kHomePhone);
  Put(s.BusinessPhone, out, kBusinessPhone);
  Put(s.YachtType, out, kYachtType);
  Put(s.YachtName, out, kYachtName);
  Put(s.SailNumber, out, kSailNumber);
  Put(s.PhrfNumber, out, kPhrfNumber);
  Put(s.TcfNumber, out, kTcfNumber);
  for (int k = 1; k <= 5; ++k) Put(s.PortsmouthNumbers[k], out, kPortsmouth + 7 * (k - 1));
}

void SkipperRecord::Decode(const uint8_t* in, Skipper& s) {
  Get(s.LastName, in, kLastName);
  Get(s.FirstName, in, kFirstName);
  Get(s.RacerName, in, kRacerName);
  Get(s.CrewName, in, kCrewName);
  Get(s.StreetLine1, in, kStreetLine1);
  Get(s.StreetLine2, in, kStreetLine2);
  Get(s.City, in, kCity);
  Get(s.State, in, kState);
  Get(s.ZipCode, in, kZipCode);
  Get(s.HomePhone, in, kHomePhone);
  Get(s.BusinessPhone, in, kBusinessPhone);
  Get(s.YachtType, in, kYachtType);
  Get(s.YachtName, in, kYachtName);
  Get(s.SailNumber, in, kSailNumber);
  Get(s.PhrfNumber, in, kPhrfNumber);
  Get(s.TcfNumber, in, kTcfNumber);
  for (int k = 1; k <= 5; ++k) Get(s.PortsmouthNumbers[k], in, kPortsmouth + 7 * (k - 1));
}

std::filesystem::path SkipperFilePath(const Program& p) {
  return ResolveName(p.dir, SkipperFileName);
}

void ClearSkipper(Skipper& s) {
  s = Skipper{};
}

int SkipperCount(Program& p) {
  const auto file = SkipperFilePath(p);
  CreateIfMissing(file, "SkipperCount");
  return static_cast<int>(FileSize(file, "SkipperCount") / SkipperRecord::Size);
}

void ReadSkipper(Program& p, int position) {
  const auto file = SkipperFilePath(p);
  if (!FileReadable(file)) {
    CreateIfMissing(file, "ReadSkipper");
    return;
  }
  uint8_t record[SkipperRecord::Size];
  // A position past the last whole record reads nothing, and the buffer keeps what it held.
  if (position >= 0 && ReadRecordAt(file, position, record, sizeof record, "ReadSkipper"))
    SkipperRecord::Decode(record, p.model.SkipperBuffer);
}

void WriteSkipper(Program& p, SkipperWrite how, int position) {
  Skipper& s = p.model.SkipperBuffer;
  if (s.RacerName.Empty()) MakeRacingName(s);
  const auto file = SkipperFilePath(p);
  CreateIfMissing(file, "WriteSkipper");
  uint8_t record[SkipperRecord::Size];
  SkipperRecord::Encode(s, record);
  if (how == SkipperWrite::Replace) {
    WriteRecordAt(file, position, record, sizeof record, "WriteSkipper");
    return;
  }
  // A file that ends in a partial record has it completed with zero bytes first, in the same
  // write: the new record then starts on a record boundary and is read back where it was
  // written, and the bytes of the partial one stay in the file.
  const size_t rest = FileSize(file, "WriteSkipper") % SkipperRecord::Size;
  Bytes out(rest == 0 ? 0 : SkipperRecord::Size - rest, 0);
  out.insert(out.end(), record, record + sizeof record);
  AppendRecord(file, out.data(), out.size(), "WriteSkipper");
}

void MakeRacingName(Skipper& s) {
  const std::string last = UpperAscii(s.LastName.View().substr(0, 10));
  const std::string first = UpperAscii(s.FirstName.View().substr(0, 2));
  s.RacerName = last + ", " + first;
}

FileNotice SortSkipperFileByKey(Program& p) {
  const auto file = SkipperFilePath(p);
  if (!Exists(file)) return {};  // nothing to sort; a file that cannot be read ends the program
  const Bytes data = ReadWholeFile(file, "SortSkipperFileByKey");
  const size_t n = data.size() / SkipperRecord::Size;
  if (n > static_cast<size_t>(SkipperSortMax)) {
    return {{"The skipper file " + file.filename().string() + " holds " + std::to_string(n) +
                 " records.",
             "At most " + std::to_string(SkipperSortMax) +
                 " can be sorted, so the file is left as it is."}};
  }

  std::vector<std::string> keys(n + 1);  // 1-based, as the sort numbers its items
  for (size_t i = 1; i <= n; ++i) keys[i] = SortKey(data.data() + (i - 1) * SkipperRecord::Size);
  std::vector<size_t> order;  // order[i]: the file record now at place i
  const bool moved = ShellSortKeys(keys, order);
  const bool drops = std::find(keys.begin() + 1, keys.end(), "|") != keys.end();
  if (!moved && !drops) return {};

  Bytes sorted;
  sorted.reserve(data.size());
  for (size_t i = 1; i <= n; ++i) {
    if (keys[i] == "|") continue;
    const auto* from = data.data() + (order[i] - 1) * SkipperRecord::Size;
    sorted.insert(sorted.end(), from, from + SkipperRecord::Size);
  }
  // A partial record at the end stays at the end, so a damaged file loses nothing to a sort.
  sorted.insert(sorted.end(), data.begin() + static_cast<long>(n * SkipperRecord::Size),
                data.end());
  try {
    ReplaceFileSafely(file, sorted, "SortSkipperFileByKey");
  } catch (const ReadOnlyFile& e) {
    return {{e.Message()}};
  }
  return {};
}

void CompactSkipperFile(Program& p) {
  const auto file = SkipperFilePath(p);
  if (!Exists(file)) return;
  const Bytes data = ReadWholeFile(file, "CompactSkipperFile");
  const size_t n = data.size() / SkipperRecord::Size;
  Bytes kept;
  kept.reserve(data.size());
  for (size_t k = 0; k < n; ++k) {
    const auto* from = data.data() + k * SkipperRecord::Size;
    if (LastNameOf(from).empty()) continue;
    kept.insert(kept.end(), from, from + SkipperRecord::Size);
  }
  if (kept.size() == n * SkipperRecord::Size) return;  // nothing deleted: nothing to write
  // As in the sort, a partial record at the end is kept at the end.
  kept.insert(kept.end(), data.begin() + static_cast<long>(n * SkipperRecord::Size), data.end());
  try {
    ReplaceFileSafely(file, kept, "CompactSkipperFile");
  } catch (const ReadOnlyFile& e) {
    ShowFileNotice(p, {{e.Message()}});
  }
}

}  // namespace kx
