// Long runs of random keys through the whole program, from the regatta choice on. Whatever the
// keys, the program must end only when the keys run out or by one of its own ends, never double or
// make up a racer, and leave the event file whole. The seeds are fixed, so a failure names a seed
// and the keys that led to it, and it comes back every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_menu.hpp"
#include "base/errors.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/skipper_file.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::TempDir;

constexpr int kSeeds = 300;
constexpr int kKeysPerRun = 400;
constexpr const char* kRegatta = "Spring26";
constexpr const char* kEmptyRegatta = "Autumn26";

// ---- The regatta every run starts from ----

// Racers registered with their yacht named after them; race dates for both races.
const test::RegattaTable kSpring = {
    .name = kRegatta,
    .title = "Spring Series 2026",
    .date = "April 2026",
    .race_dates = {"04/11/26", "04/18/26"},
    .classes = {{1, "PHRF Spinnaker", "H", {"10:00:00", "10:00:00"}, {"5.5", "5.5"}, {"12", "8"}},
                {2, "Portsmouth", "R", {"10:05:00", "10:05:00"}, {"4.2", "4.2"}, {"12", "8"}},
                {3, "Lasers", "F", {"10:10:00", "10:10:00"}, {}, {"12", "8"}}},
    .entries =
        {
            {"WINDSONG",
             1,
             "USA 1234",
             "171",
             "Harper",
             "Ellen",
             "WINDSONG",
             "",
             {"114512", "115530"}},
            {"BLUE HERON",
             1,
             "40211",
             "150",
             "Okafor",
             "Daniel",
             "BLUE HERON",
             "",
             {"113958", "DNS"}},
            {"SEA WOLF",
             1,
             "3327",
             "204",
             "Lindqvist",
             "Anna",
             "SEA WOLF",
             "",
             {"115203", "114410"}},
            {"JAB", 1, "118", "126", "Moreau", "Paul", "JAB", "", {"DNF", "113012"}},
            {"SUNFISH ONE",
             2,
             "55012",
             "100.6/103.3/100.6/98.9",
             "Baker",
             "Tom",
             "SUNFISH ONE",
             "",
             {"111530", "112015"}},
            {"K2", 2, "3801", "83.6", "Nguyen", "Linh", "K2", "", {"110844", "111210"}},
            {"FLYING JUNIOR",
             2,
             "7421",
             "92.7",
             "Costa",
             "Maria",
             "FLYING JUNIOR",
             "",
             {"111102", "DSQ"}},
            {"LASER 1", 3, "181234", "", "Fischer", "Jonas", "LASER 1", "", {"2", "1"}},
            {"LASER 2", 3, "190077", "", "Patel", "Ravi", "LASER 2", "", {"1", "3"}},
            {"LASER 3", 3, "201456", "", "Quinn", "Sarah", "LASER 3", "", {"3", "2"}},
        },
};

struct RegattaFiles {
  Bytes event, entries;
};

