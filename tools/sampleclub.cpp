// Makes a club directory with a regatta, its skipper file and its handicap file from a readable
// table (see tools/sample/club.txt), so the demo and the tests start from files written by the
// program's own codecs.
//
//   kelmorix_sampleclub TABLE DIRECTORY

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors.hpp"
#include "base/numbers.hpp"
#include "base/record_file.hpp"
#include "handicaps/handicap_file.hpp"
#include "screen/script_terminal.hpp"
#include "shell/data_files.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/skipper_file.hpp"

namespace {

std::string Trim(const std::string& s) {
  // The carriage return is in the set so that a table with CRLF line ends reads the same as one
  // with plain newlines.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> Fields(const std::string& line) {
  // Blank fields between bars are kept, so positions hold, but nothing is added after a final bar:
  // "class|A|" gives two fields, not three. Callers therefore go through Field for everything past
  // the first.
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '|')) out.push_back(Trim(field));
  return out;
}

std::string Field(const std::vector<std::string>& f, size_t i) {
  // A line may stop early: a field beyond its end counts as blank.
  return i < f.size() ? f[i] : "";
}

int ClassNumber(const std::string& text) {
  // The letters A to C stand for classes 10 to 12, so "B" gives 10 + 1 = 11. Any other text is
  // read as a number, and the caller checks the range.
  if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'C') return 10 + text[0] - 'A';
  return kx::ReadWholeNumber(text);
}

// A time typed as hh:mm:ss is stored as its six digits.
std::string Digits(const std::string& text) {
  std::string out;
  for (char ch : text)
    if (ch != ':') out += ch;
  return out;
}

