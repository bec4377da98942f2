// The event file as found on disk: loaded, saved, loaded and saved again. The second save must
// write what the first did, or a load and a save disagree about a field.

#include "base/errors.hpp"
#include "fuzz/fuzz_support.hpp"
#include "shell/regatta_files.hpp"

namespace {

// Loads the event file of regatta FUZZ from dir and saves it; false when the load refused it.
bool LoadAndSave(const std::filesystem::path& dir) {
  kx::fuzz::Session s(dir);
  kx::ResetEvent(*s.p);
  s.p->model.RegattaName = "FUZZ";
  try {
    kx::LoadEventFile(*s.p);
  } catch (const kx::RuntimeError&) {
    return false;  // a short file ends the program, as it should
  }
  kx::SaveEventFile(*s.p);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = kx::fuzz::FreshDir();
  const auto file = dir / "FUZZ.rac";
  kx::fuzz::WriteFile(file, data, size);
  if (!LoadAndSave(dir)) return 0;
  const kx::Bytes first = kx::fuzz::ReadFile(file);
  FUZZ_CHECK(first.size() == kx::EventRecord::Size);
  FUZZ_CHECK(LoadAndSave(dir));
  FUZZ_CHECK(kx::fuzz::ReadFile(file) == first);
  return 0;
}
