// The handicap file as found on disk: loaded, saved, loaded and saved again, then sorted twice.
// A file the list does not hold whole must be refused by the save and left as it was; the
// second save must write what the first did, and a sorted file must sort to itself.

#include <algorithm>

#include "fuzz/fuzz_support.hpp"
#include "handicaps/handicap_file.hpp"
#include "shell/data_files.hpp"

namespace {

// The notice of the load, or of the save when the load had none.
bool LoadAndSave(const std::filesystem::path& dir, bool& refused) {
  kx::fuzz::Session s(dir);
  const bool told = !kx::LoadHandicapList(*s.p).Empty();
  FUZZ_CHECK(told == !s.p->model.HandicapListIsWholeFile);
  refused = !kx::SaveHandicapList(*s.p).Empty();
  return told;
}

bool Sort(const std::filesystem::path& dir) {
  kx::fuzz::Session s(dir);
  return kx::SortHandicapFile(*s.p).Empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = kx::fuzz::FreshDir();
  const auto file = dir / kx::HandicapFileName;
  const kx::Bytes input(data, data + size);
  kx::fuzz::WriteFile(file, input);
  bool refused = false;
  if (LoadAndSave(dir, refused)) {
    FUZZ_CHECK(refused);
    FUZZ_CHECK(kx::fuzz::ReadFile(file) == input);
    FUZZ_CHECK(!Sort(dir));  // the sort refuses what the load did not hold whole
    FUZZ_CHECK(kx::fuzz::ReadFile(file) == input);
    return 0;
  }
  FUZZ_CHECK(!refused);
  const kx::Bytes saved = kx::fuzz::ReadFile(file);
  FUZZ_CHECK(saved.size() % kx::HandicapRecord::Size == 0 && saved.size() <= size);
  FUZZ_CHECK(!LoadAndSave(dir, refused) && !refused);
  FUZZ_CHECK(kx::fuzz::ReadFile(file) == saved);

  FUZZ_CHECK(Sort(dir));
  const kx::Bytes sorted = kx::fuzz::ReadFile(file);
  FUZZ_CHECK(sorted.size() == saved.size());
  std::vector<std::string> types;
  kx::HandicapItem item;
  for (size_t k = 0; k < sorted.size(); k += kx::HandicapRecord::Size) {
    kx::HandicapRecord::Decode(sorted.data() + k, item);
    types.push_back(item.YachtType.str());
  }
  FUZZ_CHECK(std::is_sorted(types.begin(), types.end()));
  FUZZ_CHECK(Sort(dir));
  FUZZ_CHECK(kx::fuzz::ReadFile(file) == sorted);
  return 0;
}
