#include "shell/regatta_selection.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors.hpp"
#include "shell/regatta_files.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Runs the first regatta choice; returns the exit code when it ended the program, -1 otherwise.
int SelectInitial(Session& s) {
  try {
    SelectInitialRegatta(s.p());
  } catch (const ProgramExit& e) {
    return e.code;
  }
  return -1;
}

TEST(RegattaSelection, NewRegattaKeepsEightCharactersAndIsListedNextTime) {
  Session s("{Down}{Enter}Spring901{Enter}");
  EXPECT_EQ(SelectInitial(s), -1);
  EXPECT_EQ(s.model().RegattaName.View(), "Spring90");
  EXPECT_TRUE(s.Exists("Spring90.fin"));
  EXPECT_TRUE(s.Exists("Spring90.rac"));  // loading the new regatta created its event file
  EXPECT_TRUE(s.Exists("skippers.prm"));
  EXPECT_EQ(s.ReadFile("Spring90.fin").size(), 0u);
  EXPECT_EQ(s.model().ClassName[1].View(), "_");
  EXPECT_EQ(s.p().report.ReportLine.View(), std::string(80, ' '));

  // The list now holds it after CANCEL and NEW; typing its first letters picks it.
  s.Keys("SP{Enter}");
  SelectOtherRegatta(s.p());
  EXPECT_EQ(s.model().RegattaName.View(), "Spring90");
  EXPECT_TRUE(s.terminal().Empty());
}

TEST(RegattaSelection, CancelEndsTheProgramAtStartAndFromTheMenu) {
  Session s("{Enter}");
  EXPECT_EQ(SelectInitial(s), 0);
  s.WriteFile("club.rac", {});
  s.Keys("{Enter}");
  EXPECT_THROW(SelectOtherRegatta(s.p()), ProgramExit);
}

TEST(RegattaSelection, EscAndFillerLinesAskAgain) {
  Session s;
  s.WriteFile("club.rac", {});
  s.WriteFile("club.fin", {});
  // Esc; then a filler line below the names (CANCEL, NEW, club, then fillers); then the name.
  s.Keys("{Esc}{Down}{Down}{Down}{Down}{Enter}{Down}{Down}{Enter}");
  EXPECT_EQ(SelectInitial(s), -1);
  EXPECT_EQ(s.model().RegattaName.View(), "club");
  EXPECT_TRUE(s.terminal().Empty());
}

TEST(RegattaSelection, UnsafeOrTakenNamesAreRefusedAndAskedAgain) {
  struct Case {
    const char* typed;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"", "empty"},        {"a.rac", "dot"},      {"../evil", "path"}, {"two words", "space"},
      {"a/b", "separator"}, {"caf\x82", "letter"}, {"club", "taken"},   {"CLUB", "taken, case"},
  };
  for (const auto& c : cases) {
    Session s;
    s.WriteFile("club.fin", Bytes(722, 0));
    // NEW, the bad name, the message's key, then a good name.
    s.Keys("{Down}{Enter}");
    s.Keys(c.typed);
    s.Keys("{Enter} Good{Enter}");
    EXPECT_EQ(SelectInitial(s), -1) << c.why;
    EXPECT_EQ(s.model().RegattaName.View(), "Good") << c.why;
    EXPECT_TRUE(s.terminal().Empty()) << c.why;
    EXPECT_EQ(s.ReadFile("club.fin").size(), 722u) << c.why;  // never truncated
    EXPECT_FALSE(std::filesystem::exists(s.dir().parent_path() / "evil.fin"));
  }
}

// A taken name is refused with a message on what is there. An entries file without its event
// file is not in the list, so the message does not send the user to the list for it.
TEST(RegattaSelection, ATakenNameSaysWhatIsThereAndKeepsIt) {
  struct Case {
    std::vector<const char*> files;
    const char* typed;
    std::vector<std::string> message;
  };
  const Case cases[] = {
      {{"club.fin"},
       "CLUB",
       {"There is an entries file club.fin of a regatta without its event file,",
        "so that regatta is not in the list. The file is not written over.",
        "Please type another name."}},
      {{"club.rac", "club.fin"},
       "Club",
       {"There is already a regatta named Club.",
        "Choose it from the list of regattas, or type another name."}},
      {{"CLUB.RAC"},
       "club",
       {"There is already a regatta named club.",
        "Choose it from the list of regattas, or type another name."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Session s;
    for (const char* file : c.files) s.WriteFile(file, Bytes(722, 7));
    s.Keys("{Down}{Enter}");
    s.Keys(c.typed);
    s.Keys("{Enter}");
    // The keys end while the message waits for its key.
    EXPECT_THROW(SelectInitialRegatta(s.p()), ScriptEnded);
    for (const std::string& line : c.message) {
      bool shown = false;
      for (int row = 1; row <= 25; ++row)
        shown = shown || s.Row(row).find(" " + line + " ") != std::string::npos;
      EXPECT_TRUE(shown) << line;
    }
    for (const char* file : c.files) EXPECT_EQ(s.ReadFile(file), Bytes(722, 7)) << file;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir()), {}),
              static_cast<long>(c.files.size()) + 1)  // and skippers.prm
        << "no file made";
  }
}

