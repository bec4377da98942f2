#pragma once
// Regattas for the entry screen tests, in a shorter table than support/regatta_fixture.hpp's,
// which writes them; and the files read back.

#include <memory>
#include <string>
#include <vector>

#include "shell/regatta_model.hpp"
#include "support/session.hpp"

namespace kx::test {

struct ClassRow {
  int number;
  std::string designation;
  std::string letter;
};

struct EntryRow {
  std::string racer;
  int class_number;
  std::string sail;
  std::string phrf = "";
  std::string tcf = "";
  // Finish texts of races 1, 2, ... as stored.
  std::vector<std::string> finishes = {};
};

constexpr const char* kRegatta = "REGATTA";

// Writes REGATTA.rac and REGATTA.fin with the classes and entries only (MakeRegatta of
// support/regatta_fixture.hpp).
void MakeRegatta(Session& s, const std::vector<ClassRow>& classes,
                 const std::vector<EntryRow>& entries);

// The records of REGATTA.fin, decoded.
std::vector<Entry> ReadEntries(const Session& s);
// The event part of REGATTA.rac, decoded into a fresh model.
std::unique_ptr<RegattaModel> ReadEvent(const Session& s);

// Runs a screen until its keys are used up or it returns; false when the keys ran out first.
template <typename Fn>
bool RunScreen(Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

}  // namespace kx::test
