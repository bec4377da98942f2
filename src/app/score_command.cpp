/*
 * Carries out the score, export and import commands without a terminal. RunCommand picks the
 * command, and a score or export run checks its options and output name before it opens the data
 * directory and loads a regatta. Scoring then runs the same engine as the menus: its questions and
 * warnings go through CommandScoringPrompts, its text goes to a scratch file, and the pages object
 * in the prompts collects the state for CSV and HTML. The result is written to its destination
 * only after scoring has succeeded. UsageError and Refused carry failures up to RunCommand, which
 * turns them into exit codes 2 and 1.
 */
#include "app/score_command.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/command_support.hpp"
#include "app/import_command.hpp"
#include "base/directory_lock.hpp"
#include "base/errors.hpp"
#include "base/numbers.hpp"
#include "base/record_file.hpp"
#include "publish/results_csv.hpp"
#include "publish/results_pages.hpp"
#include "scoring/scoring_menu_prompts.hpp"
#include "scoring/scoring_run.hpp"
#include "scoring/scoring_state.hpp"
#include "screen/printer.hpp"
#include "screen/terminal.hpp"
#include "shell/data_files.hpp"
#include "shell/output_menu.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/regatta_selection.hpp"
#include "shell/report_sink.hpp"
#include "shell/settings.hpp"

#ifndef KELMORIX_VERSION
// Used when the build defines no version: --version then prints "kelmorix unknown".
#define KELMORIX_VERSION "unknown"
#endif

namespace kx {

namespace {

namespace fs = std::filesystem;

// The optional fields keep "not given" apart from a real value: --races 0 asks for no races, while
// leaving --races out falls back to the apparent race count in RunScoring.
struct ScoreOptions {
  fs::path dir;
  std::optional<std::string> regatta;
  int class_number = 0;  // 0: --all
  bool all = false;
  std::optional<int> races;
  int throw_outs = 0;
  std::optional<int> race;
  bool standings = false;
  bool full = false;
  bool no_dncs = false;
  std::optional<Real6> rcp_points;
  std::optional<std::string> rcp_text;
  std::optional<fs::path> output;
  AsciiFileKind format = AsciiFileKind::Text;  // --format text, csv or html
  std::optional<ScoringRules> rules;           // --rules: the club's setting when not given
};

// A whole number from `lowest` to `highest`, digits only.
int ReadCount(const std::string& option, const std::string& text, int lowest, int highest) {
  // The limit of four characters keeps std::stoi from overflowing, and a sign or space fails the
  // digit test. Leading zeros count towards the limit: "0012" reads as 12, "00012" is refused.
  if (text.empty() || text.size() > 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw UsageError{option + " needs a number, not \"" + text + "\""};
  const int value = std::stoi(text);
  // Both bounds are allowed: with 0 to 11, "11" passes and "12" gets this message.
  if (value < lowest || value > highest)
    throw UsageError{option + " takes " + std::to_string(lowest) + " to " +
                     std::to_string(highest) + ", not " + text};
  return value;
}

// Points as the RCP question takes them: digits with at most one decimal point.
Real6 ReadPoints(const std::string& text) {
  const auto digits =
      std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const auto points = std::count(text.begin(), text.end(), '.');
  // Digits and points together must account for the whole text. "1.5" has 2 digits and 1 point for
  // 3 characters and passes; "-1" counts 1 of 2 and is refused, as are "." for its lack of a digit
  // and "1.2.3" for its second point. ".5" and "5." pass.
  if (digits == 0 || points > 1 || digits + points != static_cast<long>(text.size()))
    throw UsageError{"--rcp-points needs a number of 0 or more, not \"" + text + "\""};
  return ReadNumber(text);
}

// Starts at index 1 because args[0] is the command word. A repeated option simply overwrites the
// earlier value. Rules between options are checked after the loop, so the order in which they are
// typed does not matter.
ScoreOptions ParseScore(const std::vector<std::string>& args) {
  ScoreOptions o;
  bool class_given = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop's own step then goes past it. The reference a still
    // names the option for the messages. The value is taken whatever it looks like: "--regatta
    // --full" gives a regatta called "--full".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++i];
    };
    if (a == "--dir") {
      o.dir = value();
    } else if (a == "--regatta") {
      o.regatta = value();
    } else if (a == "--class") {
      o.class_number = ReadCount(a, value(), 1, MaxClasses);
      class_given = true;
    } else if (a == "--all") {
      o.all = true;
    } else if (a == "--races") {
      o.races = ReadCount(a, value(), 0, MaxRaces);
    } else if (a == "--throwouts") {
      o.throw_outs = ReadCount(a, value(), 0, 11);
    } else if (a == "--race") {
      o.race = ReadCount(a, value(), 1, MaxRaces);
    } else if (a == "--standings") {
      o.standings = true;
    } else if (a == "--full") {
      o.full = true;
    } else if (a == "--no-dncs") {
      o.no_dncs = true;
    } else if (a == "--rcp-points") {
      o.rcp_text = value();
      o.rcp_points = ReadPoints(*o.rcp_text);
    } else if (a == "--output") {
      o.output = value();
    } else if (a == "--rules") {
      const std::string& name = value();
      o.rules = ScoringRulesNamed(name);
      if (!o.rules) throw UsageError{"--rules takes classic or appendix-a, not \"" + name + "\""};
    } else if (a == "--format") {
      const std::string& format = value();
      if (format == "text") {
        o.format = AsciiFileKind::Text;
      } else if (format == "csv") {
        o.format = AsciiFileKind::Csv;
      } else if (format == "html") {
        o.format = AsciiFileKind::Html;
      } else {
        throw UsageError{"--format takes text, csv or html, not \"" + format + "\""};
      }
    } else {
      throw UsageError{"unknown option \"" + a + "\""};
    }
  }
  // The two flags are equal both when neither option was given and when both were, so one
  // comparison refuses both cases.
  if (class_given == o.all) throw UsageError{"give either --class N or --all"};
  if (o.race && (o.all || o.standings))
    throw UsageError{"--race scores one race of one class: not with --all or --standings"};
  if (o.all && o.standings) throw UsageError{"--standings is for one class: not with --all"};
  return o;
}

std::string ClassText(const Program& p, int class_number) {
  return "class " + std::to_string(class_number) + " (" + p.model.ClassName[class_number].str() +
         ")";
}

// The engine's questions answered from the options, what it tells written to standard error.
class CommandScoringPrompts : public ScoringPrompts {
 public:
  // Keeps references to the program, the options and the error stream, so all three must outlive
  // this object.
  CommandScoringPrompts(Program& p, const ScoreOptions& o, std::ostream& err)
      : p_(p), options_(o), err_(err) {}

