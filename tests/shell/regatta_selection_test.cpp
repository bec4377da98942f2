#include "shell/regatta_selection.hpp"

#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "shell/regatta_files.hpp"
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
      {"", "empty"},          {"a.rac", "dot"},     {"../evil", "path"}, {"two words", "space"},
      {"a/b", "separator"},   {"caf\x82", "letter"}, {"club", "taken"},  {"CLUB", "taken, case"},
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

TEST(RegattaSelection, OtherRegattaLoadsItsEntries) {
  Session s;
  s.WriteFile("b.rac", {});
  {
    ScriptTerminal t;
    MemoryPrinter printer;
    Program maker(t, printer, s.dir());
    maker.model.RegattaName = "b";
    LoadEntriesFile(maker);
    maker.model.Entries[1].RacerName = "WINDSONG";
    maker.model.EntryCount = 1;
    SaveEntriesFile(maker);
  }
  // CANCEL, NEW, a, b: the bar goes down three lines.
  s.WriteFile("a.rac", {});
  s.Keys("{Down}{Down}{Down}{Enter}");
  SelectOtherRegatta(s.p());
  EXPECT_EQ(s.model().RegattaName.View(), "b");
  EXPECT_EQ(s.model().EntryCount, 1);
}

}  // namespace
}  // namespace kx
