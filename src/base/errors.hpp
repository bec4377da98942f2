#pragma once
// The two ways the program ends early. Both unwind to main, which restores the terminal first.

#include <stdexcept>
#include <string>

namespace kx {

// A failed file or device operation. main prints "Runtime error N at WHERE." and exits with N.
// The numbers are the classic ones: 2 file not found, 3 path not found, 5 access denied,
// 100 disk read error, 101 disk write error, 103 file not open, 200 division by zero,
// 205 floating point overflow.
struct RuntimeError : std::runtime_error {
  int number;
  std::string where;
  RuntimeError(int n, std::string w)
      : std::runtime_error("Runtime error " + std::to_string(n) + " at " + w + "."),
        number(n),
        where(std::move(w)) {}
};

// A deliberate end of the program (X, CANCEL at the regatta choice, the scoring stops).
struct ProgramExit {
  int code = 0;
};

}  // namespace kx