  // ElapsedTimeError and a missing handicap come without a race number, so their messages use
  // race_. It must be set here when scoring does not begin at race 1.
  void StartClass(int first_race) { race_ = first_race; }

  // The one --rcp-points value answers for any race and racer. Without it the run is given up by
  // exception, since there is nobody to ask.
  Real6 RcpPoints(int race, std::string_view racer_name) override {
    if (options_.rcp_points) return *options_.rcp_points;
    throw Refused{Where(race, racer_name) +
                  ": the result RCP needs the committee's points: give --rcp-points P"};
  }
  // Only warns: the method returns normally and leaves the times as they are.
  void ElapsedTimeError(std::string_view racer_name, std::string_view finish,
                        std::string_view start_time) override {
    err_ << "kelmorix: " << Where(race_, racer_name) << ": the finish " << finish
         << " is not after the start " << start_time << "; scored as it is\n";
  }
  void CorrectedTimeOutOfRange(std::string_view racer_name, int race, Real6 seconds) override {
    std::string line = CorrectedTimeOutOfRangeLines(racer_name, race, seconds).front();
    line[0] = 'r';  // "Race 2, ..." follows the class
    err_ << "kelmorix: " << ClassText(p_, p_.model.SelectedClass) << ", " << line
         << " Scored as it is.\n";
  }
  // Only tells the reason. The run itself ends through the ScoringStopped exception, which
  // RunScore turns into exit code 1 without a second message.
  void Stop(const ScoringStopped& stop) override {
    if (stop.Kind == ScoringStopKind::MissingHandicap) {
      err_ << "kelmorix: " << Where(race_, stop.RacerName) << ": the " << stop.NumberKind
           << " handicap number is missing; nothing was scored\n";
    } else {
      err_ << "kelmorix: " << ClassText(p_, p_.model.SelectedClass)
           << ": the class has no scoring method; nothing was scored\n";
    }
  }
  void AdjustmentsNotice(const FileNotice& notice) override {
    err_ << "kelmorix: regatta " << p_.model.RegattaName.str() << ": " << JoinNotice(notice)
         << "\n";
  }
  // Keeps race_ on the race being worked on: once race 3 is scored, a bad finish is reported for
  // race 4. ClassScored goes back to 1, so that under --all the next class does not carry on the
  // count of the last.
  void RaceScored(int race) override { race_ = race + 1; }
  void ClassScored(int) override { race_ = 1; }
  void RaceResultsReady(const Program& p, const ScoringRunState& s) override {
    pages_.RaceResultsReady(p, s);
  }
  void StandingsReady(const Program& p, const ScoringRunState& s) override {
    pages_.StandingsReady(p, s);
  }

