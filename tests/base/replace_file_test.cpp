// The safe rewrite's guards: a temporary name already taken, a file that may not be written, and
// the work files an interrupted run leaves behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/record_file.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

// A killed run with this process's id (after a restart, say) left its temporary files: the
// rewrite passes over their names instead of failing.
TEST(ReplaceFileSafely, PassesOverTemporaryNamesAlreadyTaken) {
  test::TempDir dir;
  std::set<std::string> left;
  for (int k = 0; k < 200; ++k) {
    const std::string name = ".kx-" + std::to_string(::getpid()) + "-" + std::to_string(k) + ".tmp";
    ASSERT_TRUE(IsReplaceWorkFileName(name)) << name;
    Write(dir.path() / name, "leftover");
    left.insert(name);
  }
  const auto file = dir.path() / "club.fin";
  ReplaceFileSafely(file, Bytes({'n', 'e', 'w'}), "Test");
  EXPECT_EQ(ReadWholeFile(file, "Test"), Bytes({'n', 'e', 'w'}));
  left.insert("club.fin");
  EXPECT_EQ(Names(dir.path()), left);
}

TEST(ReplaceFileSafely, RefusesAFileWithoutWritePermissionAndLeavesItAsItIs) {
  test::TempDir dir;
  const auto file = dir.path() / "club.rac";
  Write(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Also when the tests run as the superuser, who could write it.
  EXPECT_FALSE(WritableForReplace(file));
  try {
    ReplaceFileSafely(file, Bytes({'n', 'e', 'w'}), "SaveEventFile");
    ADD_FAILURE() << "the read-only file was replaced";
  } catch (const ReadOnlyFile& e) {
    EXPECT_EQ(e.Message(), "The file club.rac is read-only, so it was not written.");
    EXPECT_EQ(e.where, "SaveEventFile");
  }
  EXPECT_EQ(ReadWholeFile(file, "Test"), Bytes({'o', 'l', 'd'}));
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"club.rac"}) << "no temporary file left";

  // A writable file and a missing one are written as before.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(WritableForReplace(file));
  EXPECT_TRUE(WritableForReplace(dir.path() / "missing.fin"));
  ReplaceFileSafely(file, Bytes({'n', 'e', 'w'}), "Test");
  EXPECT_EQ(ReadWholeFile(file, "Test"), Bytes({'n', 'e', 'w'}));
}

TEST(RemoveLeftoverWorkFiles, RemovesExactlyTheWorkFilesOfThisDirectory) {
  test::TempDir dir;
  const std::vector<std::string> removed = {".kx-123-4.tmp", ".kx-1-0.tmp", "skip.tmp", "SKIP.TMP"};
  const std::vector<std::string> kept = {
      ".kx-123-4.tmp.bak", ".kx-abc-1.tmp", ".kx-12.tmp", ".kx--.tmp", "kx-1-2.tmp",
      ".kx-1-2.TMP",       "skip.tmp2",     "other.tmp",  "club.rac",  ".kelmorix.lock"};
  for (const auto& name : removed) Write(dir.path() / name, "x");
  for (const auto& name : kept) Write(dir.path() / name, "x");
  // Below the directory, and what a link of that name points to, are not the program's.
  fs::create_directory(dir.path() / "sub");
  Write(dir.path() / "sub" / ".kx-1-1.tmp", "x");
  Write(dir.path() / "sub" / "skip.tmp", "x");
  fs::create_symlink(dir.path() / "club.rac", dir.path() / ".kx-9-9.tmp");

  EXPECT_EQ(RemoveLeftoverWorkFiles(dir.path(), {"skip.tmp"}), static_cast<int>(removed.size()));
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert({"sub", ".kx-9-9.tmp"});
  EXPECT_EQ(Names(dir.path()), expected);
  EXPECT_EQ(Names(dir.path() / "sub"), (std::set<std::string>{".kx-1-1.tmp", "skip.tmp"}));
}

}  // namespace
}  // namespace kx
