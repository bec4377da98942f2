// The import command: its preview, the question it asks before it writes, its refusals, and the
// round trip with the export.
#include "app/import_command.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/score_command.hpp"
#include "base/directory_lock.hpp"
#include "shell/data_files.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/skipper_file.hpp"
#include "skippers/skipper_fixture.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// One run of the command: exit code and both streams kept apart, so a test can tell a refusal on
// standard error from the preview on standard output.
struct Result {
  int code = 0;
  std::string out, err;
};

// Runs the command in-process on string streams. The input plays the user's reply, and its empty
// default is an input that ends before any answer is given.
Result Import(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  Result r;
  r.code = RunImport(args, in, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Goes through RunCommand, so the text is what the real export prints. A failing export is
// recorded as a test failure, but its output is still returned. An empty regatta leaves --regatta
// out.
std::string Export(const Session& s, const std::string& kind, const std::string& regatta = "") {
  std::vector<std::string> args{"export", kind, "--dir", s.dir().string()};
  if (!regatta.empty()) args.insert(args.end(), {"--regatta", regatta});
  std::ostringstream out, err;
  EXPECT_EQ(RunCommand(args, out, err), 0) << err.str();
  return out.str();
}

// Every file of the directory but the lock file, which any command creates.
std::map<std::string, Bytes> Snapshot(const Session& s) {
  // Keyed by file name, so comparing two snapshots catches a created, a deleted and a changed file
  // alike.
  std::map<std::string, Bytes> files;
  for (const auto& f : std::filesystem::directory_iterator(s.dir())) {
    const std::string name = f.path().filename().string();
    if (name != DirectoryLock::FileName) files[name] = s.ReadFile(name);
  }
  return files;
}

void WriteText(const Session& s, const std::string& name, const std::string& text) {
  s.WriteFile(name, Bytes(text.begin(), text.end()));
}

// The fixture the expected messages count on: two entries, classes 1 and 3 in use, and no other
// regatta, so the command can do without --regatta.
void MakeSpring(Session& s) {
  test::RegattaTable regatta;
  regatta.name = "SPRING";
  regatta.classes = {{1, "PHRF A", "H"}, {3, "DINGHIES", "R"}};
  regatta.entries = {{"WINDSONG", 1, "1234", "150"}, {"GALE", 3, "77", "87.5/90"}};
  test::MakeRegatta(s, regatta);
}

// Reads the entries back through the program's own loader and returns them as "racer/class/sail"
// in file order. It changes the session's model, so call it after the import.
std::vector<std::string> RacersOf(Session& s) {
  s.model().LoadAllClasses = true;
  EXPECT_TRUE(LoadEntriesFile(s.p()).Notice.Empty());
  std::vector<std::string> racers;
  // Entries are numbered from 1, so EntryCount itself is the last index.
  for (int i = 1; i <= s.model().EntryCount; ++i)
    racers.push_back(s.model().Entries[i].RacerName.str() + "/" +
                     ClassLabel(s.model().Entries[i].EntryClass) + "/" +
                     s.model().Entries[i].SailNumber.str());
  return racers;
}

// One row to accept and one to refuse. The header counts as row 1, so zephyr is row 2 and comes
// out in capitals, while LOST is row 3 and names class 8, which MakeSpring does not set up.
const char* const kEntriesCsv = "racer,class,sail\r\nzephyr,1,42\r\nLOST,8,\r\n";
// Row 2 is complete. Row 3 has a first name but an empty last name, which is what gets it refused.
const char* const kSkippersCsv = "last name,first name,sail\r\nAdler,Kim,7\r\n,Nobody,\r\n";

// Each case starts from a fresh directory, because an accepted answer changes the files. The
// output is checked in two parts: the preview up to and including the question, then whatever
// follows it.
TEST(ImportCommand, ShowsThePreviewAndWritesOnlyWhenTheUserSaysYes) {
  struct Case {
    bool skippers;
    std::string answer;
    bool written;
    // Added after the regular arguments. Only --yes is used here, and later checks take a
    // non-empty list to mean that the question was answered by the option.
    std::vector<std::string> more_args = {};
  };
  // Only a whole "y" or "yes" counts as consent. Case, surrounding blanks, a carriage return and a
  // missing line end do not matter, so " Yes \r\n" and "y" write, while "yes please", "maybe" and
  // an input that ends at once do not.
  const Case cases[] = {
      {false, "n\n", false},
      {false, "", false},
      {false, "maybe\n", false},
      {false, "yes please\n", false},
      {false, " Yes \r\n", true},
      {false, "y", true},
      {false, "", true, {"--yes"}},
      {true, "no\n", false},
      {true, "", false},
      {true, "y\n", true},
      {true, "", true, {"--yes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.skippers ? "skippers: \"" : "entries: \"") + c.answer + "\"" +
                 (c.more_args.empty() ? "" : " --yes"));
    Session s{test::Headless{}};
    MakeSpring(s);
    // Written for the entries cases too, so that they can check that the skipper file stays as it
    // was.
    test::WriteSkipperFile(s, {{"Miller", "Anna"}});
    WriteText(s, "in.csv", c.skippers ? kSkippersCsv : kEntriesCsv);
    // Taken after in.csv is written, so the CSV file itself is also among the files that must not
    // change.
    const auto before = Snapshot(s);

    std::vector<std::string> args{"import", c.skippers ? "skippers" : "entries",
                                  (s.dir() / "in.csv").string(), "--dir", s.dir().string()};
    args.insert(args.end(), c.more_args.begin(), c.more_args.end());
    const Result r = Import(args, c.answer);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string file = (s.dir() / "in.csv").string();
    // Ends right after "[y/N] " with no line end, since the answer belongs on the same line.
    const std::string preview =
        c.skippers ? "Skippers in " + file +
                         " for the skipper file skippers.prm, which holds 1 record:\n"
                         "  row 2: add ADLER, KI: Kim Adler, sail 7\n"
                         "  row 3: refused: there is no last name (a record without one counts "
                         "as deleted)\n"
                         "1 row to add, 1 refused.\n"
                         "Add 1 skipper to the skipper file skippers.prm? [y/N] "
                   : "Entries in " + file +
                         " for regatta SPRING, which has 2 entries:\n"
                         "  row 2: add ZEPHYR: class 1 (PHRF A), sail 42\n"
                         "  row 3: refused: LOST: class 8 is not in use in regatta SPRING\n"
                         "1 row to add, 1 refused.\n"
                         "Add 1 entry to regatta SPRING? [y/N] ";
    EXPECT_EQ(r.out.substr(0, preview.size()), preview);
    if (!c.written) {
      // When the input ends without an answer, the command has to close the question's line
      // itself, so "" gives "\nNothing was written.\n" and "n\n" gives the sentence alone.
      EXPECT_EQ(r.out.substr(preview.size()),
                (c.answer.empty() ? "\n" : "") + std::string("Nothing was written.\n"));
      EXPECT_EQ(Snapshot(s), before);
      continue;
    }
    // With --yes nobody types, so the command prints the answer it took after the question.
    const std::string answered = c.more_args.empty() ? "" : "yes (--yes)\n";
    if (c.skippers) {
      EXPECT_EQ(r.out.substr(preview.size()),
                answered +
                    "Added 1 skipper to the skipper file skippers.prm, which holds 2 "
                    "records now.\n");
      // The new record goes behind the existing one, and the refused row leaves no trace.
      EXPECT_EQ(test::NamesInSkipperFile(s),
                (std::vector<std::string>{"Miller/Anna", "Adler/Kim"}));
      // The CSV has no racer column, so the name is built from the others: Adler and Kim give the
      // last name, a comma and two letters of the first name, in capitals.
      EXPECT_EQ(test::ReadSkipperFile(s)[1].RacerName, "ADLER, KI");
      EXPECT_EQ(test::ReadSkipperFile(s)[1].SailNumber, "7");
      EXPECT_EQ(s.ReadFile("SPRING.fin"), before.at("SPRING.fin"));
    } else {
      EXPECT_EQ(r.out.substr(preview.size()),
                answered + "Added 1 entry to regatta SPRING, which has 3 now.\n");
      EXPECT_EQ(RacersOf(s),
                (std::vector<std::string>{"WINDSONG/1/1234", "GALE/3/77", "ZEPHYR/1/42"}));
      EXPECT_EQ(s.ReadFile("skippers.prm"), before.at("skippers.prm"));
    }
    // Neither kind of import touches the .rac file, whichever branch was taken above.
    EXPECT_EQ(s.ReadFile("SPRING.rac"), before.at("SPRING.rac"));
  }
}

// Exports SPRING, imports the text into the empty FALL and expects FALL's export to be the same
// text, so a value lost or altered in either direction shows up.
TEST(ImportCommand, RoundTripsTheEntriesExport) {
  Session s{test::Headless{}};
  test::RegattaTable spring;
  spring.name = "SPRING";
  // The comma and the quotes in class 2's name force the export to quote that field.
  spring.classes = {{1, "PHRF A", "H"},
                    {2, "TCF, \"big\"", "C"},
                    {3, "DINGHIES", "R"},
                    {4, "J/24", "T"},
                    {5, "LASERS", "F"}};
  // Picked to strain the CSV text: quotes and commas inside fields, bytes above 127, a rating with
  // several parts, and rows with many empty fields.
  spring.entries = {
      {"WINDSONG", 1, "1234", "150", "Smith", "Jo", "Windsong", "Ann, Bob"},
      {"\"SEA\" WOLF", 2, "US 7", "0.95", "M\x81ller", "Zo\x89"},
      {"GALE, JR", 3, "77", "87.5/90/85"},
      {"LEVEL", 4, "8", "", "", "", "", "", {}, {}, "J/24", "171"},
      {"ONE", 5, "9"},
  };
  // FALL keeps SPRING's classes, because a row whose class is not in use would be refused. The
  // class name column is not imported, so the exports can only agree if the names agree too.
  test::RegattaTable fall = spring;
  fall.name = "FALL";
  fall.entries = {};
  test::MakeRegatta(s, fall);
  test::MakeRegatta(s, spring);
  const std::string csv = Export(s, "entries", "SPRING");
  WriteText(s, "spring.csv", csv);

  const Result into_fall = Import({"import", "entries", (s.dir() / "spring.csv").string(), "--dir",
                                   s.dir().string(), "--regatta", "FALL", "--yes"});
  EXPECT_EQ(into_fall.code, 0) << into_fall.err;
  EXPECT_NE(into_fall.out.find("Not imported: the columns entry, class name, finish 1..24.\n"),
            std::string::npos)
      << into_fall.out;
  EXPECT_EQ(Export(s, "entries", "FALL"), csv);

  // The same file again: every racer is there already, which is no fault.
  const auto before = Snapshot(s);
  // No --yes and no input are needed: with nothing to add, no question is asked. The code stays 0
  // here, whereas a file refused for rows that are wrong ends with 1.
  const Result again = Import({"import", "entries", (s.dir() / "spring.csv").string(), "--dir",
                               s.dir().string(), "--regatta", "FALL"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("  row 3: refused: \"SEA\" WOLF: already entered in regatta FALL\n"),
            std::string::npos)
      << again.out;
  EXPECT_NE(again.out.find("Nothing to add: every row is refused.\n"), std::string::npos);
  EXPECT_EQ(Snapshot(s), before);
}

// Compares raw records rather than names: three are encoded into one directory, exported, and
// imported into another, whose file must then match byte for byte.
TEST(ImportCommand, RoundTripsTheSkippersExport) {
  Session from{test::Headless{}}, to{test::Headless{}};
  Skipper a, b;
  a.LastName = "O\"Neil, Jr", a.FirstName = "Sean", a.RacerName = "O\"NEIL, JR, SE";
  a.CrewName = "Ann\r";  // a stored control byte cannot come back: that row is refused
  b.LastName = "Brandt", b.FirstName = "Lee", b.RacerName = "SEA WOLF", b.StreetLine1 = "1 Pier";
  b.StreetLine2 = "Apt 2", b.City = "Salem", b.State = "MA", b.ZipCode = "01970-1234";
  b.HomePhone = "555-1234", b.BusinessPhone = "555-9876", b.YachtType = "J/24";
  b.YachtName = "Wolf", b.SailNumber = "US 1", b.PhrfNumber = "171", b.TcfNumber = "0.95";
  // The Portsmouth numbers are indexed from 1, so slots 1 to 5 get 91 to 95, all different, and a
  // swapped column would be noticed.
  for (int k = 1; k <= 5; ++k) b.PortsmouthNumbers[k] = std::to_string(90 + k);
  Skipper c = b;
  c.LastName = "Costa", c.RacerName = "COSTA, \xA0N", c.CrewName = "";
  // Three fixed-size records laid end to end, in the order a, b, c.
  Bytes records(3 * SkipperRecord::Size);
  SkipperRecord::Encode(a, records.data());
  SkipperRecord::Encode(b, records.data() + SkipperRecord::Size);
  SkipperRecord::Encode(c, records.data() + 2 * SkipperRecord::Size);
  from.WriteFile(SkipperFileName, records);
  const std::string csv = Export(from, "skippers");
  WriteText(to, "skippers.csv", csv);

  const Result r = Import({"import", "skippers", (to.dir() / "skippers.csv").string(), "--dir",
                           to.dir().string(), "--yes"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("  row 2: refused: O\"NEIL, JR, SE: the crew holds a line end\n"),
            std::string::npos)
      << r.out;
  // Leaves out the first record, a, which was refused as row 2, and expects b and c unchanged and
  // in order.
  EXPECT_EQ(to.ReadFile(SkipperFileName),
            Bytes(records.begin() + SkipperRecord::Size, records.end()));
}

TEST(ImportCommand, RefusesWithOneLineAndWritesNothing) {
  // How the directory differs from a plain SPRING one: no regatta, a second one, a lock held by
  // another copy, or an entries file that cannot be written.
  enum Setup { Plain, NoRegatta, TwoRegattas, OtherCopy, ReadOnly };
  struct Case {
    const char* name;
    std::string csv;                // written to in.csv; empty: the file is not there
    std::vector<std::string> args;  // after "import"; FILE and DIR stand for in.csv and the dir
    // 2 is for a command line that has to be changed, 1 for files or data that stand in the way.
    int code;
    std::string message;  // the first line on standard error, FILE standing for in.csv's path
    Setup setup = Plain;
  };
  const std::string entries = "racer,class\r\n";
  // The binary case passes its length, 13 characters of header line plus 3 bytes, because a plain
  // literal would end at the zero byte. The other-copy case has no message, since its text comes
  // from the lock.
  const Case cases[] = {
      {"no file", "", {"entries", "FILE", "--dir", "DIR"}, 1, "FILE: there is no such file"},
      {"binary",
       std::string("racer,class\r\n\x01\x00\x02", 16),
       {"entries", "FILE", "--dir", "DIR"},
       1,
       "FILE is not a CSV file: it holds binary data, not text"},
      {"ragged",
       entries + "A,1\r\nB\r\n",
       {"entries", "FILE", "--dir", "DIR"},
       1,
       "FILE is not a CSV file: row 3 has 1 fields where the header row has 2: it is not one "
       "table"},
      {"no header",
       "ZEPHYR,1\r\nB,1\r\n",
       {"entries", "FILE", "--dir", "DIR"},
       1,
       "FILE: its first row is no header row of entries: it names none of the columns that "
       "kelmorix export entries writes"},
      {"skippers header",
       "last name\r\nAdler\r\n",
       {"entries", "FILE", "--dir", "DIR"},
       1,
       "FILE: the header row has no column \"racer\""},
      {"every row refused",
       entries + "LOST,8\r\n,1\r\n",
       {"entries", "FILE", "--dir", "DIR"},
       1,
       "nothing was imported: every row of FILE is refused"},
      {"read-only entries file",
       entries + "A,1\r\n",
       {"entries", "FILE", "--dir", "DIR"},
       1,
       "nothing was written: The file SPRING.fin is read-only, so it was not written.",
       ReadOnly},
      {"no regatta",
       entries + "A,1\r\n",
       {"entries", "FILE", "--dir", "DIR"},
       1,
       "there is no regatta in DIR",
       NoRegatta},
      {"two regattas",
       entries + "A,1\r\n",
       {"entries", "FILE", "--dir", "DIR"},
       2,
       "there are several regattas (FALL, SPRING): choose one with --regatta NAME",
       TwoRegattas},
      {"unknown regatta",
       entries + "A,1\r\n",
       {"entries", "FILE", "--dir", "DIR", "--regatta", "WINTER"},
       1,
       "there is no regatta WINTER in DIR"},
      {"other copy",
       entries + "A,1\r\n",
       {"entries", "FILE", "--dir", "DIR", "--yes"},
       1,
       "",
       OtherCopy},
      {"no file named",
       entries,
       {"entries", "--dir", "DIR"},
       2,
       "import entries needs the CSV file to read"},
      {"two files",
       entries,
       {"entries", "FILE", "FILE", "--dir", "DIR"},
       2,
       "import takes one file, not also \"FILE\""},
      {"what",
       entries,
       {"racers", "FILE", "--dir", "DIR"},
       2,
       "import takes entries or skippers, not \"racers\""},
      {"option",
       entries,
       {"entries", "FILE", "--dir", "DIR", "--force"},
       2,
       "unknown option \"--force\""},
      {"regatta of skippers",
       "last name\r\nAdler\r\n",
       {"skippers", "FILE", "--dir", "DIR", "--regatta", "SPRING"},
       2,
       "--regatta is for import entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s{test::Headless{}};
    if (c.setup != NoRegatta) MakeSpring(s);
    if (c.setup == TwoRegattas) {
      test::RegattaTable fall;
      fall.name = "FALL";
      test::MakeRegatta(s, fall);
    }
    // The CSV file lies outside the session's directory, so the snapshots cover the program's own
    // files only.
    test::TempDir elsewhere;
    const std::string file = (elsewhere.path() / "in.csv").string();
    if (!c.csv.empty()) {
      // Binary mode keeps "\r\n" and the control bytes as written. The temporary stream closes at
      // the end of the statement, before the import reads the file.
      std::ofstream(file, std::ios::binary) << c.csv;
    }
    auto fill = [&](std::string text) {
      const std::vector<std::pair<std::string, std::string>> names = {{"FILE", file},
                                                                      {"DIR", s.dir().string()}};
      // The search resumes behind the inserted text, so a path that itself contains the word
      // cannot make the loop run forever.
      for (const auto& [from, to] : names)
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
          text.replace(at, from.size(), to);
      return text;
    };
    std::vector<std::string> args{"import"};
    for (const auto& a : c.args) args.push_back(fill(a));
    // Declared outside the if so that the lock is still held while Import runs; it is released
    // when the case ends.
    std::optional<DirectoryLock> other_copy;
    if (c.setup == OtherCopy) other_copy.emplace(s.dir());
    if (c.setup == ReadOnly)
      std::filesystem::permissions(s.dir() / "SPRING.fin", std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
    const auto before = Snapshot(s);

    // The reply is a yes, so a case that gets as far as the question fails at the write itself and
    // not for want of consent.
    const Result r = Import(args, "y\n");
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(Snapshot(s), before);
    if (other_copy) {
      EXPECT_EQ(r.err, other_copy->Refusal() + "\n");
      EXPECT_EQ(r.out, "");
      continue;
    }
    // Without any line end, npos + 1 wraps to 0 and the first line is empty, so the next check
    // fails instead of passing by accident.
    const std::string first_line = r.err.substr(0, r.err.find('\n') + 1);
    EXPECT_EQ(first_line, "kelmorix: " + fill(c.message) + "\n");
    if (c.code == 2) {
      // Usage errors add the usage text after the message; the refusals with code 1 have the one
      // line and nothing more.
      EXPECT_EQ(r.err.substr(first_line.size()), ImportUsage().replace(0, 7, "usage: "));
    } else {
      EXPECT_EQ(r.err, first_line);
    }
    // Only a file that was read has its rows shown.
    EXPECT_EQ(r.out.empty(), c.message.rfind("nothing was", 0) != 0) << r.out;
  }
}

}  // namespace
}  // namespace kx
