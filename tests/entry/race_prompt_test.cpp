// The race prompt of main menu items 3 and 4: Esc leaves it for the main menu, and the items then
// open no screen and write no file.

#include "entry/race_prompt.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "entry/entry_fixture.hpp"
#include "entry/entry_screens.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

using test::MakeRegatta;
using test::RunScreen;
using test::Session;

struct PromptCase {
  const char* keys;
  int race;
  bool cancel;
  int tones;
};

TEST(RacePrompt, EscLeavesWithCancelAndARaceClearsIt) {
  const PromptCase cases[] = {
      {"{Esc}", 0, true, 0},
      {"12{Esc}", 0, true, 0},        // what was typed is dropped
      {"0{Enter}{Esc}", 0, true, 1},  // after a refusal too
      {"7{Enter}", 7, false, 0},      // a race clears a CancelFlag left set
      {"{Bksp}x{Enter}24{Enter}", 24, false, 1},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s(c.keys);
    s.p().menus.CancelFlag = true;
    EXPECT_EQ(RacePrompt(s.p()), c.race);
    EXPECT_EQ(s.p().menus.CancelFlag, c.cancel);
    EXPECT_EQ(s.terminal().Tones(), c.tones);
    EXPECT_TRUE(s.terminal().Empty());
  }
}

TEST(RacePrompt, SaysThatEscReturnsToTheMainMenu) {
  Session s("x{Enter}");
  EXPECT_FALSE(RunScreen([&] { RacePrompt(s.p()); }));
  EXPECT_EQ(s.TrimmedRow(15), "                   Esc returns to the main menu.");
  EXPECT_EQ(s.p().screen.At(15, 20).attr, NormalAttr);
  EXPECT_EQ(s.TrimmedRow(16), "                   Please type a race number from 1 to 24.");
  // The cursor waits after the question, not on the hint.
  EXPECT_EQ(s.p().screen.WhereX(), 54);
  EXPECT_EQ(s.p().screen.WhereY(), 13);
}

// A file replaced by a rename is a new inode; a write in place moves the time away from the old
// one set before.
struct FileStamp {
  ino_t inode;
  std::filesystem::file_time_type written;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& file) {
  struct stat st {};
  EXPECT_EQ(stat(file.c_str(), &st), 0);
  return {st.st_ino, std::filesystem::last_write_time(file)};
}

// Sets the file's time a year back and returns its stamp.
FileStamp AgedStamp(const std::filesystem::path& file) {
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) - std::chrono::hours(24 * 365));
  return StampOf(file);
}

TEST(RacePrompt, EscAtItemsThreeAndFourOpensNothingAndWritesNothing) {
  struct ItemCase {
    const char* name;
    void (*item)(Program&, GridState&);
  };
  const ItemCase items[] = {{"start data", StartDataItem}, {"finishes", FinishItem}};
  for (const ItemCase& c : items) {
    SCOPED_TRACE(c.name);
    Session s("3{Esc}");
    // Out of sail number order, so opening the finish screens would sort and rewrite the entries.
    MakeRegatta(s, {{1, "PHRF", "H"}}, {{"ALBATROSS", 1, "200"}, {"BLUE HERON", 1, "100"}});
    const auto event = s.dir() / "REGATTA.rac", entries = s.dir() / "REGATTA.fin";
    const FileStamp event_before = AgedStamp(event), entries_before = AgedStamp(entries);
    GridState g;
    c.item(s.p(), g);  // returns: no screen waits for keys
    EXPECT_TRUE(s.terminal().Empty());
    EXPECT_FALSE(s.p().menus.CancelFlag);
    EXPECT_EQ(StampOf(event), event_before);
    EXPECT_EQ(StampOf(entries), entries_before);
  }
}

}  // namespace
}  // namespace kx
