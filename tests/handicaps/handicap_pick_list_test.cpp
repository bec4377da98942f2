// The handicap pick list: it lists the file's yacht types, leaves the records in HandicapList
// for the caller, and returns the slot of the one chosen.

#include "handicaps/handicap_pick_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handicaps/handicap_fixture.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

using test::HandicapRow;
using test::NumberedRows;
using test::RowOf;
using test::Session;
using test::WriteHandicapFile;

std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The list's box spans columns 55..73, its lines are rows 7..22, an item's text starts at 57.
struct Listed {
  Session s;
  explicit Listed(const std::vector<HandicapRow>& rows) { WriteHandicapFile(s, rows); }
  int Run(std::string_view keys) {
    s.Keys(keys);
    return HandicapPickList(s.p());
  }
  void Open(std::string_view keys) {
    s.Keys(keys);
    EXPECT_THROW(HandicapPickList(s.p()), ScriptEnded);
  }
  std::string Line(int row) { return Trimmed(s.p().screen.Text(row, 57, 16)); }
  bool Told(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
  }
};

const std::vector<HandicapRow> Types = {
    {"J/24", "171", "0.880", {"96.2", "98", "96", "94", "90"}},
    {"CATALINA 22", "270", "0.810"},
    {"catalina 27", "204", "0.850", {"94"}},
    {"", "99"},  // an emptied record stays listed until the list is saved
};

TEST(HandicapPickList, ListsTheYachtTypesInFileOrder) {
  Listed list(Types);
  list.Open("");
  const std::vector<std::string> expected = {" CANCEL", "J/24", "CATALINA 22", "catalina 27", ""};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(list.Line(7 + static_cast<int>(i)), expected[i]) << "line " << i + 1;
  EXPECT_EQ(list.s.p().screen.At(7, 56).attr, HighlightAttr);
}

TEST(HandicapPickList, ReturnsTheSlotOfTheChoice) {
  struct Case {
    const char* keys;
    int slot;
  };
  const Case cases[] = {
      {"{Enter}", 0},             // CANCEL
      {"{Down}{Enter}", 1},       // the first record
      {"CATALINA 2{Enter}", 2},   // the first that begins so
      {"catalina 27{Enter}", 3},  // typed, any case
      {"{Down}{Down}{Down}{Down}{Enter}", 4},
      {"{Down}{Esc}", -1},
      {"{Down}{Down}{Down}{Down}{Down}{Enter}", -1},  // the first filler
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    Listed list(Types);
    EXPECT_EQ(list.Run(k.keys), k.slot);
    EXPECT_TRUE(list.s.terminal().Empty());
  }
}

TEST(HandicapPickList, LeavesTheFileInHandicapListReplacingWhatWasThere) {
  Listed list(Types);
  auto& m = list.s.model();
  for (int k = 1; k <= 6; ++k) m.HandicapList[k] = test::MakeItem({"OLD", "1"});
  m.HandicapCount = 6;
  EXPECT_EQ(list.Run("{Down}{Esc}"), -1);  // loaded even when nothing is chosen
  ASSERT_EQ(m.HandicapCount, 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(RowOf(m.HandicapList[k]), Types[k - 1]) << k;
  EXPECT_EQ(RowOf(m.HandicapList[5]), HandicapRow{});
  EXPECT_EQ(RowOf(m.HandicapList[6]), HandicapRow{});
  EXPECT_EQ(list.Run("J{Enter}"), 1);
  EXPECT_EQ(m.HandicapList[1].PortsmouthNumbers[5].str(), "90");
}

TEST(HandicapPickList, BoxMarkerAndTypedText) {
  struct Case {
    int types;
    bool more;
  };
  // The first page shows 15 lines: CANCEL and 14 types fill it.
  for (const Case& k : {Case{20, true}, Case{15, true}, Case{14, false}, Case{0, false}}) {
    SCOPED_TRACE(k.types);
    Listed list(NumberedRows(k.types));
    list.s.p().screen.TextAttr = 48;
    list.Open("T");
    const auto& screen = list.s.p().screen;
    EXPECT_EQ(screen.Text(6, 55, 19), "\xDA" + std::string(17, '\xC4') + "\xBF");
    EXPECT_EQ(screen.Text(23, 55, 19),
              k.more ? "\xC0\xC4\xC4\xC4\xC4 more " + std::string(7, '\xC4') + "\xD9"
                     : "\xC0" + std::string(17, '\xC4') + "\xD9");
    EXPECT_EQ(screen.Text(3, 55, 19), "\xDA" + std::string(17, '\xC4') + "\xBF");
    EXPECT_EQ(screen.Text(4, 55, 19), "\xB3 T" + std::string(15, ' ') + "\xB3");
    EXPECT_EQ(screen.At(4, 57).attr, 48);
    EXPECT_EQ(screen.WhereX(), 58);
    EXPECT_EQ(screen.WhereY(), 4);
  }
}

TEST(HandicapPickList, FirstPageLeavesItsLastLineEmpty) {
  Listed list(NumberedRows(20));
  list.Open("");
  EXPECT_EQ(list.Line(21), "TYPE 14");
  EXPECT_EQ(list.Line(22), "");
  list.Open(Repeat("{Down}", 15));
  EXPECT_EQ(list.Line(22), "TYPE 15");
}

TEST(HandicapPickList, CreatesAMissingFile) {
  Session s("{Down}{Enter}");
  EXPECT_EQ(HandicapPickList(s.p()), -1);  // the first filler, right after CANCEL
  EXPECT_TRUE(s.Exists("Handicap.prm"));
  EXPECT_TRUE(s.ReadFile("Handicap.prm").empty());
  EXPECT_EQ(s.model().HandicapCount, 0);
}

TEST(HandicapPickList, MoreRecordsThanTheListHolds) {
  Listed list(NumberedRows(265));
  list.Open("");  // the message comes first and waits for a key
  EXPECT_TRUE(list.Told("265 yacht types"));

  EXPECT_EQ(list.Run("{Space}TYPE 260{Enter}"), 260);
  EXPECT_EQ(list.s.model().HandicapCount, 260);
  EXPECT_EQ(list.Run("{Space}TYPE 261{Enter}"), 26);  // not listed: the bar stays on TYPE 26
  EXPECT_EQ(list.Run("{Space}" + Repeat("{Down}", 260) + "{Enter}"), 260);
  EXPECT_EQ(list.Run("{Space}" + Repeat("{Down}", 261) + "{Enter}"), -1);  // a filler
  EXPECT_EQ(list.s.ReadFile("Handicap.prm").size(), 265 * 65u);            // nothing lost
}

TEST(HandicapPickList, TwoHundredSixtyRecordsNeedNoMessage) {
  Listed list(NumberedRows(260));
  EXPECT_EQ(list.Run("TYPE 260{Enter}"), 260);
  EXPECT_TRUE(list.s.terminal().Empty());
}

}  // namespace
}  // namespace kx