// Written once by the program's own codecs, then copied into each run's directory.
const RegattaFiles& Fixture() {
  static const RegattaFiles files = [] {
    TempDir dir;
    ScriptTerminal terminal;
    MemoryPrinter printer;
    auto p = std::make_unique<Program>(terminal, printer, dir.path());
    test::MakeRegatta(*p, kSpring);
    auto read = [&](const char* ext) {
      std::ifstream in(dir.path() / (std::string(kRegatta) + ext), std::ios::binary);
      return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    return RegattaFiles{read(".rac"), read(".fin")};
  }();
  return files;
}

void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Who the racers are, by the names no finish screen shows: a racer renamed on a finish screen
// is still the same racer.
std::multiset<std::string> Racers(const Bytes& entries) {
  std::multiset<std::string> racers;
  Entry e;
  for (size_t k = 0; k + EntryRecord::Size <= entries.size(); k += EntryRecord::Size) {
    EntryRecord::Decode(entries.data() + k, e);
    racers.insert(e.LastName.str() + ", " + e.FirstName.str());
  }
  return racers;
}

// The same names of every record of a skipper file.
std::set<std::string> SkipperNames(const Bytes& skippers) {
  std::set<std::string> names;
  Skipper s;
  for (size_t k = 0; k + SkipperRecord::Size <= skippers.size(); k += SkipperRecord::Size) {
    SkipperRecord::Decode(skippers.data() + k, s);
    names.insert(s.LastName.str() + ", " + s.FirstName.str());
  }
  return names;
}

// ---- The keys ----

struct WeightedKey {
  std::string script;
  int weight;
};

// Weighted towards what the screens answer to: menu keys, numbers, the editor's keys. A few
// entries are short runs of keys (a bar moved down and taken, a number and Enter), so that the
// walk gets past the menus and dialogs into the screens behind them as often as into the menus.
std::vector<WeightedKey> KeyTable() {
  struct Group {
    int weight;
    std::vector<std::string> scripts;
  };
  const std::vector<Group> groups = {
      {30, {"{Enter}"}},
      {12, {"{Down}"}},
      {8, {"{Left}"}},
      {6, {"{Esc}", "{F2}"}},
      {5, {"{Right}"}},
      {4, {"{Up}", "{Bksp}", "{Down}{Enter}", "{Down}{Down}{Enter}"}},
      {3,
       {"{F6}", "{F9}", "{F10}", "{PgUp}", "{PgDn}", "{Ins}", "{Del}", "{Enter}{Enter}",
        "{Down}{Down}{Down}{Enter}", "1{Enter}", "2{Enter}", "5{Enter}"}},
      {2, {"{F1}", "{Home}", "{End}", "{Tab}", ":", "#", "X", "{Space}", "4{Enter}"}},
      {1, {".", "/", "y", "n", "{CtrlJ}"}},
  };
  std::vector<WeightedKey> table;
  for (const Group& group : groups)
    for (const std::string& script : group.scripts) table.push_back({script, group.weight});
  for (char digit = '0'; digit <= '9'; ++digit) table.push_back({std::string(1, digit), 4});
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (letter != 'X') table.push_back({std::string(1, letter), 1});
  return table;
}

// Keys that are held down long enough to repeat: deleting a whole field, running down a list.
const char* const kHeldKeys[] = {"{Del}",   "{Bksp}", "{Down}",  "{Up}",  "{Left}",
                                 "{Right}", "{PgDn}", "{Space}", "{Ins}", "9"};

// The keys of one run: the regatta is chosen from the list (by typing its first letter), then
// kKeysPerRun entries are drawn from the table, now and then one key held down instead.
std::string KeysForSeed(unsigned seed) {
  static const std::vector<WeightedKey> table = KeyTable();
  std::vector<int> weights;
  for (const WeightedKey& k : table) weights.push_back(k.weight);
  std::mt19937 random(seed);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::bernoulli_distribution held(0.05);
  std::uniform_int_distribution<size_t> held_key(0, std::size(kHeldKeys) - 1);
  std::uniform_int_distribution<int> repeats(3, 20);
  std::string keys = "S{Enter}";
  for (int k = 0; k < kKeysPerRun; ++k) {
    if (held(random)) {
      const char* key = kHeldKeys[held_key(random)];
      for (int n = repeats(random); n > 0; --n) keys += key;
    } else {
      keys += table[pick(random)].script;
    }
  }
  return keys;
}

// ---- Where the keys went ----

// A screen is known by a text on one of its rows (row 0: any row).
struct Place {
  const char* name;
  int row;
  const char* text;
  bool required = true;  // the walk must get there in some run
};

const Place kPlaces[] = {
    {"main menu", 1, "KELMORIX!  REGATTA SCORING PROGRAM"},
    {"9 regatta choice", 1, "Regatta File Selection"},
    {"9 new regatta", 3, "Enter the file name for the new regatta."},
    {"1 classes", 1, "Establish Racing Classes and Handicap Method"},
    {"3/4 race prompt", 10, "Which race do you wish to work with?"},
    {"3 start data", 1, "Starting Times, Distance and Wind speed"},
    {"4 input choice", 2, "Select Finish Time Input Options"},
    {"4 finish grid", 2, "Racer Name  Class HCP#"},
    {"4 by sail number", 14, "Skipper     Class  HCP#*"},
    {"4 penalty help", 2, "TIME AND PENALTY INPUT", false},
    {"4 HCP# help", 3, "USE OF THE HCP# FIELD", false},
    {"5 scoring menu", 3, "Do you wish to score a single race, or"},
    {"5 class chooser", 2, "FIRST: SELECT THE CLASS TO BE SCORED"},
    {"5 races dialog", 2, "SELECT THE RACES YOU WISH TO SCORE"},
    {"5 which race", 10, "Which race do you wish to score?"},
    {"5 throw-outs", 2, "THIRD: HOW MANY THROW-OUT RACES"},
    {"5 output menu", 3, "SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"},
    {"5 ASCII file name", 2, "ASCII (Text) File Name:"},
    {"5 printout options", 1, "Printout configuration option", false},
    {"2 registration", 1, "Class #   Racer Name   Sail No."},
    {"2 full registration", 1, "PARTICIPANT FULL REGISTRATION", false},
    {"8 handicap menu", 2, "PERMANENT HANDICAP INFORMATION ENTRY PROCEDURE"},
    {"8 handicap record", 1, "HANDICAP DATA INPUT", false},
};

constexpr int kScoringMenuRows[] = {12, 13, 14, 15, 17};

// Keys from the script; every screen shown is looked at for the places above, and the scoring
// run chosen and whether its printout appeared, by destination.
class ProbeTerminal : public ScriptTerminal {
 public:
  void Watch(const Program* p) { p_ = p; }

  void Present(const Screen& screen) override {
    ScriptTerminal::Present(screen);
    last_ = &screen;
    for (const Place& place : kPlaces) {
      bool seen = false;
      if (place.row > 0) {
        seen = screen.Row(place.row).find(place.text) != std::string::npos;
      } else {
        for (int row = 1; row <= 25 && !seen; ++row)
          seen = screen.Row(row).find(place.text) != std::string::npos;
      }
      if (seen) reached.insert(place.name);
    }
    if (run_ > 0 && ShowsPrintout(screen)) {
      const auto& r = p_->report;
      const char* where = r.AsciiFileOn ? (r.PrinterOn ? "file and printer" : "ASCII file")
                                        : (r.PrinterOn ? "printer" : "screen");
      reached.insert("5 run " + std::to_string(run_) + " printed to " + where);
    }
  }

  Key ReadKey() override {
    const Key key = ScriptTerminal::ReadKey();
    ++keys_read;
    recent.push_back(key);
    if (recent.size() > 40) recent.erase(recent.begin());
    if (last_ && key == Key{code::Enter, false} &&
        last_->Row(3).find("Do you wish to score a single race, or") != std::string::npos) {
      run_ = 0;
      for (int item = 1; item <= 4; ++item)
        if (last_->At(kScoringMenuRows[item - 1], 15).attr == HighlightAttr) run_ = item;
      if (run_ > 0) reached.insert("5 run " + std::to_string(run_) + " chosen");
    }
    if (last_ && last_->Row(1).find("KELMORIX!") != std::string::npos) run_ = 0;
    return key;
  }

  std::set<std::string> reached;
  int keys_read = 0;
  std::vector<Key> recent;

 private:
  static bool ShowsPrintout(const Screen& screen) {
    for (int row = 1; row <= 25; ++row) {
      const std::string text = screen.Row(row);
      if (text.find("s: DNS, f: DNF, q: DSQ") != std::string::npos ||
          text.starts_with("Pos.  Racer"))
        return true;
    }
    return false;
  }

  const Program* p_ = nullptr;
  const Screen* last_ = nullptr;
  int run_ = 0;
};

std::string RecentKeys(const ProbeTerminal& t) {
  std::string keys;
  for (const Key& key : t.recent) keys += KeyToScript(key);
  return keys;
}

// One run from the regatta choice on; returns the places it reached.
std::set<std::string> Walk(unsigned seed) {
  TempDir dir;
  const RegattaFiles& fixture = Fixture();
  WriteBytes(dir.path() / (std::string(kRegatta) + ".rac"), fixture.event);
  WriteBytes(dir.path() / (std::string(kRegatta) + ".fin"), fixture.entries);
  WriteBytes(dir.path() / (std::string(kEmptyRegatta) + ".rac"), {});
  WriteBytes(dir.path() / (std::string(kEmptyRegatta) + ".fin"), {});
  std::set<std::filesystem::path> before;
  for (const auto& f : std::filesystem::directory_iterator(dir.path())) before.insert(f.path());

  ProbeTerminal terminal;
  terminal.Push(KeysForSeed(seed));
  MemoryPrinter printer;
  auto p = std::make_unique<Program>(terminal, printer, dir.path());
  terminal.Watch(p.get());
  try {
    MainMenu(*p);
  } catch (const ScriptEnded&) {
  } catch (const ProgramExit&) {
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << " at seed " << seed << " after key " << terminal.keys_read
                  << ", last keys: " << RecentKeys(terminal);
  } catch (...) {
    ADD_FAILURE() << "unknown exception at seed " << seed << " after key " << terminal.keys_read
                  << ", last keys: " << RecentKeys(terminal);
  }
  const std::string context =
      "seed " + std::to_string(seed) + ", " + std::to_string(terminal.keys_read) + " keys read";
  p.reset();  // closes an ASCII file left open

  const Bytes entries = ReadBytes(dir.path() / (std::string(kRegatta) + ".fin"));
  EXPECT_EQ(entries.size() % EntryRecord::Size, 0u) << context;
  // A racer of the regatta is never doubled, and a racer who was not there before comes from
  // somewhere: typed on the registration grid (no names behind it) or a skipper of the skipper
  // file, picked or newly registered.
  const auto racers_after = Racers(entries), racers_before = Racers(fixture.entries);
  const auto skippers = SkipperNames(ReadBytes(dir.path() / "skippers.prm"));
  for (const std::string& racer : std::set<std::string>(racers_after.begin(), racers_after.end())) {
    if (racers_before.count(racer) > 0)
      EXPECT_LE(racers_after.count(racer), racers_before.count(racer)) << racer << ", " << context;
    else
      EXPECT_TRUE(racer == ", " || skippers.count(racer) > 0) << racer << ", " << context;
  }
  EXPECT_EQ(std::filesystem::file_size(dir.path() / (std::string(kRegatta) + ".rac")),
            EventRecord::Size)
      << context;

  // The printouts written to ASCII files, found by what they hold.
  std::set<std::string> reached = terminal.reached;
  for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = f.path().filename().string();
    if (before.count(f.path()) || name.ends_with(".rac") || name.ends_with(".fin") ||
        name == "skippers.prm" || name == "Handicap.prm" || !f.is_regular_file())
      continue;
    const Bytes bytes = ReadBytes(f.path());
    const std::string text(bytes.begin(), bytes.end());
    if (text.find("Pos.  Racer") != std::string::npos) reached.insert("5 ASCII file: race results");
    if (text.find("s: DNS, f: DNF, q: DSQ") != std::string::npos)
      reached.insert("5 ASCII file: standings");
  }
  return reached;
}

TEST(RandomKeys, NoKeysCrashDoubleARacerOrSpoilTheEventFile) {
  std::map<std::string, int> runs_reaching;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    for (const std::string& place : Walk(seed)) ++runs_reaching[place];
    if (testing::Test::HasFailure()) break;  // the first failing seed is the one to look at
  }
  // The walk is only worth its keys if it gets everywhere.
  std::cout << "Runs of " << kSeeds << " (" << kKeysPerRun << " keys each) reaching:\n";
  for (const auto& [place, runs] : runs_reaching)
    std::cout << "  " << place << ": " << runs << "\n";
  for (const Place& place : kPlaces) {
    if (!place.required) continue;
    EXPECT_GT(runs_reaching[place.name], 0) << place.name;
  }
  for (const char* place :
       {"5 run 1 printed to screen", "5 run 2 printed to screen", "5 run 3 printed to screen",
        "5 run 4 printed to screen", "5 ASCII file: race results", "5 ASCII file: standings"})
    EXPECT_GT(runs_reaching[place], 0) << place;
}

}  // namespace
}  // namespace kx
