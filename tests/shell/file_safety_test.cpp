// The club's files are never replaced against the user's will: a file without write permission
// is refused with a message, and the program goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shell/data_files.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/settings.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using test::Session;

bool OnScreen(const Session& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.Row(row).find(text) != std::string::npos) return true;
  return false;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

TEST(ReadOnlyFiles, SaversRefuseWithAMessageAndLeaveEveryFileAsItIs) {
  struct Case {
    const char* file;
    // Saves; returns what the saver handed back to show (empty when it showed it itself).
    std::function<std::vector<std::string>(Program&)> save;
  };
  const std::vector<Case> cases = {
      {"club.fin",
       [](Program& p) {
         const EntriesSave save = SaveEntriesFile(p);
         EXPECT_FALSE(save.Written);
         return save.Notice.Lines;
       }},
      {"club.rac",
       [](Program& p) {
         SaveEventFile(p);
         return std::vector<std::string>{};
       }},
      {SettingsBlock::FileName,
       [](Program& p) {
         SaveSettings(p);
         return std::vector<std::string>{};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Session s;
    test::MakeRegatta(s, {.name = "club",
                          .title = "Spring Cup",
                          .classes = {{1, "A", "H"}},
                          .entries = {{.racer = "WINDSONG", .handicap = "171"}}});
    SaveSettings(s.p());
    // Everything in memory differs from the files now.
    s.model().EventTitle = "Changed";
    s.model().Entries[1].RacerName = "CHANGED";
    s.p().settings.ClockMode = static_cast<uint8_t>(s.p().settings.ClockMode + 1);

    const fs::path file = s.dir() / c.file;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Bytes before = s.ReadFile(c.file);
    const std::set<std::string> names = Names(s.dir());

    const std::string message =
        "The file " + std::string(c.file) + " is read-only, so it was not written.";
    std::vector<std::string> lines;
    bool shown = false;
    try {
      lines = c.save(s.p());
    } catch (const ScriptEnded&) {
      shown = true;  // the keys ran out while the saver's message waited for one
    }
    if (shown) {
      EXPECT_TRUE(OnScreen(s, " " + message + " ")) << message;
      // After the key the program goes on.
      s.Keys("{Enter}");
      EXPECT_TRUE(c.save(s.p()).empty());
      EXPECT_TRUE(s.terminal().Empty());
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{message});
    }
    EXPECT_EQ(s.ReadFile(c.file), before);
    EXPECT_EQ(Names(s.dir()), names) << "no file made or left behind";
  }
}

TEST(LeftoverWorkFiles, TheSkipperWorkFileAndTheRewritesTemporariesGoTheRestStays) {
  Session s;
  s.WriteFile(SkipperWorkFileName, Bytes(10, 1));
  s.WriteFile(".kx-4242-7.tmp", Bytes(10, 1));
  s.WriteFile("skippers.prm", Bytes(10, 1));
  s.WriteFile("notes.tmp", Bytes(10, 1));
  RemoveLeftoverWorkFiles(s.dir());
  EXPECT_EQ(Names(s.dir()), (std::set<std::string>{"notes.tmp", "skippers.prm"}));
}

}  // namespace
}  // namespace kx
