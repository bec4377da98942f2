/*
 * Finds the directory and the regatta a command is to work on and opens them in a Program without
 * any screen. A command first builds a CommandDirectory, then asks Refusal(), and may use the
 * program only when that is empty. OpenRegatta then picks the name, checks the event file and only
 * afterwards changes the model. Failures leave as Refused or UsageError, except a directory held
 * by another copy, which is told through Refusal().
 */
#include "app/command_support.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "base/record_file.hpp"
#include "publish/csv_import.hpp"
#include "shell/data_files.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/regatta_selection.hpp"
#include "shell/settings.hpp"

namespace kx {

namespace fs = std::filesystem;

namespace {

// The error_code form makes a path that cannot be examined count as no directory, so the caller
// gets Refused and not a filesystem exception.
fs::path ExistingDirectory(const fs::path& dir) {
  const fs::path path = dir.empty() ? fs::current_path() : dir;
  std::error_code ec;
  if (!fs::is_directory(path, ec)) throw Refused{"no directory " + ShownText(path.string())};
  return path;
}

}  // namespace

CommandDirectory::CommandDirectory(const fs::path& dir)
    : dir_(ExistingDirectory(dir)), lock_(dir_) {
  // A null program_ is what marks the refusal. Being the last member, program_ is also destroyed
  // first, before the terminal, the printer and the lock.
  if (lock_.state() != DirectoryLock::State::HeldByOther)
    program_ = std::make_unique<Program>(terminal_, printer_, dir_);
}

std::string CommandDirectory::Refusal() const {
  return program_ ? std::string() : lock_.Refusal();
}

// Empty lines leave no double blank: "A", "", "B" becomes "A B".
std::string JoinNotice(const FileNotice& notice) {
  std::string text;
  for (const auto& line : notice.Lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

std::string ShownText(std::string_view text) {
  return PrintableText(text);
}

std::string ChooseRegattaName(const fs::path& dir, const std::optional<std::string>& regatta) {
  if (regatta) {
    if (const std::string problem = RegattaNameProblem(*regatta); !problem.empty())
      throw Refused{"--regatta " + ShownText(*regatta) + ": " + problem};
    if (!fs::is_regular_file(ResolveName(dir, *regatta + EventFileExtension)))
      throw Refused{"there is no regatta " + ShownText(*regatta) + " in " +
                    ShownText(dir.string())};
    return *regatta;
  }
  std::vector<std::string> names;
  const std::string ext = std::string(EventFileExtension).substr(1);
  // Cuts the extension and its dot: with a three-letter extension, a file name of 10 characters
  // leaves a regatta name of 6.
  for (const auto& file : FindFilesWithExtension(dir, ext))
    names.push_back(file.substr(0, file.size() - ext.size() - 1));
  // Sorted so that the list in the message does not depend on the order of the directory.
  std::sort(names.begin(), names.end());
  if (names.empty()) throw Refused{"there is no regatta in " + ShownText(dir.string())};
  if (names.size() > 1) {
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + ShownText(n);
    throw UsageError{"there are several regattas (" + list + "): choose one with --regatta NAME"};
  }
  return names.front();
}

std::string OpenRegatta(Program& p, const std::optional<std::string>& regatta, std::ostream& err) {
  if (const FileNotice notice = LoadSettings(p); !notice.Empty())
    err << "kelmorix: " << JoinNotice(notice) << "\n";
  const std::string name = ChooseRegattaName(p.dir, regatta);
  const std::string shown = ShownText(name);
  if (name.size() > static_cast<size_t>(decltype(p.model.RegattaName)::Capacity))
    throw Refused{"the regatta name " + shown + " is too long to be opened"};
  if (const FileNotice problem = EventFileProblem(ResolveName(p.dir, name + EventFileExtension));
      !problem.Empty())
    throw Refused{"regatta " + shown + ": " + JoinNotice(problem)};
  p.report.AsciiFileOn = false;
  p.report.FullPrintout = false;
  ResetWorkingFlags(p);
  // Set before LoadEventFile, which is given only `p` to find the file by.
  p.model.RegattaName = name;
  p.report.ReportLine = std::string(80, ' ');
  ResetEvent(p);
  LoadEventFile(p);
  CopySettings(p);
  p.model.LoadAllClasses = true;
  return name;
}

}  // namespace kx
