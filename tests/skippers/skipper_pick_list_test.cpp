// The skipper pick list: what it lists, where it draws, what each choice returns, and a file
// larger than the list.

#include "skippers/skipper_pick_list.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "skippers/skipper_fixture.hpp"

namespace kx {
namespace {

using test::Session;
using test::SkipperNameRow;
using test::WriteSkipperFile;

std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::vector<SkipperNameRow> Numbered(int n) {
  std::vector<SkipperNameRow> rows;
  for (int k = 1; k <= n; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "S%03d", k);
    rows.push_back({name, "x"});
  }
  return rows;
}

// The list at column L: its box spans columns L..L+28, its lines are rows 7..22, an item's text
// starts at L+2.
struct SkipperList {
  Session s;
  int left;
  explicit SkipperList(const std::vector<SkipperNameRow>& rows, int l = 45) : left(l) {
    WriteSkipperFile(s, rows);
  }
  int Run(std::string_view keys) {
    s.Keys(keys);
    return SkipperPickList(s.p(), left);
  }
  void Open(std::string_view keys) {
    s.Keys(keys);
    EXPECT_THROW(SkipperPickList(s.p(), left), ScriptEnded);
  }
  std::string Line(int row) { return Trimmed(s.p().screen.Text(row, left + 2, 25)); }
  int BarRow() {
    for (int row = 7; row <= 22; ++row)
      if (s.p().screen.At(row, left + 1).attr == HighlightAttr) return row;
    return 0;
  }
  bool Told(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
  }
};

const std::vector<SkipperNameRow> Club = {
    {"Miller", "Anna"}, {"brandt", "lee"}, {"Hollingsworth", "Alexandrina"}, {"", "Gone"}};

TEST(SkipperPickList, ListsNamesInFileOrderInCapitals) {
  SkipperList list(Club);
  list.Open("");
  const std::vector<std::string> expected = {
      " CANCEL",
      " NEW SKIPPER",
      "MILLER, ANNA",
      "BRANDT, LEE",
      "HOLLINGSWORTH, ALEXANDRIN",  // cut to 25
      ", GONE"};                    // an emptied record is listed until compacted
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(list.Line(7 + static_cast<int>(i)), expected[i]) << "line " << i + 1;
  EXPECT_EQ(list.Line(13), "");
  EXPECT_EQ(list.BarRow(), 7);
}

TEST(SkipperPickList, PositionsOfTheChoices) {
  struct Case {
    const char* keys;
    int position;
  };
  const Case cases[] = {
      {"{Enter}", 1},                   // CANCEL
      {"{Down}{Enter}", 2},             // NEW SKIPPER
      {"{Down}{Down}{Enter}", 3},       // the first record, file position 0
      {"br{Enter}", 4},                 // typed, any case
      {"HOLLINGSWORTH, AL{Enter}", 5},  // the whole shown text can be typed
      {", G{Enter}", 6},                // the emptied record
      {"{Space}NEW{Bksp}{Enter}", 2},   // " NE"
      {"{Down}{Down}Q{Enter}", 3},      // no match: the bar keeps its item
      {"{Down}{Esc}", 0},               // no choice
      {", GONE{Down}{Enter}", 0},       // the filler below the last record
      {", GONE{Down}{Up}{Enter}", 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    SkipperList list(Club);
    EXPECT_EQ(list.Run(k.keys), k.position);
    EXPECT_TRUE(list.s.terminal().Empty());
  }
}

TEST(SkipperPickList, BoxAtEitherColumnWithTheWideMoreMarker) {
  const std::string border_more =
      "\xC0" + std::string(4, '\xC4') + "  more  " + std::string(15, '\xC4') + "\xD9";
  const std::string border_plain = "\xC0" + std::string(27, '\xC4') + "\xD9";
  struct Case {
    int left;
    int records;
    bool more;
  };
  // The first page shows 15 lines: 2 special items and 13 records fill it.
  for (const Case& k : {Case{45, 20, true}, Case{42, 20, true}, Case{45, 13, false},
                        Case{42, 14, true}, Case{45, 0, false}}) {
    SCOPED_TRACE(std::to_string(k.left) + " " + std::to_string(k.records));
    SkipperList list(Numbered(k.records), k.left);
    list.s.p().screen.TextAttr = 48;
    list.Open("");
    const auto& screen = list.s.p().screen;
    EXPECT_EQ(screen.Text(6, k.left, 29), "\xDA" + std::string(27, '\xC4') + "\xBF");
    EXPECT_EQ(screen.At(6, k.left).attr, 31);
    EXPECT_EQ(screen.Text(15, k.left, 29), "\xB3" + screen.Text(15, k.left + 1, 27) + "\xB3");
    EXPECT_EQ(screen.Text(23, k.left, 29), k.more ? border_more : border_plain);
    // The typed-text box is at column 42 in both places, in the caller's attribute.
    EXPECT_EQ(screen.Text(3, 42, 29), "\xDA" + std::string(27, '\xC4') + "\xBF");
    EXPECT_EQ(screen.Text(4, 42, 29), "\xB3" + std::string(27, ' ') + "\xB3");
    EXPECT_EQ(screen.Text(5, 42, 29), "\xC0" + std::string(27, '\xC4') + "\xD9");
    EXPECT_EQ(screen.At(4, 42).attr, 48);
    EXPECT_EQ(screen.WhereX(), 44);
    EXPECT_EQ(screen.WhereY(), 4);
    // The bar: a space and 25 columns of text.
    EXPECT_EQ(screen.At(7, k.left + 1).attr, HighlightAttr);
    EXPECT_EQ(screen.At(7, k.left + 26).attr, HighlightAttr);
    EXPECT_EQ(screen.At(7, k.left + 27).attr, 15);
  }
}

TEST(SkipperPickList, FirstPageLeavesItsLastLineEmpty) {
  SkipperList list(Numbered(20));
  list.Open("");
  EXPECT_EQ(list.Line(21), "S013, X");
  EXPECT_EQ(list.Line(22), "");
  list.Open(Repeat("{Down}", 15));
  EXPECT_EQ(list.BarRow(), 22);
  EXPECT_EQ(list.Line(22), "S014, X");
}

TEST(SkipperPickList, TypedTextStaysOnShowAfterUpButNotAfterDown) {
  SkipperList list(Club);
  list.Open("BR{Up}");
  EXPECT_EQ(list.s.p().screen.Text(4, 44, 3), "BR ");
  EXPECT_EQ(list.s.p().screen.WhereX(), 44);  // though nothing is typed any more
  EXPECT_EQ(list.Line(list.BarRow()), "MILLER, ANNA");
  list.Open("BR{Down}");
  EXPECT_EQ(list.s.p().screen.Text(4, 44, 2), "  ");
}

TEST(SkipperPickList, CreatesAMissingFileAndListsOnlyTheSpecialItems) {
  Session s("{Down}{Down}{Enter}");
  EXPECT_EQ(SkipperPickList(s.p(), 45), 0);  // the first filler
  EXPECT_TRUE(s.Exists("skippers.prm"));
  EXPECT_TRUE(s.ReadFile("skippers.prm").empty());
}

TEST(SkipperPickList, MoreRecordsThanTheListHolds) {
  SkipperList list(Numbered(605));
  list.Open("");  // the message comes first and waits for a key
  EXPECT_TRUE(list.Told("605 records"));
  EXPECT_TRUE(list.Told("It shows the first 601."));

  EXPECT_EQ(list.Run("{Space}S601{Enter}"), 603);
  EXPECT_EQ(list.Run("{Space}S602{Enter}"), 602);  // not listed: the bar stays on S600
  EXPECT_EQ(list.Run("{Space}" + Repeat("{Down}", 602) + "{Enter}"), 603);
  EXPECT_EQ(list.Run("{Space}" + Repeat("{Down}", 603) + "{Enter}"), 0);  // a filler
  EXPECT_EQ(list.s.ReadFile("skippers.prm").size(), 605 * 311u);          // nothing lost
}

TEST(SkipperPickList, SixHundredAndOneRecordsNeedNoMessage) {
  SkipperList list(Numbered(601));
  EXPECT_EQ(list.Run("S601{Enter}"), 603);
  EXPECT_TRUE(list.s.terminal().Empty());
}

}  // namespace
}  // namespace kx
