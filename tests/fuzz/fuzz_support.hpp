#pragma once
// What the fuzz targets share: a scratch directory per process, emptied before each input, a
// Program on it, and a check that aborts, so that libFuzzer records a broken promise as a crash.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/record_file.hpp"
#include "screen/printer.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace kx::fuzz {

// One directory for the process's life, under TMPDIR (a memory file system keeps the fsyncs of
// the safe saves cheap), emptied before every input.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto base =
        std::filesystem::temp_directory_path() / ("kelmorix-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return base;
  }();
  return dir;
}

inline const std::filesystem::path& FreshDir() {
  const auto& dir = ScratchDir();
  for (const auto& f : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(f);
  return dir;
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
inline void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
  WriteFile(file, bytes.data(), bytes.size());
}

inline Bytes ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A Program on the scratch directory with no screen behind it.
struct Session {
  ScriptTerminal terminal;
  MemoryPrinter printer;
  std::unique_ptr<Program> p;
  explicit Session(const std::filesystem::path& dir)
      : p(std::make_unique<Program>(terminal, printer, dir)) {}
};

}  // namespace kx::fuzz
