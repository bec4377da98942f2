// The entries file as found on disk, in a regatta with a class of every scoring system: loaded,
// saved, loaded and saved again. A file that could not be loaded whole must be refused by the
// save and left as it was; otherwise the second save must write what the first did.

#include <algorithm>

#include "fuzz/fuzz_support.hpp"
#include "shell/regatta_files.hpp"

namespace {

struct Result {
  kx::EntriesLoadOutcome outcome;
  bool written;
};

Result LoadAndSave(const std::filesystem::path& dir) {
  kx::fuzz::Session s(dir);
  auto& m = s.p->model;
  kx::ResetEvent(*s.p);
  m.RegattaName = "FUZZ";
  const char* systems[] = {"H", "C", "R", "F", "T"};
  for (int c = 1; c <= 5; ++c) {
    m.ClassName[c] = "Class " + std::to_string(c);
    m.ClassSystem[c] = systems[c - 1];
  }
  const kx::EntriesLoad load = kx::LoadEntriesFile(*s.p);
  FUZZ_CHECK((load.Outcome == kx::EntriesLoadOutcome::Loaded) == load.Notice.Empty());
  return {load.Outcome, kx::SaveEntriesFile(*s.p).Written};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = kx::fuzz::FreshDir();
  const auto file = dir / "FUZZ.fin";
  kx::fuzz::WriteFile(file, data, size);
  const Result first = LoadAndSave(dir);
  if (first.outcome != kx::EntriesLoadOutcome::Loaded) {
    FUZZ_CHECK(!first.written);
    FUZZ_CHECK(kx::fuzz::ReadFile(file) == kx::Bytes(data, data + size));
    return 0;
  }
  FUZZ_CHECK(first.written);
  const kx::Bytes saved = kx::fuzz::ReadFile(file);
  FUZZ_CHECK(saved.size() % kx::EntryRecord::Size == 0);
  FUZZ_CHECK(saved.size() <= size);  // racers are only ever left out
  const Result second = LoadAndSave(dir);
  FUZZ_CHECK(second.outcome == kx::EntriesLoadOutcome::Loaded && second.written);
  // The one loss the format has: a Portsmouth racer whose default number is empty has an empty
  // handicap text, so the next save clears the other numbers too. Anything else must be kept.
  const kx::Bytes again = kx::fuzz::ReadFile(file);
  FUZZ_CHECK(again.size() == saved.size());
  for (size_t k = 0; k < saved.size(); k += kx::EntryRecord::Size) {
    if (std::equal(saved.begin() + k, saved.begin() + k + kx::EntryRecord::Size, again.begin() + k))
      continue;
    kx::Entry first, second;
    kx::EntryRecord::Decode(saved.data() + k, first);
    kx::EntryRecord::Decode(again.data() + k, second);
    FUZZ_CHECK(first.EntryClass == 3 && first.PortsmouthNumbers[1].Empty());
    for (int n = 1; n <= 5; ++n) {
      FUZZ_CHECK(second.PortsmouthNumbers[n].Empty());
      first.PortsmouthNumbers[n] = "";
    }
    kx::Bytes cleared(kx::EntryRecord::Size);
    kx::EntryRecord::Encode(first, first.EntryNumber, cleared.data());
    FUZZ_CHECK(std::equal(cleared.begin(), cleared.end(), again.begin() + k));
  }
  return 0;
}