  // Read by RunScore after the run, when the pages have been handed the results; before that there
  // is nothing to build a page from.
  const ResultsPages& Pages() const { return pages_; }

 private:
  std::string Where(int race, std::string_view racer) const {
    return ClassText(p_, p_.model.SelectedClass) + ", race " + std::to_string(race) + ", " +
           std::string(racer);
  }

  Program& p_;
  const ScoreOptions& options_;
  std::ostream& err_;
  int race_ = 1;
  ResultsPages pages_;
};

// As choosing the regatta at the start of the program leaves it.
void LoadRegatta(Program& p, const ScoreOptions& o, std::ostream& err) {
  // The regatta has to be opened first, because the entries path and the loader below get only the
  // program and find the regatta through it.
  const std::string name = ShownText(OpenRegatta(p, o.regatta, err));
  // The loader would create a missing entries file, and the command writes no data file.
  if (!FileReadable(EntriesFilePath(p)))
    throw Refused{"regatta " + name + " has no entries file " + name + EntriesFileExtension};
  // A damaged entries file is refused before anything is scored, so no text is half written.
  if (const EntriesLoad load = LoadEntriesFile(p); !load.Notice.Empty())
    throw Refused{"regatta " + name + ": " + JoinNotice(load.Notice)};
  // As the scoring menu's visit sets it.
  p.model.LoadAllClasses = false;
}

// Where the text goes: refused when it would replace one of the program's own files.
void CheckOutputName(const fs::path& output) {
  // Only the last part of the path is tested, so the directory in front may have any name.
  // "results/" has an empty last part and is refused.
  const std::string name = output.filename().string();
  if (name.empty() || name == "." || name == "..")
    throw Refused{"--output " + output.string() + ": name a file"};
  if (const std::string problem = AsciiFileNameProblem(name); !problem.empty())
    throw Refused{"--output " + output.string() + ": " + problem};
}

// The text to --output, or to standard output without it.
void WriteOutput(const std::optional<fs::path>& output, const std::string& text,
                 std::ostream& out) {
  if (output) {
    // Binary mode writes the line ends exactly as the text holds them. A failed open makes the
    // write below fail too, so one test covers both, and the flush brings out a write error while
    // it can still be reported.
    std::ofstream file(*output, std::ios::binary | std::ios::trunc);
    if (!(file << text) || !file.flush())
      throw Refused{"--output " + output->string() + ": the file cannot be written"};
  } else {
    out << text;
    out.flush();
  }
}

// A file of its own under the temporary directory, removed when this goes.
class ScratchFile {
 public:
  // mkstemp creates the file and puts its unique name into the pattern in place, which is why
  // path_ is taken afterwards. The descriptor is closed because OpenAsciiFile is given the path.
  // If this throws, no file was made and the destructor does not run.
  ScratchFile() {
    std::string pattern = (fs::temp_directory_path() / "kelmorix-score-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw Refused{"no temporary file can be created"};
    close(fd);
    path_ = pattern;
  }
  ~ScratchFile() {
    std::error_code ec;
    // The error code form does not throw, which matters in a destructor that may run while another
    // exception is unwinding.
    fs::remove(path_, ec);
  }
  // A copy would delete the file while the other object still names it.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Turns the options into the engine's choices and starts one of three runs: all classes, one race
// of a class, or a whole class. Refusals here come before the engine has been started.
void RunScoring(Program& p, const ScoreOptions& o, CommandScoringPrompts& prompts) {
  ScoringChoices choices;
  choices.ThrowOutCount = o.throw_outs;
  choices.StandingsOnly = o.standings;
  choices.ApparentRaceCount = ApparentRaceCount(p);
  // A given --races is already within 0 to MaxRaces from ReadCount, so only the count worked out
  // from the entries needs the clamp.
  choices.RacesToScore = o.races ? *o.races : std::clamp(choices.ApparentRaceCount, 0, MaxRaces);
  if (o.all) {
    // Looks through all the classes before any is scored, so one class without a method refuses
    // the whole run instead of ending it halfway. Classes not in use are passed over.
    for (int c = 1; c <= MaxClasses; ++c)
      if (ClassInUse(p.model, c) && ClassScoringSystem(p.model, c) == ScoringSystem::None)
        throw Refused{ClassText(p, c) + ": the class has no scoring method; nothing was scored"};
    AllClassesRun(p, choices, prompts);
    return;
  }
  const int c = o.class_number;
  if (!ClassInUse(p.model, c))
    throw Refused{"class " + std::to_string(c) + " is not in use in regatta " +
                  p.model.RegattaName.str()};
  // Must come before SelectedClassSystem, which has only the program to go by, and before the run,
  // since the prompts name this class in their messages.
  p.model.SelectedClass = c;
  if (o.race) {
    if (ScoredByPosition(SelectedClassSystem(p)))
      throw Refused{ClassText(p, c) +
                    " is scored by finish position: a single race cannot be scored"};
    choices.ScoredRace = *o.race;
    // Throw-outs have no meaning for a single race, so a --throwouts given along with --race has
    // no effect.
    choices.ThrowOutCount = 0;
    // With --race 5 a warning then names race 5 and not the starting value of 1.
    prompts.StartClass(*o.race);
    SingleRaceRun(p, choices, prompts);
  } else {
    ScoringRun(p, choices, prompts);
  }
}

// Options and output name are checked first, so a mistyped command ends before the data directory
// is opened. The scratch file is declared after the directory and therefore removed before it is
// let go.
int RunScore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ScoreOptions o = ParseScore(args);
  if (o.output) CheckOutputName(*o.output);
  CommandDirectory dir(o.dir);
  if (const std::string refusal = dir.Refusal(); !refusal.empty()) {
    err << refusal << "\n";
    return 1;
  }
  Program& p = dir.program();
  LoadRegatta(p, o, err);
  if (o.rules) OverrideScoringRules(p, *o.rules);

  ScratchFile scratch;
  if (!OpenAsciiFile(p, scratch.path())) throw Refused{"no temporary file can be written"};
  // Sends the printout to the scratch file and not to a printer. PrintDncs is the reverse of the
  // option: it is on unless --no-dncs was given.
  p.report.AsciiFileOn = true;
  p.report.PrinterOn = false;
  p.report.FullPrintout = o.full;
  p.report.PrintDncs = !o.no_dncs;
  CommandScoringPrompts prompts(p, o, err);
  // Any failure in here leaves before WriteOutput, so an existing --output file keeps its old
  // contents when scoring does not finish.
  try {
    RunScoring(p, o, prompts);
  } catch (const ScoringStopped&) {
    return 1;  // the prompts have said why
  } catch (const UnknownPenaltyCode& e) {
    throw Refused{ClassText(p, p.model.SelectedClass) + ", race " + std::to_string(e.Race) + ", " +
                  e.RacerName + ": the result \"" + e.Finish + "\" is not a result code"};
  } catch (const OutputFailed& e) {
    throw Refused{e.message};
  }
  // Closed before the file is read back, so that the text is complete on disk.
  CloseAsciiFile(p);

  // The text printouts are written all the same: the CSV and the page are taken from the state
  // they saw.
  std::ifstream in(scratch.path(), std::ios::binary);
  // Text format returns the scratch file byte for byte; the empty braces are the end-of-stream
  // iterator. The other formats leave the scratch text unread.
  const std::string text = o.format == AsciiFileKind::Text
                               ? std::string(std::istreambuf_iterator<char>(in), {})
                               : prompts.Pages().PageFor(p, o.format);
  WriteOutput(o.output, text, out);
  return 0;
}

struct ExportOptions {
  ExportKind kind = ExportKind::Entries;
  fs::path dir;
  std::optional<std::string> regatta;
  std::optional<fs::path> output;
};

// The kind must follow the word export directly: "export --dir X entries" is refused because
// "--dir" is taken as the kind. Options start at index 2.
ExportOptions ParseExport(const std::vector<std::string>& args) {
  ExportOptions o;
  if (args.size() < 2) throw UsageError{"export needs entries, skippers or handicaps"};
  const std::string& what = args[1];
  if (what == "entries") {
    o.kind = ExportKind::Entries;
  } else if (what == "skippers") {
    o.kind = ExportKind::Skippers;
  } else if (what == "handicaps") {
    o.kind = ExportKind::Handicaps;
  } else {
    throw UsageError{"export takes entries, skippers or handicaps, not \"" + what + "\""};
  }
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++i];
    };
    if (a == "--dir") {
      o.dir = value();
    } else if (a == "--regatta") {
      o.regatta = value();
    } else if (a == "--output") {
      o.output = value();
    } else {
      throw UsageError{"unknown option \"" + a + "\""};
    }
  }
  // Tested after the loop and refused rather than ignored, since RunExport opens a regatta only
  // for entries.
  if (o.regatta && o.kind != ExportKind::Entries)
    throw UsageError{"--regatta is for export entries"};
  return o;
}

