#pragma once
// The command line: `kelmorix score ...` scores a regatta to a text file or standard output
// (or as CSV or a web page) without a terminal, `kelmorix export ...` writes a data file as CSV,
// `kelmorix import ...` adds entries or skippers from one, `--help` and `--version` tell what
// they say. With no arguments the interactive program runs instead.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kx {

// The usage text, one line per form of the command.
std::string CommandUsage();

// Runs the command in `args` (without the program's name), writing the scored text (or the help)
// to `out` and every refusal to `err`. Returns the exit code: 0 done, 1 refused, 2 a usage
// error; -1 when there are no arguments and the interactive program should start.
// An import's question is answered from `in`; this form answers it with end of input (no).
int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// RunCommand on main's arguments, standard input, standard output and standard error.
int RunCommandLine(int argc, char** argv);

}  // namespace kx
