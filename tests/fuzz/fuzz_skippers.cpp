// The skipper file as found on disk: sorted and compacted twice (the second time must change
// nothing), every whole record read, and one appended and read back. A partial record at the
// end must stay at the end through all of it.

#include <algorithm>

#include "fuzz/fuzz_support.hpp"
#include "shell/data_files.hpp"
#include "skippers/skipper_file.hpp"

namespace {

constexpr size_t kSize = kx::SkipperRecord::Size;

// Sorts and compacts; whether the sort took the file.
bool SortAndCompact(const std::filesystem::path& dir) {
  kx::fuzz::Session s(dir);
  const bool sorted = kx::SortSkipperFileByKey(*s.p).Empty();
  kx::CompactSkipperFile(*s.p);
  return sorted;
}

kx::Bytes Encoded(const kx::Skipper& s) {
  kx::Bytes out(kSize);
  kx::SkipperRecord::Encode(s, out.data());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = kx::fuzz::FreshDir();
  const auto file = dir / kx::SkipperFileName;
  kx::fuzz::WriteFile(file, data, size);
  const size_t rest = size % kSize;
  const kx::Bytes tail(data + size - rest, data + size);

  const bool sorted = SortAndCompact(dir);
  const kx::Bytes once = kx::fuzz::ReadFile(file);
  FUZZ_CHECK(once.size() <= size && once.size() % kSize == rest);
  FUZZ_CHECK(kx::Bytes(once.end() - static_cast<long>(rest), once.end()) == tail);
  FUZZ_CHECK(SortAndCompact(dir) == sorted);
  FUZZ_CHECK(kx::fuzz::ReadFile(file) == once);

  kx::fuzz::Session s(dir);
  const int count = kx::SkipperCount(*s.p);
  FUZZ_CHECK(static_cast<size_t>(count) == once.size() / kSize);
  std::string previous;
  for (int k = 0; k < count; ++k) {
    kx::ReadSkipper(*s.p, k);
    const kx::Skipper& read = s.p->model.SkipperBuffer;
    FUZZ_CHECK(!read.LastName.Empty());
    if (sorted) FUZZ_CHECK(read.LastName.View() != "|");
    // A record decoded and encoded again decodes to the same skipper.
    kx::Skipper again;
    kx::SkipperRecord::Decode(Encoded(read).data(), again);
    FUZZ_CHECK(Encoded(again) == Encoded(read));
  }

  // An append lands on a record boundary and is read back as written.
  kx::ClearSkipper(s.p->model.SkipperBuffer);
  if (count > 0) kx::ReadSkipper(*s.p, count - 1);
  s.p->model.SkipperBuffer.LastName = "Appended";
  kx::WriteSkipper(*s.p, kx::SkipperWrite::Append);
  const kx::Bytes written = Encoded(s.p->model.SkipperBuffer);
  const int grown = kx::SkipperCount(*s.p);
  FUZZ_CHECK(grown == count + (rest == 0 ? 1 : 2));
  kx::ClearSkipper(s.p->model.SkipperBuffer);
  kx::ReadSkipper(*s.p, grown - 1);
  FUZZ_CHECK(Encoded(s.p->model.SkipperBuffer) == written);
  const kx::Bytes after = kx::fuzz::ReadFile(file);
  FUZZ_CHECK(after.size() >= once.size() && std::equal(once.begin(), once.end(), after.begin()));
  return 0;
}