int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ExportOptions o = ParseExport(args);
  if (o.output) CheckOutputName(*o.output);
  CommandDirectory dir(o.dir);
  if (const std::string refusal = dir.Refusal(); !refusal.empty()) {
    err << refusal << "\n";
    return 1;
  }
  Program& p = dir.program();
  if (o.kind == ExportKind::Entries) {
    // LoadRegatta takes score options but reads only the regatta name from them, so the other
    // defaults do not matter here.
    ScoreOptions regatta;
    regatta.dir = o.dir;
    regatta.regatta = o.regatta;
    LoadRegatta(p, regatta, err);
  }
  // The whole CSV is built before WriteOutput opens the file, so a failed export does not empty an
  // existing one.
  WriteOutput(o.output, ExportCsv(p, o.kind), out);
  return 0;
}

}  // namespace

// Printed to standard output for --help and to standard error after a usage error. The text is
// kept by hand: an option added to ParseScore or ParseExport must be added here too.
std::string CommandUsage() {
  return "usage: kelmorix [--help | --version]\n"
         "       kelmorix score [--dir DIR] [--regatta NAME] (--class N | --all)\n"
         "                      [--races R] [--throwouts T] [--race K] [--standings]\n"
         "                      [--full] [--no-dncs] [--rcp-points P]\n"
         "                      [--rules classic|appendix-a] [--format text|csv|html]\n"
         "                      [--output FILE]\n"
         "       kelmorix export (entries | skippers | handicaps) [--dir DIR]\n"
         "                      [--regatta NAME] [--output FILE]\n" +
         ImportUsage();
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::istringstream no_answer;
  return RunCommand(args, no_answer, out, err);
}