TEST(RegattaSelection, OtherRegattaLoadsItsEntries) {
  Session s;
  {
    // Made by another program on the same directory, so that this one has loaded nothing.
    ScriptTerminal t;
    MemoryPrinter printer;
    Program maker(t, printer, s.dir());
    test::MakeRegatta(maker, {.name = "b", .entries = {{.racer = "WINDSONG", .cls = 0}}});
  }
  // CANCEL, NEW, a, b: the bar goes down three lines.
  s.WriteFile("a.rac", {});
  s.Keys("{Down}{Down}{Down}{Enter}");
  SelectOtherRegatta(s.p());
  EXPECT_EQ(s.model().RegattaName.View(), "b");
  EXPECT_EQ(s.model().EntryCount, 1);
}

// The file test looks at the whole name: a long name is not taken for a file whose name is only
// its first 24 characters, and the other way round.
TEST(RegattaSelection, FileExistsTestsTheWholeName) {
  Session s;
  const std::string long_name = "results-of-the-spring-series.asc";  // 32 characters
  s.WriteFile(long_name.substr(0, 24), {});
  EXPECT_FALSE(FileExists(s.p(), long_name));
  s.WriteFile(long_name, {});
  EXPECT_TRUE(FileExists(s.p(), long_name));
  EXPECT_TRUE(FileExists(s.p(), "RESULTS-OF-THE-SPRING-SERIES.ASC"));  // names match in any case
  EXPECT_FALSE(FileExists(s.p(), "results"));
}

// The chooser on the regatta's own classes: a chosen class becomes SelectedClass; CANCEL and "#"
// both leave SelectedClass 0 with CancelFlag set, so no caller works on a class not chosen.
TEST(RegattaSelection, ClassChooserSetsTheSelectedClassOrCancels) {
  struct Case {
    const char* keys;
    int selected;
    bool cancel;
  };
  const Case cases[] = {
      {"{Down}{Enter}", 1, false},
      {"{Down}{Down}{Enter}", 3, false},  // class 2 is not in use
      {"{Enter}", 0, true},
      {"#z", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s(c.keys);
    ResetEvent(s.p());
    s.model().ClassName[1] = "Big";
    s.model().ClassName[3] = "Small";
    s.model().SelectedClass = 7;
    ClassChooser(s.p());
    EXPECT_EQ(s.model().SelectedClass, c.selected);
    EXPECT_EQ(s.p().menus.CancelFlag, c.cancel);
    EXPECT_EQ(s.p().screen.Text(7, 52, 9), " 3. Small");
    EXPECT_EQ(s.p().screen.Text(8, 52, 4), "    ");
    EXPECT_TRUE(s.terminal().Empty());
  }
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

bool Shown(const Session& s, const std::string& line) {
  for (int row = 1; row <= 25; ++row)
    if (s.Row(row).find(" " + line + " ") != std::string::npos) return true;
  return false;
}

// An event file shorter than one record cannot be read: the choice says so and asks again,
// and the file stays for repair.
TEST(RegattaSelection, ADamagedEventFileIsReportedAndTheListShownAgain) {
  Session s;
  s.WriteFile("club.rac", Bytes(100, 7));
  s.WriteFile("club.fin", {});
  // CANCEL, NEW, club: the keys end while the message waits.
  s.Keys("{Down}{Down}{Enter}");
  EXPECT_THROW(SelectInitialRegatta(s.p()), ScriptEnded);
  EXPECT_TRUE(Shown(s, "The event file club.rac has 100 bytes, less than one record of 6636."));
  EXPECT_TRUE(Shown(s, "The regatta cannot be opened. The file is left as it is, for repair."));

  // The key brings the list back, and the choice is asked again.
  s.Keys("{Down}{Down}{Enter}{Enter}");
  EXPECT_THROW(SelectInitialRegatta(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(1), std::string(19, ' ') + "Regatta File Selection");
  EXPECT_FALSE(Shown(s, "The regatta cannot be opened. The file is left as it is, for repair."));
  EXPECT_TRUE(s.model().RegattaName.Empty());
  EXPECT_EQ(s.ReadFile("club.rac"), Bytes(100, 7));
}

// The list cuts long names, but the whole name is opened: never a new regatta of the cut name.
TEST(RegattaSelection, ALongNameOpensItsOwnFilesOrIsRefused) {
  const std::string fits = "autumn-series-of-the-lake-club-two-thousand-26";  // 46 characters
  ASSERT_GT(fits.size(), 44u);
  {
    Session s;
    ScriptTerminal t;
    MemoryPrinter printer;
    Program maker(t, printer, s.dir());
    test::MakeRegatta(maker, {.name = fits, .title = "Autumn", .entries = {{.racer = "WINDSONG"}}});
    s.Keys("{Down}{Down}{Enter}");
    SelectOtherRegatta(s.p());
    EXPECT_EQ(s.model().RegattaName.View(), fits);
    EXPECT_EQ(s.model().EventTitle.View(), "Autumn");
    EXPECT_EQ(s.model().EntryCount, 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir()), {}), 2) << "no file made";
  }
  {
    const std::string too_long = fits + "-and-more-ok";  // beyond the 50 a regatta name holds
    Session s;
    s.WriteFile(too_long + ".rac", {});
    s.Keys("{Down}{Down}{Enter}");
    EXPECT_THROW(SelectInitialRegatta(s.p()), ScriptEnded);
    EXPECT_TRUE(Shown(s, "is longer than 50 characters, so it cannot be opened."));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir()), {}), 2)
        << "only the event file and skippers.prm";
  }
}

}  // namespace
}  // namespace kx
