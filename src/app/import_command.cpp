/*
 * Adds the rows of a CSV file to a regatta's entries or to the skipper file, from the command
 * line. Import reads the options, takes the directory, loads the regatta if entries are wanted,
 * and hands the CSV table to ImportEntries or ImportSkippers. Both plan the whole import first,
 * show what happens to each row, ask, and only then write, in a single save. A refused row does
 * not stop the others. Problems that end the run are thrown from wherever they arise, and
 * RunImport turns them into a message and an exit code.
 */
#include "app/import_command.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/command_support.hpp"
#include "base/cp437.hpp"
#include "base/directory_lock.hpp"
#include "base/errors.hpp"
#include "base/record_file.hpp"
#include "publish/csv_import.hpp"
#include "screen/printer.hpp"
#include "screen/terminal.hpp"
#include "shell/data_files.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/regatta_selection.hpp"
#include "shell/settings.hpp"
#include "skippers/skipper_file.hpp"

namespace kx {

namespace {

namespace fs = std::filesystem;

// Far more than 600 skippers or 120 entries take, even with every column a form adds; a larger
// file is not one of these and is not read into memory.
constexpr std::uintmax_t kLargestImportFile = 8u << 20;

// An empty `dir` means the current directory; without `regatta` the only regatta in the directory
// is taken.
struct ImportOptions {
  bool skippers = false;
  fs::path file;
  fs::path dir;
  std::optional<std::string> regatta;
  bool yes = false;
};

// args[0] is the command word itself and args[1] says what to import, so the options and the file
// start at args[2]. They may come in any order.
ImportOptions ParseImport(const std::vector<std::string>& args) {
  ImportOptions o;
  if (args.size() < 2) throw UsageError{"import needs entries or skippers"};
  if (args[1] == "skippers") {
    o.skippers = true;
  } else if (args[1] != "entries") {
    throw UsageError{"import takes entries or skippers, not \"" + PrintableText(args[1]) + "\""};
  }
  // Kept as an optional until the end, so that a file argument counts as given even when it is an
  // empty text.
  std::optional<fs::path> file;
  bool options_end = false;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on, so the loop does not see the value again. The value is taken as it stands:
    // "--dir --yes" names a directory "--yes".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++i];
    };
    // After "--" everything is a file name, which lets a file such as "-new.csv" be imported.
    if (!options_end && a == "--") {
      options_end = true;
    } else if (!options_end && a == "--dir") {
      o.dir = value();
    } else if (!options_end && a == "--regatta") {
      o.regatta = value();
    } else if (!options_end && a == "--yes") {
      o.yes = true;
    } else if (!options_end && a.size() > 1 && a[0] == '-') {
      throw UsageError{"unknown option \"" + PrintableText(a) + "\""};
    } else if (file) {
      throw UsageError{"import takes one file, not also \"" + PrintableText(a) + "\""};
    } else {
      file = a;
    }
  }
  if (!file) throw UsageError{"import " + args[1] + " needs the CSV file to read"};
  if (o.regatta && o.skippers) throw UsageError{"--regatta is for import entries"};
  o.file = *file;
  return o;
}

std::string Shown(const fs::path& path) {
  return PrintableText(path.string());
}

// Looks at kind and size before opening, so a directory or a huge file is refused without being
// read. Links are followed, so a link to a regular file will do.
std::string ReadImportFile(const fs::path& file) {
  std::error_code ec;
  // A missing file may show up as an error code or just as a status of "not found"; the test below
  // takes both.
  const auto status = fs::status(file, ec);
  if (ec || !fs::exists(status)) throw Refused{Shown(file) + ": there is no such file"};
  if (!fs::is_regular_file(status)) throw Refused{Shown(file) + ": this is not a file"};
  const auto size = fs::file_size(file, ec);
  if (ec) throw Refused{Shown(file) + ": the file cannot be read"};
  if (size > kLargestImportFile)
    throw Refused{Shown(file) + " is not a CSV file of entries or skippers: it is " +
                  std::to_string(size) + " bytes long"};
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // A failed open sets the fail bit without the end-of-file bit, and is caught here.
  if (!in && !in.eof()) throw Refused{Shown(file) + ": the file cannot be read"};
  if (in.bad()) throw Refused{Shown(file) + ": the file cannot be read"};
  return text;
}

