// The whole program from the regatta choice on, on the sample club, with the input bytes as
// keys (each byte picks a key, or a short run of keys, from a table weighted towards what the
// screens answer to). The program may end only when the keys run out or by one of its own ends.

#include <exception>
#include <string>
#include <vector>

#include "app/main_menu.hpp"
#include "base/errors.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

// The sample club's files, made once by the sample tool.
std::vector<std::pair<std::string, kx::Bytes>>& Club() {
  // A function-local static is built on first use, so the list exists before LLVMFuzzerInitialize
  // fills it, and it then stays in memory for the runs that follow.
  static std::vector<std::pair<std::string, kx::Bytes>> files;
  return files;
}

// A byte picks the entry at its value modulo the table's size. There are 44 listed entries, then
// 10 digits at 44 to 53 and 25 letters, 79 in all: byte 4 is Down, 11 is Esc, 47 is "3" and 79
// wraps round to Enter. The program seeds are written as such indexes, so inserting, removing or
// reordering entries changes what a stored corpus does.
const std::vector<std::string>& KeyTable() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t = {"{Enter}",
                                  "{Enter}",
                                  "{Enter}",
                                  "{Enter}",
                                  "{Down}",
                                  "{Down}",
                                  "{Down}",
                                  "{Left}",
                                  "{Left}",
                                  "{Right}",
                                  "{Up}",
                                  "{Esc}",
                                  "{Esc}",
                                  "{F2}",
                                  "{F2}",
                                  "{Bksp}",
                                  "{F1}",
                                  "{F6}",
                                  "{F9}",
                                  "{F10}",
                                  "{PgUp}",
                                  "{PgDn}",
                                  "{Ins}",
                                  "{Del}",
                                  "{Home}",
                                  "{End}",
                                  "{Tab}",
                                  "{ShiftTab}",
                                  "{CtrlJ}",
                                  "{Space}",
                                  ":",
                                  "#",
                                  ".",
                                  "/",
                                  "X",
                                  "y",
                                  "n",
                                  "{Down}{Enter}",
                                  "{Down}{Down}{Enter}",
                                  "1{Enter}",
                                  "2{Enter}",
                                  "5{Enter}",
                                  "{Del}{Del}{Del}{Del}{Del}",
                                  "{Down}{Down}{Down}{Down}{Down}"};
    for (char digit = '0'; digit <= '9'; ++digit) t.push_back(std::string(1, digit));
    // X already stands in the list above, so it is skipped here to keep its weight at one entry.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      if (letter != 'X') t.push_back(std::string(1, letter));
    return t;
  }();
  return table;
}

}  // namespace

// libFuzzer calls this once, before the first input. The club is built in a subdirectory and read
// into memory, because the next FreshDir deletes that directory.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto dir = kx::fuzz::FreshDir() / "club";
  const std::string command = std::string("'") + KELMORIX_SAMPLECLUB + "' '" + KELMORIX_CLUB_TABLE +
                              "' '" + dir.string() + "'";
  // Without the club's files the runs would start from an empty directory, so a failed tool stops
  // the process at once.
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "the sample club could not be made: %s\n", command.c_str());
    std::abort();
  }
  for (const auto& f : std::filesystem::directory_iterator(dir))
    Club().emplace_back(f.path().filename().string(), kx::fuzz::ReadFile(f.path()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = kx::fuzz::FreshDir();
  // The files are written anew for each input, so nothing a previous run saved can change this one
  // and a crash depends on its own bytes.
  for (const auto& [name, bytes] : Club()) kx::fuzz::WriteFile(dir / name, bytes);
  // These keys come before those of the input, so even an empty input types them.
  std::string keys = "S{Enter}";
  for (size_t k = 0; k < size; ++k) keys += KeyTable()[data[k] % KeyTable().size()];

  kx::fuzz::Session s(dir);
  // The whole script is queued before the menu starts, since running out of keys is itself an end.
  s.terminal.Push(keys);
  // A normal return and the two named exceptions count as proper ends. They are caught ahead of
  // std::exception so that neither can be taken for a failure.
  try {
    kx::MainMenu(*s.p);
  } catch (const kx::ScriptEnded&) {
  } catch (const kx::ProgramExit&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the program ended with: %s\nkeys: %s\n", e.what(), keys.c_str());
    std::abort();
  }
  return 0;
}
