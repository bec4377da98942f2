// The codes OCS, UFD, BFD and NSC in the finish fields: taken under the Appendix A rules,
// refused where typed under the classic rules, and listed by F1 when they are taken.

#include <gtest/gtest.h>

#include <string>

#include "entry/entry_fixture.hpp"
#include "entry/finish_modes.hpp"
#include "entry/finish_screens.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

using test::EntryRow;
using test::MakeRegatta;
using test::ReadEntries;
using test::RunScreen;
using test::Session;

// Row 1 is timed (class 1), row 2 scored by finish position (class 2).
const std::vector<EntryRow> kEntries = {
    {"ALBATROSS", 1, "100", "150", "", {""}},
    {"CORMORANT", 2, "200", "", "", {""}},
};

class NewerCodes : public testing::Test {
 protected:
  NewerCodes() { MakeRegatta(s, {{1, "PHRF", "H"}, {2, "Lasers", "F"}}, kEntries); }
  void Rules(ScoringRules rules) { s.p().settings.RulesByte = static_cast<uint8_t>(rules); }
  bool Run(std::string_view keys) {
    s.Keys(keys);
    return RunScreen([&] { FinishGridScreen(s.p(), g, 1); });
  }
  std::string Finish(int index) { return ReadEntries(s).at(index).FinishEntry[1].str(); }
  bool OnScreen(std::string_view text) {
    for (int row = 1; row <= 25; ++row)
      if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
  }

  Session s;
  GridState g;
};

TEST_F(NewerCodes, AreTypedLikeTheClassicCodesUnderAppendixA) {
  Rules(ScoringRules::AppendixA);
  // Each typed on the timed row, then on the position row.
  for (const char* code : {"OCS", "UFD", "BFD", "NSC"}) {
    EXPECT_FALSE(Run(std::string(code) + "{Down}" + code));
    EXPECT_EQ(s.p().screen.Text(4, 45, 8), std::string(code, 2) + ":" + code[2] + "_:__") << code;
    EXPECT_EQ(s.p().screen.Text(5, 45, 5), std::string(code) + "  ") << code;
    EXPECT_EQ(s.terminal().Tones(), 0) << code;
  }
}

// The entries save keeps only the characters a stored finish may hold: every letter of the
// newer codes must be among them, or "OCS" would come back as "CS", a time.
TEST_F(NewerCodes, GoThroughTheEntriesFileWhole) {
  for (const char* code : {"OCS", "UFD", "BFD", "NSC"}) {
    Session fresh;
    MakeRegatta(fresh, {{1, "PHRF", "H"}, {2, "Lasers", "F"}}, kEntries);
    fresh.p().settings.RulesByte = static_cast<uint8_t>(ScoringRules::AppendixA);
    fresh.Keys(std::string(code) + "{Down}" + code + "{F2}");
    GridState grid;
    ASSERT_TRUE(RunScreen([&] { FinishGridScreen(fresh.p(), grid, 1); })) << code;
    EXPECT_EQ(ReadEntries(fresh).at(0).FinishEntry[1].str(), code);
    EXPECT_EQ(ReadEntries(fresh).at(1).FinishEntry[1].str(), code);
  }
}

TEST_F(NewerCodes, AreRefusedWhereTypedUnderTheClassicRules) {
  // O, U and B belong to no classic code: the tone, and nothing is typed.
  for (const char* keys : {"O", "U", "B"}) {
    Session fresh;
    MakeRegatta(fresh, {{1, "PHRF", "H"}, {2, "Lasers", "F"}}, kEntries);
    fresh.Keys(keys);
    GridState grid;
    EXPECT_FALSE(RunScreen([&] { FinishGridScreen(fresh.p(), grid, 1); }));
    EXPECT_EQ(fresh.terminal().Tones(), 1) << keys;
    EXPECT_EQ(fresh.p().screen.Text(4, 45, 8), "__:__:__") << keys;
  }
  // NSC is typed, but refused with the reason when the field is left.
  EXPECT_FALSE(Run("NSC{F2}"));
  EXPECT_TRUE(OnScreen("NSC is taken only under the Appendix A rules")) << s.Row(10);
  // A key answers it, and the form is back for the correction; nothing was written.
  EXPECT_FALSE(Run("NSC{F2} "));
  EXPECT_EQ(s.TrimmedRow(1), "Race No.:  1           Special*");
  EXPECT_EQ(Finish(0), "");
}

// What the store keeps of a line, before any file: the codes the rules take.
TEST_F(NewerCodes, TheStoreKeepsOnlyTheCodesTheRulesTake) {
  const struct {
    ScoringRules rules;
    bool one_line_form;
    const char* hours;
    const char* minutes;
    const char* stored;
  } cases[] = {
      {ScoringRules::AppendixA, false, "OC", "S", "OCS"},
      {ScoringRules::AppendixA, true, "UF", "D", "UFD"},
      {ScoringRules::AppendixA, false, "BF", "D", "BFD"},
      {ScoringRules::AppendixA, true, "OC", "", "OCS"},  // the "S" the one-line form puts in
      {ScoringRules::AppendixA, false, "OC", "Q", ""},   // no code
      {ScoringRules::Classic, false, "OC", "S", ""},
      {ScoringRules::Classic, false, "NS", "C", ""},
  };
  for (const auto& c : cases) {
    Session t;
    t.p().work.Rules = c.rules;
    Entry& e = t.model().Entries[1];
    e.RacerName = "ALBATROSS";
    e.EntryClass = 1;
    t.model().EntryCount = 1;
    GridArea& grid = g.grid;
    grid.Clear();
    DeclareFinishLine(grid, 1, 4);
    grid.Text(1, 1) = "ALBATROSS";
    grid.Text(1, 2) = "1";
    grid.Text(1, 5) = c.hours;
    grid.Text(1, 6) = c.minutes;
    t.Keys("   ");  // answers any warning
    StoreFinishLine(t.p(), grid, 1, 1, 1, c.one_line_form);
    EXPECT_EQ(e.FinishEntry[1].str(), c.stored) << c.hours << c.minutes;
  }
}

TEST_F(NewerCodes, F1ListsThemUnderAppendixA) {
  Rules(ScoringRules::AppendixA);
  EXPECT_FALSE(Run("{F1}"));
  EXPECT_EQ(s.TrimmedRow(3), "       Penalties used under the Appendix A rules are:");
  EXPECT_EQ(s.TrimmedRow(7),
            "            OCS:  On the course side at the start (PMS is taken as OCS)");
  EXPECT_EQ(s.TrimmedRow(19), "              OC:S_:__");
  Rules(ScoringRules::Classic);
  EXPECT_FALSE(Run("{F1}"));
  EXPECT_FALSE(OnScreen("OCS"));
}

}  // namespace
}  // namespace kx
