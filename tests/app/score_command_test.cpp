// The score command against the interactive path: the text it writes for a regatta is the ASCII
// file the scoring menu writes for the same choices, and every refusal is one line on standard
// error with its exit code.
#include "app/score_command.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/directory_lock.hpp"
#include "handicaps/handicap_file.hpp"
#include "scoring/scoring_run.hpp"
#include "shell/data_files.hpp"
#include "shell/program.hpp"
#include "shell/report_sink.hpp"
#include "shell/settings.hpp"
#include "skippers/skipper_file.hpp"
#include "support/golden_regattas.hpp"
#include "support/regatta_fixture.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// The regattas of the golden printouts, which the interactive run wrote.
using Fixture = test::GoldenRegatta;

// Cases below pick a fixture by its index: 0 is a PHRF class, 1 a TCF class and 4 a class scored
// by finish position, so the order of this list matters to them.
std::vector<Fixture> GoldenFixtures() {
  return test::GoldenRegattas();
}

// The regatta written to the session's directory with its settings file, as the club has it.
void WriteRegatta(Session& s, const Fixture& f) {
  // RunArgs hands the command nothing but its arguments, so these two modes can reach it only
  // through the settings file. They must be set before SaveSettings writes it.
  s.p().settings.ClockMode = f.clock_mode;
  s.p().settings.FirstPlaceMode = f.first_place_mode;
  SaveSettings(s.p());
  test::RegattaTable regatta = f.regatta;
  // One name for every fixture, so that the tests can use golden.rac, golden.fin and messages
  // naming "regatta golden" whichever fixture was written.
  regatta.name = "golden";
  test::MakeRegatta(s, regatta);
}

// What one run of the command leaves behind: its exit code and the full text of both output
// streams, kept apart so that a test can require either one to be empty.
struct Result {
  int code = 0;
  std::string out, err;
};

