#pragma once
// A scripted session: a fresh Program on its own temporary directory, driven by a queue of keys.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/record_file.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"

namespace kx::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A terminal for work that must need none: any use of it throws std::logic_error, which fails
// the test.
class RefusingTerminal : public Terminal {
 public:
  void Present(const Screen&) override;
  Key ReadKey() override;
  void Tone(int, int) override;
};

struct Headless {};

class Session {
 public:
  explicit Session(std::string_view keys = {});
  // A session whose program has no usable terminal at all.
  explicit Session(Headless);
  Program& p() { return *program_; }
  RegattaModel& model() { return program_->model; }
  ScriptTerminal& terminal() { return terminal_; }
  MemoryPrinter& printer() { return printer_; }
  const std::filesystem::path& dir() const { return dir_.path(); }
  void Keys(std::string_view keys) { terminal_.Push(keys); }
  std::string Row(int row) const { return program_->screen.Row(row); }
  // The row with trailing spaces removed, for comparing with the texts the program writes.
  std::string TrimmedRow(int row) const;

  Bytes ReadFile(std::string_view name) const;
  void WriteFile(std::string_view name, const Bytes& bytes) const;
  bool Exists(std::string_view name) const;

 private:
  TempDir dir_;
  ScriptTerminal terminal_;
  RefusingTerminal refusing_;
  MemoryPrinter printer_;
  std::unique_ptr<Program> program_;
};

}  // namespace kx::test
