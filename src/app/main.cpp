// kelmorix: regatta scoring for a sailing club's race committee.
// Runs in the current directory, which holds the club's regatta, skipper and handicap files.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/start_screen.hpp"
#include "base/errors.hpp"
#include "screen/curses_terminal.hpp"
#include "screen/printer.hpp"
#include "shell/program.hpp"

int main() {
  int code = 0;
  try {
    // The terminal is restored when this block is left, before anything is printed.
    kx::CursesTerminal terminal;
    auto printer = kx::MakeSystemPrinter();
    auto program =
        std::make_unique<kx::Program>(terminal, *printer, std::filesystem::current_path());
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
  return code;
}
