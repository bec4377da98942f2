// Completing and showing time groups.

#include <gtest/gtest.h>

#include "screen/time_group.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

// What is typed into the three fields, what they must hold afterwards, and the text the screen
// must show. With position set, the group is a finishing place instead of a time.
struct GroupCase {
  TimeGroupKind kind;
  bool position;
  const char *h, *m, *s;
  const char *want_h, *want_m, *want_s;
  const char* shown;
};

class TimeGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(TimeGroups, AreCompletedAndShown) {
  const GroupCase& c = GetParam();
  test::Session session;
  GridArea grid;
  // Fields 5, 6 and 7 of table row 2 stand on screen row 4 at columns 45, 48 and 51. Each is two
  // wide, which leaves one column between them for the colon.
  for (int f = 0; f < 3; ++f) grid.Declare(2, 5 + f, 4, 45 + 3 * f, 2);
  grid.Text(2, 5) = c.h;
  grid.Text(2, 6) = c.m;
  grid.Text(2, 7) = c.s;
  const TimeGroupSpec spec{5, c.kind, c.position};
  FormatTimeGroup(session.p(), grid, 2, spec, true);
  EXPECT_EQ(grid.Text(2, 5).str(), c.want_h);
  EXPECT_EQ(grid.Text(2, 6).str(), c.want_m);
  EXPECT_EQ(grid.Text(2, 7).str(), c.want_s);
  const std::string shown = c.shown;
  // The length of the expected text sets how much is compared: eight columns for a time, five for
  // a finish by position.
  EXPECT_EQ(session.p().screen.Text(4, 45, static_cast<int>(shown.size())), shown);
  EXPECT_EQ(session.p().screen.At(4, 45).attr, HighlightAttr);
}

constexpr auto F = TimeGroupKind::Finish;
constexpr auto S = TimeGroupKind::StartTime;

// Stored text and shown text differ: a lone "S" stays "S" in its field but shows as "S_", and an
// empty field shows as "__". For a finish by position the leading spaces are stored too, so "3"
// becomes four spaces and a 3; an empty one stays empty and shows five blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeGroups,
    testing::Values(
        GroupCase{F, false, "9", "", "", "09", "", "", "09:__:__"},
        GroupCase{F, false, "14", "11", "3", "14", "11", "03", "14:11:03"},
        GroupCase{F, false, "14", "5", "", "14", "05", "", "14:05:__"},
        // Penalty initials: the first two letters of the code; the third stays as typed.
        GroupCase{F, false, "D", "", "", "DN", "", "", "DN:__:__"},
        GroupCase{F, false, "N", "S", "", "DN", "S", "", "DN:S_:__"},
        GroupCase{F, false, "S", "Q", "", "DS", "Q", "", "DS:Q_:__"},
        GroupCase{F, false, "P", "", "", "PM", "", "", "PM:__:__"},
        GroupCase{F, false, "M", "", "", "PM", "", "", "PM:__:__"},
        GroupCase{F, false, "R", "", "", "RE", "", "", "RE:__:__"},
        GroupCase{F, false, "E", "", "", "RE", "", "", "RE:__:__"},
        GroupCase{F, false, "RC", "P", "", "RC", "P", "", "RC:P_:__"},
        GroupCase{F, false, ".", "", "", ".", "", "", "._:__:__"},
        // Start times put a zero before any single character.
        GroupCase{S, false, "9", "5", "", "09", "05", "", "09:05:__"},
        GroupCase{S, false, "", "", "", "", "", "", "__:__:__"},
        // A finish by position is the first field alone, right-aligned in five columns.
        GroupCase{F, true, "3", "", "", "    3", "", "", "    3"},
        GroupCase{F, true, "DNS", "", "", "  DNS", "", "", "  DNS"},
        GroupCase{F, true, "", "", "", "", "", "", "     "}));

}  // namespace
}  // namespace kx
