#pragma once
// Every fixture regatta, made from readable tables and written by the program's own savers, so
// that the files are those the program would have written itself.

#include <string>
#include <utility>
#include <vector>

#include "shell/program.hpp"

namespace kx::test {

class Session;

struct RegattaClass {
  int number;
  std::string designation;
  std::string letter;
  std::vector<std::string> starts = {};     // per race
  std::vector<std::string> distances = {};  // per race
  std::vector<std::string> winds = {};      // per race
};

struct RegattaEntry {
  std::string racer;
  int cls = 1;
  std::string sail = "";
  // As typed in the registration grid; the save turns it into the class's stored numbers.
  std::string handicap = "";
  std::string last = "", first = "", yacht = "", crew = "";
  std::vector<std::string> finishes = {};                        // per race, as typed
  std::vector<std::pair<int, std::string>> race_handicaps = {};  // special handicaps: race, number
  std::string yacht_type = "";
  // Stored numbers, for an entry written without typed handicap text: a number the class does
  // not use is kept as it is.
  std::string phrf = "", tcf = "";
  std::vector<std::string> portsmouth = {};  // default, light, medium, heavy, multihull
};

struct RegattaTable {
  std::string name = "REGATTA";
  std::string title = "", date = "";
  std::vector<std::string> race_dates = {};  // per race
  std::vector<RegattaClass> classes = {};
  std::vector<RegattaEntry> entries = {};
  int selected_class = 0;
};

// Writes the regatta's event and entries files, replacing what they held, and leaves the model
// as choosing the regatta does: event and every class's entries loaded, then SelectedClass set.
// Throws std::runtime_error when the program refuses to load or save.
void MakeRegatta(Program& p, const RegattaTable& regatta);
void MakeRegatta(Session& s, const RegattaTable& regatta);

// Adds entries after those the regatta's entries file holds, for the event now in the model, and
// loads them all again. Throws as MakeRegatta does.
void AddEntries(Program& p, const std::vector<RegattaEntry>& entries);

}  // namespace kx::test