int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  if (args.empty()) return -1;
  // Looked for anywhere in the arguments and before any command is parsed, so "score --class 99
  // --help" prints the usage and returns 0.
  if (std::find(args.begin(), args.end(), "--help") != args.end() ||
      std::find(args.begin(), args.end(), "-h") != args.end()) {
    out << CommandUsage();
    return 0;
  }
  // Counts only when it stands alone: "score --version" reaches ParseScore and ends as an unknown
  // option with code 2.
  if (args.size() == 1 && args[0] == "--version") {
    out << "kelmorix " << KELMORIX_VERSION << "\n";
    return 0;
  }
  // Commands report failure by throwing, and the handlers here choose the exit code. Only a usage
  // error repeats the usage text.
  try {
    if (args[0] == "score") return RunScore(args, out, err);
    if (args[0] == "export") return RunExport(args, out, err);
    if (args[0] == "import") return RunImport(args, in, out, err);
    throw UsageError{"unknown command \"" + args[0] + "\""};
  } catch (const UsageError& e) {
    err << "kelmorix: " << e.message << "\n" << CommandUsage();
    return 2;
  } catch (const Refused& e) {
    err << "kelmorix: " << e.message << "\n";
    // RuntimeError derives from std::runtime_error, so its handler has to stand before the general
    // one. A range check failure prints "kelmorix: Runtime error 201 at Array1." and returns 1,
    // not 201.
    return 1;
  } catch (const RuntimeError& e) {
    err << "kelmorix: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "kelmorix: " << e.what() << "\n";
    return 1;
  }
}

int RunCommandLine(int argc, char** argv) {
  // Leaves out the program's name: argc 3 gives the two arguments argv[1] and argv[2]. With argc 0
  // both ends of the range are argv, so the list is empty and RunCommand returns -1.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 0));
  return RunCommand(args, std::cin, std::cout, std::cerr);
}

}  // namespace kx