// The entry a finish or a race's own handicap belongs to, by racer name.
kx::Entry& EntryOf(kx::RegattaModel& m, const std::string& racer, int race) {
  // The race is checked here because the caller uses it as an index into the returned entry's
  // per-race arrays.
  if (race < 1 || race > kx::MaxRaces) throw std::runtime_error("bad race number");
  // Entries count from 1. Only the first 15 characters of the table's name are compared, so a
  // longer name still finds an entry holding those 15. The search sees only entries read so far,
  // so an entry line must come before its finish and racehcp lines.
  for (int i = 1; i <= m.EntryCount; ++i)
    if (m.Entries[i].RacerName.View() == racer.substr(0, 15)) return m.Entries[i];
  throw std::runtime_error("an unknown racer: " + racer);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TABLE DIRECTORY\n", argv[0]);
    return 2;
  }
  std::ifstream table(argv[1]);
  if (!table) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::filesystem::path dir = argv[2];
  // Made only once the table has opened, so a mistyped table name leaves no new directory behind.
  std::filesystem::create_directories(dir);
  // The terminal and printer are declared before the program that is given them, so they are
  // destroyed after it. No keys are queued, as the work below calls the program's functions
  // directly.
  kx::ScriptTerminal terminal;
  kx::MemoryPrinter printer;
  auto p = std::make_unique<kx::Program>(terminal, printer, dir);
  auto& m = p->model;
  kx::ResetEvent(*p);

  std::string line;
  int line_number = 0;
  kx::Bytes skippers, handicaps;
  try {
    while (std::getline(table, line)) {
      ++line_number;
      // Blank lines and # lines are skipped after being counted, so the number in an error message
      // matches the line in the table. The skip also means that f[0] below exists.
      if (Trim(line).empty() || Trim(line)[0] == '#') continue;
      auto f = Fields(line);
      const std::string& kind = f[0];
      if (kind == "regatta") {
        // The name is cut to eight characters before it is used to build file names. Both files
        // are looked for before the entries file is created, so a regatta with either one present
        // stops the run untouched.
        m.RegattaName = Field(f, 1).substr(0, 8);
        for (const char* ext : {".rac", ".fin"}) {
          if (kx::FileReadable(kx::ResolveName(dir, m.RegattaName.str() + ext)))
            throw std::runtime_error("the regatta " + m.RegattaName.str() + " is there already");
        }
        m.EventTitle = Field(f, 2);
        m.EventDate = Field(f, 3);
        // Creates the empty entries file and allows its rewrite.
        if (!kx::LoadEntriesFile(*p).Notice.Empty())
          throw std::runtime_error("the new entries file could not be loaded");
      } else if (kind == "class") {
        int c = ClassNumber(Field(f, 1));
        if (!kx::IsClassNumber(c)) throw std::runtime_error("bad class number");
        // Class lines must come before the entries that use them: an entry copies the class name
        // and looks up the scoring system as it is read, and a later class line doesn't go back
        // over them.
        m.ClassName[c] = Field(f, 2);
        m.ClassSystem[c] = Field(f, 3);
      } else if (kind == "race") {
        int r = kx::ReadWholeNumber(Field(f, 1));
        if (r < 1 || r > kx::MaxRaces) throw std::runtime_error("bad race number");
        m.RaceDate[r] = Field(f, 2);
      } else if (kind == "start") {
        int c = ClassNumber(Field(f, 1));
        int r = kx::ReadWholeNumber(Field(f, 2));
        // Both numbers index the tables below, so they are checked before the first store.
        if (!kx::IsClassNumber(c) || r < 1 || r > kx::MaxRaces)
          throw std::runtime_error("bad class or race");
        m.StartTime[c][r] = Field(f, 3);
        m.RaceDistance[c][r] = Field(f, 4);
        m.WindSpeed[c][r] = Field(f, 5);
      } else if (kind == "entry") {
        if (m.EntryCount == kx::MaxEntries) throw std::runtime_error("too many entries");
        // The count is raised first, so the first entry goes into slot 1; the test above keeps the
        // last one at MaxEntries.
        kx::Entry& e = m.Entries[++m.EntryCount];
        e.RacerName = Field(f, 1);
        e.EntryClass = ClassNumber(Field(f, 2));
        if (kx::IsClassNumber(e.EntryClass)) e.EntryClassName = m.ClassName[e.EntryClass];
        e.SailNumber = Field(f, 3);
        e.YachtType = Field(f, 4);
        e.HandicapText = Field(f, 5);
        e.LastName = Field(f, 6);
        e.FirstName = Field(f, 7);
        e.YachtName = Field(f, 8);
        e.CrewName = Field(f, 9);
        const auto system = kx::ClassScoringSystem(m, e.EntryClass);
        // For these systems the handicap is derived from the model and replaces whatever the table
        // gave in field 5. It comes after the other fields are set because the derivation is
        // handed the whole entry.
        if (system == kx::ScoringSystem::OneDesignByTime || kx::ScoredByPosition(system))
          e.HandicapText = kx::DeriveHandicapText(m, e);
      } else if (kind == "finish" || kind == "racehcp") {
        const int r = kx::ReadWholeNumber(Field(f, 2));
        kx::Entry& e = EntryOf(m, Field(f, 1), r);
        // A finish of 14:05:09 is kept as 140509, while text without colons passes through
        // unchanged. A race handicap is stored as typed.
        if (kind == "finish")
          e.FinishEntry[r] = Digits(Field(f, 3));
        else
          e.RaceHandicap[r] = Field(f, 3);
      } else if (kind == "skipper") {
        kx::Skipper s;
        s.LastName = Field(f, 1);
        s.FirstName = Field(f, 2);
        s.RacerName = Field(f, 3);
        s.CrewName = Field(f, 4);
        s.StreetLine1 = Field(f, 5);
        s.StreetLine2 = Field(f, 6);
        s.City = Field(f, 7);
        s.State = Field(f, 8);
        s.ZipCode = Field(f, 9);
        s.HomePhone = Field(f, 10);
        s.BusinessPhone = Field(f, 11);
        s.YachtType = Field(f, 12);
        s.YachtName = Field(f, 13);
        s.SailNumber = Field(f, 14);
        s.PhrfNumber = Field(f, 15);
        s.TcfNumber = Field(f, 16);
        // The five Portsmouth numbers follow the TCF number, in fields 17 to 21.
        for (int k = 1; k <= 5; ++k) s.PortsmouthNumbers[k] = Field(f, 16 + static_cast<size_t>(k));
        // A racing name given in the table is kept; one is made only when field 3 is blank.
        if (s.RacerName.Empty()) kx::MakeRacingName(s);
        // The buffer grows by one record and the encoder fills the new tail. The pointer is taken
        // after the resize, which may move the data. Records stay in table order.
        skippers.resize(skippers.size() + kx::SkipperRecord::Size);
        kx::SkipperRecord::Encode(s, skippers.data() + skippers.size() - kx::SkipperRecord::Size);
      } else if (kind == "handicap") {
        kx::HandicapItem h;
        h.YachtType = Field(f, 1);
        h.PhrfNumber = Field(f, 2);
        h.TcfNumber = Field(f, 3);
        // The same five numbers sit in fields 4 to 8 here, as a handicap line has fewer fields
        // before them.
        for (int k = 1; k <= 5; ++k) h.PortsmouthNumbers[k] = Field(f, 3 + static_cast<size_t>(k));
        handicaps.resize(handicaps.size() + kx::HandicapRecord::Size);
        kx::HandicapRecord::Encode(h,
                                   handicaps.data() + handicaps.size() - kx::HandicapRecord::Size);
      } else {
        throw std::runtime_error("unknown kind of line");
      }
    }
    // A table of skippers or handicaps alone makes just those files.
    if (!m.RegattaName.Empty()) {
      // Nothing from the event or its entries is saved until the whole table has been read, so a
      // bad line stops the run before these saves.
      if (!kx::SaveEntriesFile(*p)) throw std::runtime_error("the entries file was not written");
      kx::SaveEventFile(*p);
    }
    // Like a regatta, a club's permanent file that is there already is never written over.
    auto write_new = [&](const char* name, const kx::Bytes& records) {
      const auto file = kx::ResolveName(dir, name);
      // With no records of a kind the file only has to exist, and one with contents is no error.
      if (records.empty()) {
        kx::CreateIfMissing(file, "sampleclub");
        return;
      }
      // A file of zero length counts as free to fill, so a club whose skipper file is still empty
      // can be given its skippers by a later table.
      if (kx::FileReadable(file) && std::filesystem::file_size(file) > 0)
        throw std::runtime_error(std::string("the file ") + name + " is there already");
      kx::ReplaceFileSafely(file, records, "sampleclub");
    };
    write_new(kx::SkipperFileName, skippers);
    write_new(kx::HandicapFileName, handicaps);
  } catch (const kx::RuntimeError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    // These messages carry the table name and line, as in "club.txt:12: bad race number"; a
    // kx::RuntimeError is printed above with its own text alone. Both end with status 1, while
    // wrong usage gives 2.
    std::fprintf(stderr, "%s:%d: %s\n", argv[1], line_number, e.what());
    return 1;
  }
  return 0;
}
