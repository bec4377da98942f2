#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/shell_sort.hpp"
#include "base/strn.hpp"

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

TEST(StrN, LengthByteAboveCapacityIsClampedAndRawBytesRoundTrip) {
  const uint8_t in[4] = {200, 'a', 'b', 'c'};
  auto s = StrN<3>::Decode(in);
  EXPECT_EQ(s.View(), "abc");
  const uint8_t garbage[4] = {1, 'Q', 'x', 'y'};  // bytes after the length survive a rewrite
  uint8_t out[4];
  StrN<3>::Decode(garbage).EncodeTo(out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(garbage, garbage + 4));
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
