#pragma once
// The permanent files the registration screens read, written by their own codecs from short
// tables, and the registration grid run on a session's keys.

#include <string>
#include <string_view>
#include <vector>

#include "entry/entry_fixture.hpp"
#include "handicaps/handicap_file.hpp"
#include "handicaps/handicap_fixture.hpp"
#include "shell/program.hpp"
#include "skippers/registration_grid.hpp"
#include "skippers/skipper_file.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx::test {

struct SkipperRow {
  std::string last, first, racer = "", sail = "", yacht_type = "", phrf = "", tcf = "";
  std::vector<std::string> portsmouth = {};
  std::string crew = "", yacht = "";
};

inline void WriteSkippers(const Session& s, const std::vector<SkipperRow>& rows) {
  Bytes bytes(rows.size() * SkipperRecord::Size);
  for (size_t k = 0; k < rows.size(); ++k) {
    const SkipperRow& row = rows[k];
    Skipper sk;
    sk.LastName = row.last;
    sk.FirstName = row.first;
    sk.RacerName = row.racer;
    sk.SailNumber = row.sail;
    sk.YachtType = row.yacht_type;
    sk.PhrfNumber = row.phrf;
    sk.TcfNumber = row.tcf;
    for (size_t n = 0; n < row.portsmouth.size(); ++n)
      sk.PortsmouthNumbers[static_cast<int>(n) + 1] = row.portsmouth[n];
    sk.CrewName = row.crew;
    sk.YachtName = row.yacht;
    SkipperRecord::Encode(sk, bytes.data() + k * SkipperRecord::Size);
  }
  s.WriteFile("skippers.prm", bytes);
}

inline std::vector<Skipper> ReadSkippers(const Session& s) {
  const Bytes data = s.ReadFile("skippers.prm");
  std::vector<Skipper> skippers(data.size() / SkipperRecord::Size);
  for (size_t k = 0; k < skippers.size(); ++k)
    SkipperRecord::Decode(data.data() + k * SkipperRecord::Size, skippers[k]);
  return skippers;
}

// Classes of every scoring system, and class numbers 10 to 12 shown as letters.
inline std::vector<RegattaClass> RegistrationClasses() {
  return {{1, "PHRF", "H"},    {2, "TCF", "C"},  {3, "PORTSMOUTH", "R"}, {4, "LASERS", "F"},
          {5, "SUNFISH", "T"}, {10, "TEN", "H"}, {11, "ELEVEN", "H"},    {12, "TWELVE", "H"}};
}

inline void MakeRegistrationRegatta(Session& s, const std::vector<RegattaEntry>& entries) {
  MakeRegatta(s, RegattaTable{.classes = RegistrationClasses(), .entries = entries});
}

// Runs the registration grid; false when the keys ran out first.
inline bool RunRegistration(Session& s, std::string_view keys) {
  s.Keys(keys);
  return RunScreen([&] { RegistrationScreen(s.p(), s.p().grid_state); });
}

// A field's text as the grid shows it: the text, then underscores up to the width.
inline std::string Shown(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, '_');
  return text;
}

inline const Entry* FindEntry(const std::vector<Entry>& entries, std::string_view racer) {
  for (const Entry& e : entries)
    if (e.RacerName == racer) return &e;
  return nullptr;
}

}  // namespace kx::test
