#pragma once
// What the commands of the command line share: how they refuse, a Program without a terminal
// or a printer, and opening a regatta as the regatta list at the start of the program leaves it.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/directory_lock.hpp"
#include "screen/printer.hpp"
#include "screen/terminal.hpp"
#include "shell/file_notice.hpp"

namespace kx {

struct Program;

// A usage error: the message and the usage text on standard error, exit code 2.
struct UsageError {
  std::string message;
};

// A refusal: one line on standard error, exit code 1.
struct Refused {
  std::string message;
};

// The terminal of a command: it has none, so any use is a fault of the program.
class NoTerminal : public Terminal {
 public:
  void Present(const Screen&) override { throw std::logic_error("the command drew a screen"); }
  Key ReadKey() override { throw std::logic_error("the command waited for a key"); }
  void Tone(int, int) override { throw std::logic_error("the command sounded the tone"); }
};

// Nothing is printed by a command; a printout that reached the printer would fail at once.
class NoPrinter : public PrinterChannel {
 public:
  bool Write(std::string_view) override { return false; }
  bool Ready() override { return false; }
  bool EndJob() override { return false; }
};

// The club directory a command works in (the current one when `dir` is empty), held by the
// directory lock for the command's whole run, with a Program on it. Refused when it is no
// directory; Refusal() says so when another copy of the program holds it.
class CommandDirectory {
 public:
  explicit CommandDirectory(const std::filesystem::path& dir);
  // The interactive program's words when another copy holds the directory, else "".
  std::string Refusal() const;
  // Only when Refusal() is empty.
  Program& program() { return *program_; }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  DirectoryLock lock_;
  NoTerminal terminal_;
  NoPrinter printer_;
  std::unique_ptr<Program> program_;
};

// A notice's lines as one line of standard error.
std::string JoinNotice(const FileNotice& notice);

// Outside text (a path, a name from the command line) safe to show on a terminal.
std::string ShownText(std::string_view text);

// The regatta named by `regatta`, or the only one in `dir`; names are matched without regard to
// case, as the regatta list matches them. Refused when there is none; a usage error when there
// are several and none was named.
std::string ChooseRegattaName(const std::filesystem::path& dir,
                              const std::optional<std::string>& regatta);

// Settings, event and working copies of the chosen regatta, as choosing it in the program leaves
// them, the entries not yet loaded. A settings notice goes to `err`; a regatta that cannot be
// opened is refused. Returns the regatta's name.
std::string OpenRegatta(Program& p, const std::optional<std::string>& regatta, std::ostream& err);

}  // namespace kx
