#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/errors.hpp"
#include "base/record_file.hpp"
#include "base/shell_sort.hpp"
#include "base/strn.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

TEST(StrN, KeepsFirstCharactersAndEncodesLengthThenBytes) {
  StrN<5> s("ABCDEFG");
  EXPECT_EQ(s.View(), "ABCDE");
  uint8_t out[6];
  s.EncodeTo(out);
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 5), "ABCDE");
  s = "XY";  // a shorter text leaves nothing of the old one in the file
  s.EncodeTo(out);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[3], 0);
}

// Cutting a string down to a part of itself (the form editor shortens its own fields this way)
// keeps that part's characters and zeroes what follows.
TEST(StrN, AssigningAPartOfItselfKeepsThosePartsCharacters) {
  struct Case {
    size_t from, count;
    const char* kept;
  };
  const Case cases[] = {
      {0, 2, "12"}, {2, 3, "345"}, {1, std::string_view::npos, "23456"}, {0, 6, "123456"}};
  for (const Case& c : cases) {
    StrN<8> s("123456");
    s = s.View().substr(c.from, c.count);
    EXPECT_EQ(s.View(), c.kept) << c.from << "," << c.count;
    uint8_t out[9];
    s.EncodeTo(out);
    EXPECT_EQ(out[1 + s.Length()], 0) << c.from << "," << c.count;
  }
}

TEST(StrN, LengthByteAboveCapacityIsClampedAndRawBytesRoundTrip) {
  const uint8_t in[4] = {200, 'a', 'b', 'c'};
  auto s = StrN<3>::Decode(in);
  EXPECT_EQ(s.View(), "abc");
  const uint8_t garbage[4] = {1, 'Q', 'x', 'y'};  // bytes after the length survive a rewrite
  uint8_t out[4];
  StrN<3>::Decode(garbage).EncodeTo(out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(garbage, garbage + 4));
}

// The loaders create a missing file and must leave an existing one alone, also one that may only
// be read: a read-only copy, or (refused for writing even to root) a program that is running.
TEST(CreateIfMissing, CreatesAMissingFileAndNeverOpensAnExistingOneForWriting) {
  test::TempDir dir;
  const auto missing = dir.path() / "skippers.prm";
  CreateIfMissing(missing, "Test");
  EXPECT_TRUE(std::filesystem::is_regular_file(missing));
  EXPECT_EQ(std::filesystem::file_size(missing), 0u);

  const auto read_only = dir.path() / "club.rac";
  { std::ofstream(read_only) << "event"; }
  std::filesystem::permissions(read_only, std::filesystem::perms::owner_read);
  const auto running = dir.path() / "club.fin";
  std::filesystem::create_symlink("/proc/self/exe", running);
  for (const auto& file : {read_only, running}) {
    EXPECT_NO_THROW(CreateIfMissing(file, "Test")) << file;
    EXPECT_TRUE(FileReadable(file)) << file;
  }
  EXPECT_EQ(ReadWholeFile(read_only, "Test"), Bytes({'e', 'v', 'e', 'n', 't'}));

  try {
    CreateIfMissing(dir.path() / "no-such-folder" / "x.rac", "LoadEventFile");
    ADD_FAILURE() << "a file that cannot be created ends the program";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.where, "LoadEventFile");
  }
}

TEST(ReplaceFileSafely, KeepsThePermissionsAndTheLinkOfTheFileItReplaces) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const auto kept = dir.path() / "private" / "skippers.prm";
  fs::create_directories(kept.parent_path());
  { std::ofstream(kept) << "old"; }
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  const auto link = dir.path() / "skippers.prm";
  fs::create_symlink(kept, link);

  ReplaceFileSafely(link, Bytes({'n', 'e', 'w'}), "Test");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(kept, "Test"), Bytes({'n', 'e', 'w'}));
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  const auto fresh = dir.path() / "new.fin";
  ReplaceFileSafely(fresh, Bytes{}, "Test");
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

// The order among equal keys is part of the program's behaviour (printed order of ties), so
// it is pinned here for the one sort every list uses.
TEST(ShellSort, SortsAscendingAndLeavesEqualKeysInItsOwnOrder) {
  struct Case {
    std::vector<int> keys;
    std::vector<char> tags;
    std::vector<char> expected_tags;
  };
  const std::vector<Case> cases = {
      {{3, 1, 2}, {'a', 'b', 'c'}, {'b', 'c', 'a'}},
      {{5, 5, 5, 5}, {'a', 'b', 'c', 'd'}, {'a', 'b', 'c', 'd'}},
      // 2 2 1 1: gap 2 moves both 1s forward, exchanging equal-keyed neighbours' places.
      {{2, 2, 1, 1}, {'a', 'b', 'c', 'd'}, {'c', 'd', 'a', 'b'}},
      // Ties come out as a before d and c before e.
      {{1, 3, 2, 1, 2}, {'a', 'b', 'c', 'd', 'e'}, {'a', 'd', 'c', 'e', 'b'}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    auto keys = c.keys;
    auto tags = c.tags;
    ShellSort(
        static_cast<int>(keys.size()), [&](int i, int j) { return keys[i - 1] > keys[j - 1]; },
        [&](int i, int j) {
          std::swap(keys[i - 1], keys[j - 1]);
          std::swap(tags[i - 1], tags[j - 1]);
        });
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(tags, c.expected_tags);
  }
}

}  // namespace
}  // namespace kx
