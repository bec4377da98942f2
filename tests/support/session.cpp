/*
 * Gives each test a Program working in its own temporary directory, with file helpers that read
 * and write there directly, past the program. A session takes either scripted keys or a terminal
 * that throws on any use.
 */
#include "support/session.hpp"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace kx::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelmorix-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the buffer, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Thrown, not merely counted, so that nothing after the use can pass for work done without it.
void RefusingTerminal::Present(const Screen&) {
  throw std::logic_error("the screen was shown on a session without a terminal");
}

Key RefusingTerminal::ReadKey() {
  throw std::logic_error("a key was read on a session without a terminal");
}

void RefusingTerminal::Tone(int, int) {
  throw std::logic_error("the tone sounded on a session without a terminal");
}

Session::Session(std::string_view keys)
    : terminal_(keys), program_(std::make_unique<Program>(terminal_, printer_, dir_.path())) {}

Session::Session(Headless)
    : program_(std::make_unique<Program>(refusing_, printer_, dir_.path())) {}

std::string Session::TrimmedRow(int row) const {
  std::string r = Row(row);
  // For an all-blank row the search gives npos, and npos + 1 wraps to 0, erasing everything.
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}

Bytes Session::ReadFile(std::string_view name) const {
  // A file that can't be opened reads as empty; Exists tells the two apart.
  std::ifstream in(dir() / std::string(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Session::WriteFile(std::string_view name, const Bytes& bytes) const {
  std::ofstream out(dir() / std::string(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool Session::Exists(std::string_view name) const {
  return std::filesystem::exists(dir() / std::string(name));
}

}  // namespace kx::test