// Runs the command inside the test process, with string streams in place of standard output and
// standard error. The arguments start at the command word; there is no program name in front.
Result RunArgs(std::vector<std::string> args) {
  std::ostringstream out, err;
  Result r;
  r.code = RunCommand(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Puts "score --dir" and the session's directory in front of the given options, so a run works on
// the regatta just written there and not on the current directory.
std::vector<std::string> ScoreArgs(const Session& s, std::vector<std::string> more) {
  std::vector<std::string> args{"score", "--dir", s.dir().string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Read in binary, since the comparisons are byte for byte and line ends count. A file that cannot
// be opened gives an empty string, which then fails against the command's output.
std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::filesystem::path(KELMORIX_GOLDEN_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each fixture is run brief and full, first to standard output and then as --all to a file, and
// all of them must equal the stored printout exactly.
TEST(ScoreCommand, WritesTheInteractiveFileOfEverySystem) {
  for (const Fixture& f : GoldenFixtures()) {
    for (const bool full : {false, true}) {
      const std::string name = f.golden + (full ? "_full.asc" : "_brief.asc");
      SCOPED_TRACE(name);
      // A new session for each printout, so no settings, regatta or results.txt carries over from
      // the one before.
      Session s{test::Headless{}};
      WriteRegatta(s, f);
      // "--class" and "1" must stay the first two items: they are overwritten in place for the
      // second run below.
      std::vector<std::string> args{"--class",     "1",
                                    "--races",     std::to_string(f.races),
                                    "--throwouts", std::to_string(f.throw_outs)};
      if (full) args.push_back("--full");
      // Given only where the fixture has points for it. A class with an RCP result is refused
      // without this option, as the refusal cases below show.
      if (!f.rcp_points.empty()) args.insert(args.end(), {"--rcp-points", f.rcp_points});
      const Result r = RunArgs(ScoreArgs(s, args));
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.err, "");
      const std::string expected = ReadGolden(name);
      EXPECT_EQ(r.out, expected);

      // A one-class regatta scored as every class writes the same, and so does --output.
      args[0] = "--all", args[1] = "--output";
      // The path goes in at index 2, right behind "--output", and becomes its value. The list now
      // reads --all --output results.txt --races N --throwouts N, with --full and --rcp-points
      // still at the end if they were there.
      args.insert(args.begin() + 2, (s.dir() / "results.txt").string());
      const Result all = RunArgs(ScoreArgs(s, args));
      EXPECT_EQ(all.code, 0) << all.err;
      // With --output the text goes to the file alone.
      EXPECT_EQ(all.out, "");
      const Bytes written = s.ReadFile("results.txt");
      EXPECT_EQ(std::string(written.begin(), written.end()), expected);
    }
  }
}

// The races question's default is the apparent race count; a single race and the standings
// alone are what the engine writes for those choices.
TEST(ScoreCommand, SingleRaceAndStandingsMatchTheEngine) {
  const Fixture f = GoldenFixtures()[0];
  // The same choices said twice: as options for the command and as the values handed straight to
  // the engine. single_race picks which engine function to call.
  struct Case {
    std::vector<std::string> args;
    bool single_race;
    ScoringChoices choices;
  };
  // The standings case gives no --races, while the engine is told 3. The two texts agree only if
  // the command finds 3 by itself as the default.
  const Case cases[] = {
      {{"--race", "2", "--no-dncs"}, true, {.ScoredRace = 2}},
      {{"--standings", "--throwouts", "1"},
       false,
       {.RacesToScore = 3, .ThrowOutCount = 1, .StandingsOnly = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    Session s{test::Headless{}};
    WriteRegatta(s, f);
    std::vector<std::string> args{"--class", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = RunArgs(ScoreArgs(s, args));
    ASSERT_EQ(r.code, 0) << r.err;

    // Now the same scoring by direct calls, in the same session and on the same regatta. What the
    // command takes from its options is set here by hand.
    Program& p = s.p();
    p.model.SelectedClass = 1;
    // Matches the options: the single race case passes --no-dncs, the standings case does not.
    p.report.PrintDncs = !c.single_race;
    ASSERT_TRUE(OpenAsciiFile(p, s.dir() / "engine.asc"));
    p.report.AsciiFileOn = true;
    test::ScriptedScoringPrompts prompts;
    if (c.single_race)
      SingleRaceRun(p, c.choices, prompts);
    else
      ScoringRun(p, c.choices, prompts);
    // Closed before it is read back, so that text still held in the stream's buffer is in the file
    // too.
    CloseAsciiFile(p);
    const Bytes engine = s.ReadFile("engine.asc");
    // Two empty texts would compare equal, so the engine must have written something for the next
    // check to mean anything.
    EXPECT_FALSE(engine.empty());
    EXPECT_EQ(r.out, std::string(engine.begin(), engine.end()));
  }
}

// Each refusal: its exit code, the line on standard error, nothing on standard output and the
// regatta's files as they were.
TEST(ScoreCommand, RefusesWithOneLineAndItsExitCode) {
  // What is done to the regatta before the command runs. NoTcf and UnknownCode alter the table
  // before it is written, the next three alter files on disk, and HeldLock takes the directory's
  // lock.
  enum Change { None, NoTcf, UnknownCode, DamagedEntries, NoEntriesFile, SecondRegatta, HeldLock };
  struct Case {
    int fixture;  // of GoldenFixtures()
    Change change;
    std::vector<std::string> args;
    int code;
    std::string message;  // standard error begins with it
  };
  // A message ending in a line break fixes the whole first line. The others stop early, some of
  // them just before a part that varies, such as the directory. "golden.FIN" differs in case from
  // the file on disk and must be refused all the same.
  const Case cases[] = {
      {0, None, {"--class", "5"}, 1, "kelmorix: class 5 is not in use in regatta golden\n"},
      {1,
       NoTcf,
       {"--class", "1", "--rcp-points", "4"},
       1,
       "kelmorix: class 1 (Cruising TCF), race 1, ALBATROSS: the TCF handicap number is missing; "
       "nothing was scored\n"},
      {1,
       None,
       {"--class", "1"},
       1,
       "kelmorix: class 1 (Cruising TCF), race 2, CORMORANT: the result RCP needs the "
       "committee's points: give --rcp-points P\n"},
      {0,
       UnknownCode,
       {"--class", "1"},
       1,
       "kelmorix: class 1 (PHRF Spinnaker), race 2, SEA WOLF: the result \"DFN\" is not a "
       "result code\n"},
      {0, DamagedEntries, {"--class", "1"}, 1, "kelmorix: regatta golden: "},
      // The loader would make an empty one: the command writes no data file.
      {0,
       NoEntriesFile,
       {"--class", "1"},
       1,
       "kelmorix: regatta golden has no entries file golden.fin\n"},
      {4,
       None,
       {"--class", "1", "--race", "2"},
       1,
       "kelmorix: class 1 (Lasers) is scored by finish position: a single race cannot be "
       "scored\n"},
      {0,
       None,
       {"--class", "1", "--regatta", "other"},
       1,
       "kelmorix: there is no regatta other in "},
      {0,
       None,
       {"--class", "1", "--output", "golden.FIN"},
       1,
       "kelmorix: --output golden.FIN: Names ending in .RAC or .FIN"},
      {0,
       None,
       {"--class", "1", "--output", "sub/kelmorix.cfg"},
       1,
       "kelmorix: --output sub/kelmorix.cfg: That name is one of the program's own data files."},
      {0,
       SecondRegatta,
       {"--class", "1"},
       2,
       "kelmorix: there are several regattas (golden, other): choose one with --regatta NAME\n"},
      {0, HeldLock, {"--class", "1"}, 1, "kelmorix: the directory "},
      {0, None, {"--class", "1", "--fast"}, 2, "kelmorix: unknown option \"--fast\"\n"},
      {0, None, {"--class"}, 2, "kelmorix: --class needs a value\n"},
      {0, None, {"--class", "1", "--all"}, 2, "kelmorix: give either --class N or --all\n"},
      {0, None, {}, 2, "kelmorix: give either --class N or --all\n"},
      {0, None, {"--class", "one"}, 2, "kelmorix: --class needs a number, not \"one\"\n"},
      {0, None, {"--class", "13"}, 2, "kelmorix: --class takes 1 to 12, not 13\n"},
      {0,
       None,
       {"--class", "1", "--races", "-1"},
       2,
       "kelmorix: --races needs a number, not \"-1\"\n"},
      {0,
       None,
       {"--class", "1", "--rcp-points", "1.2.3"},
       2,
       "kelmorix: --rcp-points needs a number of 0 or more, not \"1.2.3\"\n"},
      {0, None, {"--all", "--race", "1"}, 2, "kelmorix: --race scores one race of one class"},
  };
  const auto fixtures = GoldenFixtures();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Session s{test::Headless{}};
    // A copy, so that a changed handicap or finish does not leak into later cases using the same
    // fixture.
    Fixture f = fixtures[c.fixture];
    auto& entries = f.regatta.entries;
    // These indexes go with the messages above: entry 0 of fixture 1 is ALBATROSS, entry 2 of
    // fixture 0 is SEA WOLF, and finishes[1] is race 2.
    if (c.change == NoTcf) entries[0].handicap = "0";
    if (c.change == UnknownCode) entries[2].finishes[1] = "DFN";
    WriteRegatta(s, f);
    // A second event file alone, without entries, is enough to make the choice of regatta
    // ambiguous.
    if (c.change == SecondRegatta) s.WriteFile("other.rac", s.ReadFile("golden.rac"));
    if (c.change == NoEntriesFile) std::filesystem::remove(s.dir() / "golden.fin");
    if (c.change == DamagedEntries) {
      Bytes fin = s.ReadFile("golden.fin");
      // Five bytes more than the records take, so the file ends in part of a record.
      fin.resize(fin.size() + 5);
      s.WriteFile("golden.fin", fin);
    }
    // Declared outside the if so that the lock is held while the command runs and can still be
    // asked for its refusal text afterwards.
    std::optional<DirectoryLock> other_copy;
    if (c.change == HeldLock) other_copy.emplace(s.dir());
    // Taken after the change and before the run: the files must stay as the command found them,
    // damage included.
    const Bytes rac = s.ReadFile("golden.rac"), fin = s.ReadFile("golden.fin");
    const Result r = RunArgs(ScoreArgs(s, c.args));
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(s.ReadFile("golden.rac"), rac);
    EXPECT_EQ(s.ReadFile("golden.fin"), fin);
    // An empty file made by the loader might pass the comparison of contents, so its absence is
    // checked directly.
    if (c.change == NoEntriesFile) {
      EXPECT_FALSE(s.Exists("golden.fin"));
    }
    if (other_copy) {
      // The lock's own text is the whole message, so it is compared in full. Lines are counted
      // only for code 1, because a refusal with code 2 may be followed by more text.
      EXPECT_EQ(r.err, other_copy->Refusal() + "\n");
    } else if (c.code == 1) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

// The CSV of a run: the race results and standings of the phrf fixture, one racer renamed so
// that the name needs quoting. tests/golden/results.csv was checked against phrf_brief.asc.
TEST(ScoreCommand, WritesTheResultsAsCsv) {
  Fixture f = GoldenFixtures()[0];
  // A comma and quotes in one name: the field has to be quoted and each inner quote doubled.
  f.regatta.entries[3].racer = "MOREAU, \"P\"";
  Session s{test::Headless{}};
  WriteRegatta(s, f);
  const Result r = RunArgs(
      ScoreArgs(s, {"--class", "1", "--races", "3", "--throwouts", "1", "--format", "csv"}));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, ReadGolden("results.csv"));

  // Every class of the regatta, to a file, is the same table.
  const Result all = RunArgs(ScoreArgs(s, {"--all", "--races", "3", "--throwouts", "1", "--format",
                                           "csv", "--output", (s.dir() / "r.csv").string()}));
  EXPECT_EQ(all.code, 0) << all.err;
  const Bytes written = s.ReadFile("r.csv");
  EXPECT_EQ(std::string(written.begin(), written.end()), r.out);
}

// Each data file as CSV: its header and a row per record, the data files as they were.
TEST(ScoreCommand, ExportsEachDataFileAsCsv) {
  struct Case {
    std::string kind;
    std::string header_start;
    std::string row_start;  // the first record's row begins with it
    size_t rows;            // header included
  };
  // The row counts include the header: five entries make 6, one skipper left after the deleted one
  // is skipped makes 2, and two handicaps make 3. The skipper O"Neil, Jr must come out as
  // "O""Neil, Jr".
  const Case cases[] = {
      {"entries", "entry,racer,yacht type,class,", "1,WINDSONG,", 6},
      {"skippers", "last name,first name,racer,crew,", "\"O\"\"Neil, Jr\",Sean,", 2},
      {"handicaps", "yacht type,phrf,tcf,portsmouth,", "J/24,171,0.950,", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Session s{test::Headless{}};
    WriteRegatta(s, GoldenFixtures()[0]);
    Skipper skipper;
    skipper.LastName = "O\"Neil, Jr";
    skipper.FirstName = "Sean";
    Skipper deleted;  // an empty last name: not exported
    // Room for two records back to back; the second is encoded one record size further on.
    Bytes skippers(2 * SkipperRecord::Size);
    SkipperRecord::Encode(skipper, skippers.data());
    SkipperRecord::Encode(deleted, skippers.data() + SkipperRecord::Size);
    s.WriteFile(SkipperFileName, skippers);
    HandicapItem j24, laser;
    j24.YachtType = "J/24", j24.PhrfNumber = "171", j24.TcfNumber = "0.950";
    laser.YachtType = "LASER";
    Bytes handicaps(2 * HandicapRecord::Size);
    HandicapRecord::Encode(j24, handicaps.data());
    HandicapRecord::Encode(laser, handicaps.data() + HandicapRecord::Size);
    s.WriteFile(HandicapFileName, handicaps);
    const Bytes fin = s.ReadFile("golden.fin");

    const Result r = RunArgs({"export", c.kind, "--dir", s.dir().string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, c.header_start.size()), c.header_start);
    const size_t first_row = r.out.find("\r\n") + 2;
    EXPECT_EQ(r.out.substr(first_row, c.row_start.size()), c.row_start) << r.out;
    size_t lines = 0;
    // Counts line ends, stepping past each one found, so a last row without its own line end would
    // come up one short.
    for (size_t at = 0; (at = r.out.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, c.rows) << r.out;
    EXPECT_EQ(s.ReadFile(SkipperFileName), skippers);
    EXPECT_EQ(s.ReadFile(HandicapFileName), handicaps);
    EXPECT_EQ(s.ReadFile("golden.fin"), fin);

    const Result to_file = RunArgs(
        {"export", c.kind, "--dir", s.dir().string(), "--output", (s.dir() / "out.csv").string()});
    EXPECT_EQ(to_file.code, 0) << to_file.err;
    const Bytes written = s.ReadFile("out.csv");
    EXPECT_EQ(std::string(written.begin(), written.end()), r.out);
  }
}

// All cases share one session, since a refused command must write nothing; the entries file is
// compared once at the end.
TEST(ScoreCommand, RefusesBadFormatsAndExports) {
  Session s{test::Headless{}};
  WriteRegatta(s, GoldenFixtures()[0]);
  const Bytes fin = s.ReadFile("golden.fin");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {ScoreArgs(s, {"--class", "1", "--format", "xml"}), 2,
       "kelmorix: --format takes text, csv or html, not \"xml\"\n"},
      {ScoreArgs(s, {"--class", "1", "--format"}), 2, "kelmorix: --format needs a value\n"},
      {{"export"}, 2, "kelmorix: export needs entries, skippers or handicaps\n"},
      {{"export", "boats"}, 2, "kelmorix: export takes entries, skippers or handicaps, not"},
      {{"export", "skippers", "--fast"}, 2, "kelmorix: unknown option \"--fast\"\n"},
      {{"export", "skippers", "--regatta", "golden"}, 2, "kelmorix: --regatta is for export"},
      {{"export", "skippers", "--dir", s.dir().string(), "--output",
        (s.dir() / SkipperFileName).string()},
       1,
       "kelmorix: --output "},
      {{"export", "entries", "--dir", s.dir().string(), "--output", "golden.FIN"},
       1,
       "kelmorix: --output golden.FIN: Names ending in .RAC or .FIN"},
      {{"export", "entries", "--dir", s.dir().string(), "--regatta", "other"},
       1,
       "kelmorix: there is no regatta other in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Result r = RunArgs(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(s.ReadFile("golden.fin"), fin);
}

// Two boats that swapped places: the classic count-back leaves them tied, today's rules put the
// winner of the last race ahead. --rules decides for one run, whatever the club's setting says,
// and leaves the setting as it was.
TEST(ScoreCommand, RulesOptionOverridesTheClubsSettingForOneRun) {
  Session s;
  s.p().settings.RulesByte = static_cast<uint8_t>(ScoringRules::AppendixA);
  SaveSettings(s.p());
  const Bytes settings = s.ReadFile("kelmorix.cfg");
  // Both start at 10:00:00. ALPHA finishes at 10:10:00 and then 10:11:00, BRAVO the other way
  // round, so each has a first and a second. Only the last race, won by BRAVO, can part them.
  test::MakeRegatta(s,
                    {.name = "swap",
                     .classes = {{1, "Lasers", "T", {"10:00:00", "10:00:00"}}},
                     .entries = {{.racer = "ALPHA", .sail = "1", .finishes = {"101000", "101100"}},
                                 {.racer = "BRAVO", .sail = "2", .finishes = {"101100", "101000"}}},
                     .selected_class = 1});
  // With no option the saved Appendix A setting decides the tie; classic must override it, and
  // appendix-a must agree with it.
  const struct {
    std::vector<std::string> more;
    bool decided;
  } cases[] = {{{}, true}, {{"--rules", "classic"}, false}, {{"--rules", "appendix-a"}, true}};
  for (const auto& c : cases) {
    std::vector<std::string> more{"--class", "1", "--standings"};
    more.insert(more.end(), c.more.begin(), c.more.end());
    const Result r = RunArgs(ScoreArgs(s, more));
    ASSERT_EQ(r.code, 0) << r.err;
    // The standings carry "by A8.2" when that rule broke the tie, so its presence shows which
    // rules were used.
    EXPECT_EQ(r.out.find("by A8.2") != std::string::npos, c.decided) << r.out;
  }
  const Result bad = RunArgs(ScoreArgs(s, {"--class", "1", "--rules", "isaf"}));
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.err.substr(0, bad.err.find('\n')),
            "kelmorix: --rules takes classic or appendix-a, not \"isaf\"");
  EXPECT_EQ(s.ReadFile("kelmorix.cfg"), settings);
}

TEST(ScoreCommand, HelpVersionAndTheInteractiveProgram) {
  const Result help = RunArgs({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, CommandUsage());
  EXPECT_NE(help.out.find("kelmorix score"), std::string::npos);
  const Result version = RunArgs({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "kelmorix 8.1\n");
  // With no arguments there is no command to run, and -1, unlike the exit codes 0 to 2, leaves the
  // caller to start the interactive program.
  EXPECT_EQ(RunArgs({}).code, -1);
  const Result other = RunArgs({"print"});
  EXPECT_EQ(other.code, 2);
  // An unknown command gets the usage text after its one-line message, all on standard error.
  EXPECT_EQ(other.err, "kelmorix: unknown command \"print\"\n" + CommandUsage());
}

}  // namespace
}  // namespace kx
