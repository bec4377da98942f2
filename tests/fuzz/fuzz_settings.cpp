// The settings file as found on disk: loaded, saved, loaded and saved again. A block of the
// right size must come back byte for byte; any other file means the standard settings.

#include <algorithm>

#include "fuzz/fuzz_support.hpp"
#include "shell/settings.hpp"

namespace {

kx::Bytes LoadAndSave(const std::filesystem::path& dir, bool& told) {
  kx::fuzz::Session s(dir);
  told = !kx::LoadSettings(*s.p).Empty();
  kx::CopySettings(*s.p);
  kx::CopyPenaltySettings(*s.p);
  kx::SaveSettings(*s.p);
  return kx::fuzz::ReadFile(dir / kx::SettingsBlock::FileName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = kx::fuzz::FreshDir();
  kx::fuzz::WriteFile(dir / kx::SettingsBlock::FileName, data, size);
  bool told = false;
  const kx::Bytes first = LoadAndSave(dir, told);
  FUZZ_CHECK(first.size() == kx::SettingsBlock::Size);
  FUZZ_CHECK(told == (size != kx::SettingsBlock::Size));
  if (!told) {
    // Byte for byte, but for the length of the one-character text, which is clamped to 1.
    kx::Bytes expected(data, data + size);
    expected[22] = std::min<uint8_t>(expected[22], 1);
    FUZZ_CHECK(first == expected);
  }
  if (told) {
    const auto standard = kx::SettingsBlock{}.Encode();
    FUZZ_CHECK(first == kx::Bytes(standard.begin(), standard.end()));
  }
  const kx::Bytes second = LoadAndSave(dir, told);
  FUZZ_CHECK(!told);
  FUZZ_CHECK(second == first);
  return 0;
}
