// kelmorix: regatta scoring for a sailing club's race committee.
// Runs in the current directory, which holds the club's regatta, skipper and handicap files.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/score_command.hpp"
#include "app/start_screen.hpp"
#include "base/directory_lock.hpp"
#include "base/errors.hpp"
#include "screen/curses_terminal.hpp"
#include "screen/printer.hpp"
#include "shell/program.hpp"

int main(int argc, char** argv) {
  // A command (`kelmorix score ...`, --help, --version) runs without the terminal.
  if (const int command = kx::RunCommandLine(argc, argv); command >= 0) return command;
  int code = 0;
  std::filesystem::path dir;
  try {
    dir = std::filesystem::current_path();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelmorix: %s\n", e.what());
    return 1;
  }
  // Before the terminal is touched, so a refused copy leaves the screen as it was. Held until
  // the program ends.
  kx::DirectoryLock lock(dir);
  if (lock.state() == kx::DirectoryLock::State::HeldByOther) {
    std::fprintf(stderr, "%s\n", lock.Refusal().c_str());
    return 1;
  }
  if (lock.Held()) kx::RemoveLeftoverWorkFiles(dir);
  try {
    // The terminal is restored when this block is left, before anything is printed.
    kx::CursesTerminal terminal;
    auto printer = kx::MakeSystemPrinter();
    auto program = std::make_unique<kx::Program>(terminal, *printer, dir);
    kx::RunProgram(*program);
  } catch (const kx::ProgramExit& e) {
    code = e.code;
  } catch (const kx::RuntimeError& e) {
    std::printf("Runtime error %d at %s.\n", e.number, e.where.c_str());
    code = e.number;
  } catch (const std::exception& e) {
    // No usable terminal (not a tty, an unknown TERM): say so plainly.
    std::fprintf(stderr, "kelmorix: %s\n", e.what());
    code = 1;
  }
  // A signal's end is told to the shell as that signal, not as an exit code.
  kx::RaiseEndingSignal();
  return code;
}