// As choosing the regatta leaves it, with every entry loaded. Nothing is written: a missing
// entries file stands for a regatta without entries and is created only by the save.
void LoadRegatta(Program& p, const ImportOptions& o, std::ostream& err) {
  const std::string shown = ShownText(OpenRegatta(p, o.regatta, err));
  if (!FileReadable(EntriesFilePath(p))) {
    // A file that is there but cannot be read must not pass for a missing one: the regatta would
    // seem empty, and the save would then put only the new rows in place of its entries.
    if (fs::exists(EntriesFilePath(p)))
      throw Refused{"regatta " + shown + ": the entries file cannot be read"};
    // LoadEntriesFile is not run on this path, so the state of an empty, completely loaded regatta
    // is set by hand.
    p.model.EntryCount = 0;
    p.model.EntriesAreWholeFile = true;
    return;
  }
  // Any notice stops the import, since the later save writes what the model holds.
  if (const EntriesLoad load = LoadEntriesFile(p); !load.Notice.Empty())
    throw Refused{"regatta " + shown + ": " + JoinNotice(load.Notice)};
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void PrintColumns(std::ostream& out, const ImportColumns& columns) {
  // The export's 24 finish columns are told as one.
  const size_t finishes = static_cast<size_t>(
      std::count_if(columns.NotImported.begin(), columns.NotImported.end(),
                    [](const std::string& name) { return name.rfind("finish ", 0) == 0; }));
  std::string not_imported;
  for (const auto& name : columns.NotImported) {
    // Only when all the finish columns are there are they left out here and told below as "finish
    // 1..24", at the end of the list. With fewer, each is named by itself.
    if (finishes == static_cast<size_t>(MaxRaces) && name.rfind("finish ", 0) == 0) continue;
    not_imported += (not_imported.empty() ? "" : ", ") + name;
  }
  if (finishes == static_cast<size_t>(MaxRaces))
    not_imported +=
        (not_imported.empty() ? "finish 1.." : ", finish 1..") + std::to_string(MaxRaces);
  if (!not_imported.empty()) out << "Not imported: the columns " << not_imported << ".\n";
  if (!columns.Unknown.empty()) {
    std::string unknown;
    for (const auto& name : columns.Unknown)
      unknown += (unknown.empty() ? "\"" : ", \"") + name + "\"";
    out << "Not used: the columns " << unknown << ", which the program does not know.\n";
  }
}

// The rows, one line each: what is added (with `added` telling the rest of the line) and what
// is refused and why.
template <typename Describe>
void PrintRows(std::ostream& out, const std::vector<ImportRow>& rows, Describe added) {
  // Counts the added rows only, as the index into the plan's Added list: if rows 1 and 3 are added
  // and row 2 is refused, they get 0 and 1. This needs Added to be in the order of the rows.
  size_t next = 0;
  for (const ImportRow& row : rows) {
    out << "  row " << row.Row << ": ";
    if (row.Added()) {
      out << "add " << row.RacerName << added(next++) << "\n";
    } else {
      out << "refused: " << (row.RacerName.empty() ? "" : row.RacerName + ": ") << row.Problem
          << "\n";
    }
  }
}

// Builds the end of a row's line and skips parts without a value: "class" with "1", "sail" with ""
// and "handicap" with "120" give ": class 1, handicap 120". An empty label shows the value alone,
// and with no values at all the text is empty.
std::string Detail(std::initializer_list<std::pair<const char*, std::string>> parts) {
  std::string text;
  for (const auto& [label, value] : parts) {
    if (value.empty()) continue;
    text += (text.empty() ? ": " : ", ") + std::string(label) + (*label ? " " : "") + value;
  }
  return text;
}

// NothingToAdd ends with exit code 0, AllRefused with 1.
enum class Verdict { Write, NothingToAdd, AllRefused };

// The counts, and whether the question comes next, nothing is to be done, or nothing could be.
Verdict Summarise(std::ostream& out, const std::vector<ImportRow>& rows, size_t added,
                  const std::string& file) {
  const size_t refused = rows.size() - added;
  if (rows.empty()) {
    out << "Nothing to add: " << file << " has no rows after its header.\n";
    return Verdict::NothingToAdd;
  }
  if (added == 0) {
    out << "Nothing to add: every row is refused.\n";
    // Running the same import twice is no failure: when every row is refused because it is already
    // there, the verdict is NothingToAdd. One row refused for another reason makes it AllRefused.
    // An empty table has returned above, as all_of would be true for it.
    const bool all_there =
        std::all_of(rows.begin(), rows.end(), [](const ImportRow& r) { return r.AlreadyThere; });
    return all_there ? Verdict::NothingToAdd : Verdict::AllRefused;
  }
  out << Plural(added, "row", "rows") << " to add, " << refused << " refused.\n";
  return Verdict::Write;
}

// Asks, and reads one line: only "y" or "yes" (in any case) says yes.
bool Confirmed(std::istream& in, std::ostream& out, const std::string& question, bool yes) {
  if (yes) {
    // The question is still shown with its answer, so the output tells what was agreed to; `in` is
    // not read.
    out << question << "yes (--yes)\n";
    return true;
  }
  // Flushed because the question does not end its line and could otherwise stay in the buffer
  // while the program waits.
  out << question << std::flush;
  std::string answer;
  // End of input counts as no, and the line break finishes the question's line.
  if (!std::getline(in, answer)) {
    out << "\n";
    return false;
  }
  // The "\r" is trimmed for input with Windows line ends: " Yes \r" becomes "yes". An answer of
  // blanks alone becomes empty, which is no.
  const auto first = answer.find_first_not_of(" \t\r");
  const auto last = answer.find_last_not_of(" \t\r");
  answer = first == std::string::npos ? "" : answer.substr(first, last - first + 1);
  for (char& ch : answer) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return answer == "y" || answer == "yes";
}

// Called only for the two verdicts that write nothing.
int Finish(Verdict verdict, const std::string& file, std::ostream& err) {
  if (verdict == Verdict::AllRefused) {
    err << "kelmorix: nothing was imported: every row of " << file << " is refused\n";
    return 1;
  }
  return 0;
}

int ImportEntries(Program& p, const ImportOptions& o, const CsvTable& table, std::istream& in,
                  std::ostream& out, std::ostream& err) {
  RegattaModel& m = p.model;
  const std::string file = Shown(o.file);
  const EntriesImport plan = PlanEntriesImport(m, table);
  // Problem concerns the table as a whole; what is wrong with a single row stands in that row.
  if (!plan.Problem.empty()) throw Refused{file + ": " + plan.Problem};
  const std::string regatta = PrintableText(Cp437ToUtf8(m.RegattaName.View()));

  out << "Entries in " << file << " for regatta " << regatta << ", which has "
      << Plural(static_cast<size_t>(m.EntryCount), "entry", "entries") << ":\n";
  PrintRows(out, plan.Rows, [&](size_t k) {
    const Entry& e = plan.Added[k];
    const ScoringSystem system = ClassScoringSystem(m, e.EntryClass);
    // Only these three systems show a handicap. For a class under another system the value stays
    // empty and Detail leaves it out.
    const bool handicapped = system == ScoringSystem::TimeOnDistance ||
                             system == ScoringSystem::TimeOnTime ||
                             system == ScoringSystem::Portsmouth;
    return Detail(
        {{"class", ClassLabel(e.EntryClass) + " (" +
                       PrintableText(Cp437ToUtf8(m.ClassName[e.EntryClass].View())) + ")"},
         {"sail", Cp437ToUtf8(e.SailNumber.View())},
         {"handicap", handicapped ? Cp437ToUtf8(e.HandicapText.View()) : ""}});
  });
  PrintColumns(out, plan.Columns);
  const Verdict verdict = Summarise(out, plan.Rows, plan.Added.size(), file);
  if (verdict != Verdict::Write) return Finish(verdict, file, err);

  const std::string question = "Add " + Plural(plan.Added.size(), "entry", "entries") +
                               " to regatta " + regatta + "? [y/N] ";
  if (!Confirmed(in, out, question, o.yes)) {
    out << "Nothing was written.\n";
    return 0;
  }
  // Entries are numbered from 1: with EntryCount 5 the first new one goes to Entries[6]. The loop
  // does not check for room, so the plan must not hold more than fit. Up to here the model was
  // only shown, so answering no leaves nothing to undo.
  for (const Entry& e : plan.Added) m.Entries[++m.EntryCount] = e;
  EntriesSave save;
  // The save can fail in two ways, by throwing or by returning a notice; both end as a refusal
  // with exit code 1.
  try {
    save = SaveEntriesFile(p);
  } catch (const RuntimeError& e) {
    throw Refused{"nothing was written: " + std::string(e.what())};
  }
  if (!save) throw Refused{"nothing was written: " + JoinNotice(save.Notice)};
  out << "Added " << Plural(plan.Added.size(), "entry", "entries") << " to regatta " << regatta
      << ", which has " << m.EntryCount << " now.\n";
  return 0;
}

int ImportSkippers(Program& p, const ImportOptions& o, const CsvTable& table, std::istream& in,
                   std::ostream& out, std::ostream& err) {
  const std::string file = Shown(o.file);
  const fs::path skipper_file = SkipperFilePath(p);
  std::error_code ec;
  Bytes data;
  // Without a skipper file `data` stays empty, and the file written later holds the new records
  // alone.
  if (fs::exists(skipper_file, ec)) data = ReadWholeFile(skipper_file, "ImportSkippers");
  // The division leaves out a partial record at the end. With three whole records and some bytes
  // over, `existing` has 3 and `records` is 4.
  std::vector<Skipper> existing(data.size() / SkipperRecord::Size);
  for (size_t k = 0; k < existing.size(); ++k)
    SkipperRecord::Decode(data.data() + k * SkipperRecord::Size, existing[k]);
  const bool partial = data.size() % SkipperRecord::Size != 0;
  const int records = static_cast<int>(existing.size()) + (partial ? 1 : 0);

  const SkippersImport plan = PlanSkippersImport(existing, records, table);
  if (!plan.Problem.empty()) throw Refused{file + ": " + plan.Problem};
  const std::string target = "the skipper file " + Shown(skipper_file.filename());

  out << "Skippers in " << file << " for " << target << ", which holds "
      << Plural(static_cast<size_t>(records), "record", "records") << ":\n";
  PrintRows(out, plan.Rows, [&](size_t k) {
    const Skipper& s = plan.Added[k];
    return Detail(
        {{"", Cp437ToUtf8(s.FirstName.str() + (s.FirstName.Empty() ? "" : " ") + s.LastName.str())},
         {"sail", Cp437ToUtf8(s.SailNumber.View())}});
  });
  PrintColumns(out, plan.Columns);
  const Verdict verdict = Summarise(out, plan.Rows, plan.Added.size(), file);
  if (verdict != Verdict::Write) return Finish(verdict, file, err);

  const std::string question =
      "Add " + Plural(plan.Added.size(), "skipper", "skippers") + " to " + target + "? [y/N] ";
  if (!Confirmed(in, out, question, o.yes)) {
    out << "Nothing was written.\n";
    return 0;
  }
  // As an append does, a partial record at the end is completed with zero bytes, so the new
  // records start on a record boundary and the partial one's bytes stay in the file.
  if (partial) data.resize((data.size() / SkipperRecord::Size + 1) * SkipperRecord::Size, 0);
  // Works on the raw bytes read above, so the old records are written back unchanged and not
  // encoded anew from `existing`. The address is taken after each resize, as growing may move the
  // buffer.
  for (const Skipper& s : plan.Added) {
    data.resize(data.size() + SkipperRecord::Size);
    SkipperRecord::Encode(s, data.data() + data.size() - SkipperRecord::Size);
  }
  try {
    // The whole file is replaced in one call, old and new records together.
    ReplaceFileSafely(skipper_file, data, "ImportSkippers");
  } catch (const ReadOnlyFile& e) {
    throw Refused{"nothing was written: " + e.Message()};
  } catch (const RuntimeError& e) {
    throw Refused{"nothing was written: " + std::string(e.what())};
  }
  out << "Added " << Plural(plan.Added.size(), "skipper", "skippers") << " to " << target
      << ", which holds " << records + static_cast<int>(plan.Added.size()) << " records now.\n";
  return 0;
}

int Import(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  // Parsed before the directory is taken, so a usage error touches no files.
  ImportOptions o = ParseImport(args);
  // Held from before the files are read until after they are written, so no other copy can
  // change them between the preview and the write.
  CommandDirectory dir(o.dir);
  // Must come before program(), which has no Program to give while another copy holds the
  // directory. The text is printed without the "kelmorix: " in front.
  if (const std::string refusal = dir.Refusal(); !refusal.empty()) {
    err << refusal << "\n";
    return 1;
  }
  Program& p = dir.program();
  // Done before the CSV file is read, so a problem with the regatta is the one reported when both
  // are wrong.
  if (!o.skippers) LoadRegatta(p, o, err);

  const std::string text = ReadImportFile(o.file);
  const CsvRead csv = ReadCsvTable(text);
  if (!csv) throw Refused{Shown(o.file) + " is not a CSV file: " + csv.Problem};
  return o.skippers ? ImportSkippers(p, o, csv.Table, in, out, err)
                    : ImportEntries(p, o, csv.Table, in, out, err);
}

}  // namespace

// The first line must start with exactly seven blanks, because RunImport puts the seven characters
// of "usage: " in their place and the second line stays aligned.
std::string ImportUsage() {
  return "       kelmorix import (entries | skippers) FILE [--dir DIR] [--regatta NAME]\n"
         "                      [--yes]\n";
}

// Returns 0 when rows were added, when the answer was no or when there was nothing to add, 1 for a
// refusal or failure, and 2 for wrong arguments.
int RunImport(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
  try {
    return Import(args, in, out, err);
  } catch (const UsageError& e) {
    err << "kelmorix: " << e.message << "\n" << ImportUsage().replace(0, 7, "usage: ");
    return 2;
  } catch (const Refused& e) {
    err << "kelmorix: " << e.message << "\n";
    return 1;
  } catch (const std::exception& e) {
    // UsageError and Refused are not derived from std::exception, so what arrives here are other
    // failures, such as filesystem errors.
    err << "kelmorix: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace kx
