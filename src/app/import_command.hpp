#pragma once
// `kelmorix import entries FILE` and `kelmorix import skippers FILE`: racers from a CSV file
// (an online entry form, a spreadsheet, another regatta's export) added to a regatta's entries
// or to the skipper file. The command shows what it would add and what it refuses, row by row,
// and writes only when the user says yes.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kx {

// The usage lines of the import command, in the form of the other commands' lines (each begins
// with seven spaces), to follow them in the program's usage text.
std::string ImportUsage();

// Runs `import` (args[0]) with its arguments: the preview goes to `out`, the question's answer
// is one line read from `in`, every refusal is one line on `err`. Returns the exit code: 0 added
// or answered no, 1 refused, 2 a usage error.
int RunImport(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace kx
