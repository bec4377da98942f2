// Whole runs over small regattas written to disk with the program's own entries file codec.
#include "scoring/scoring_run.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "scoring/standings.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "support/regatta_fixture.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// A run with nobody to ask: these regattas hold no RCP result and no stop.
ScoringRunState Score(Session& s, const ScoringChoices& choices) {
  test::ScriptedScoringPrompts prompts;
  return ScoringRun(s.p(), choices, prompts);
}

// Written to disk and chosen with class 1 selected; every run loads the entries from the file.
void WriteRegatta(Session& s, const std::vector<test::RegattaClass>& classes,
                  const std::vector<test::RegattaEntry>& boats) {
  test::MakeRegatta(s,
                    {.name = "fleet", .classes = classes, .entries = boats, .selected_class = 1});
  // Printed as well as shown, so the screen output never stops for a key.
  s.p().report.PrinterOn = true;
}

// hhmmss of a finish `elapsed` seconds after a start at `start` seconds, 24-hour clock.
std::string FinishAfter(int start, int elapsed) {
  const int t = start + elapsed;
  char text[16];  // room for what the compiler thinks a negative time would need
  std::snprintf(text, sizeof text, "%02d%02d%02d", t / 3600 % 100, t / 60 % 60, t % 60);
  return text;
}

struct Standing {
  std::string name;
  std::vector<double> scores;  // races 1..n as counted (a thrown-out result is 0)
  double total;
  friend bool operator==(const Standing&, const Standing&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Standing& s) {
    out << s.name << " [";
    for (double v : s.scores) out << " " << v;
    return out << " ] " << s.total;
  }
};

std::vector<Standing> StandingsOf(Session& s, const ScoringRunState& st) {
  std::vector<Standing> result;
  for (int i = 1; i <= s.model().EntryCount; ++i) {
    const Entry& e = s.model().Entries[i];
    Standing row{e.RacerName.str(), {}, st.Work[i].CountedTotal.ToDouble()};
    for (int r = 1; r <= st.Choices.RacesToScore; ++r)
      row.scores.push_back(e.RaceScore[r].ToDouble());
    result.push_back(row);
  }
  return result;
}

std::string Marks(Session& s, const char* name, int races) {
  for (int i = 1; i <= s.model().EntryCount; ++i) {
    const Entry& e = s.model().Entries[i];
    if (e.RacerName.View() != name) continue;
    std::string marks;
    for (int r = 1; r <= races; ++r) marks += e.RaceMark[r];
    return marks;
  }
  return "?";
}

ScoringChoices Races(int races, int throw_outs = 0) {
  ScoringChoices c;
  c.RacesToScore = races;
  c.ThrowOutCount = throw_outs;
  return c;
}

// PHRF time on distance, 12-hour clock, afternoon races typed as 01:00:00 and 020000. A special
// handicap of 90 for A in race 3 turns its win into a third place; C and D tie in race 3.
void WritePhrfRegatta(Session& s) {
  const std::vector<std::string> starts(3, "01:00:00");
  WriteRegatta(
      s, {{1, "PHRF A", "H", starts, {"5", "5", "5"}}},
      {{.racer = "A",
        .sail = "US A",
        .handicap = "120",
        .finishes = {"020000", "015820", "015920"},
        .race_handicaps = {{3, "90"}}},
       {.racer = "B", .sail = "US B", .handicap = "150", .finishes = {"020140", "020050", "DNS"}},
       {.racer = "C",
        .sail = "US C",
        .handicap = "180",
        .finishes = {"020320", "020000", "020500"}},
       {.racer = "D", .sail = "US D", .handicap = "100", .finishes = {"DNF", "015500", "015820"}}});
}

TEST(ScoringRun, PhrfTimeOnDistance) {
  Session s;
  WritePhrfRegatta(s);
  const ScoringRunState st = Score(s, Races(3, 1));
  EXPECT_EQ(st.System, ScoringSystem::TimeOnDistance);
  EXPECT_EQ(StandingsOf(s, st), (std::vector<Standing>{{"C", {0.75, 0.75, 0}, 1.5},
                                                       {"D", {0, 2, 1.375}, 3.375},
                                                       {"B", {2, 3.5, 0}, 5.5},
                                                       {"A", {3, 0, 3}, 6}}));
  EXPECT_EQ(Marks(s, "D", 3), "fxx");
  EXPECT_EQ(Marks(s, "B", 3), "xxs");
  EXPECT_EQ(st.DistanceValue[3], Real6(5));
}

// TCF time on time, 24-hour clock, a DSQ, and X and Y tied on 9 points: neither has a first
// place, X has two second places to Y's one, so the tie-break puts X ahead of Y, which the
// standings sort had left in front.
void WriteTcfRegatta(Session& s, uint8_t tiebreak_mode) {
  s.p().settings.ClockMode = 2;
  s.p().settings.TiebreakMode = tiebreak_mode;
  const int start = 14 * 3600;
  auto at = [&](int elapsed) { return FinishAfter(start, elapsed); };
  const std::vector<std::string> starts(3, "14:00:00");
  WriteRegatta(
      s, {{1, "TCF", "C", starts}},
      {{.racer = "X", .sail = "US X", .handicap = "1", .finishes = {at(3100), at(3100), "DSQ"}},
       {.racer = "Y",
        .sail = "US Y",
        .handicap = "0.5",
        .finishes = {at(6400), at(6600), at(6200)}},
       {.racer = "V",
        .sail = "US V",
        .handicap = "1.25",
        .finishes = {at(2400), at(2560), at(2400)}},
       {.racer = "Z",
        .sail = "US Z",
        .handicap = "0.75",
        .finishes = {at(4400), at(4000), at(4268)}}});
}

TEST(ScoringRun, TcfTimeOnTimeWithTieBreak) {
  Session s;
  WriteTcfRegatta(s, 1);
  const ScoringRunState st = Score(s, Races(3));
  EXPECT_EQ(StandingsOf(s, st), (std::vector<Standing>{{"V", {0.75, 3, 0.75}, 4.5},
                                                       {"Z", {4, 0.75, 3}, 7.75},
                                                       {"X", {2, 2, 5}, 9},
                                                       {"Y", {3, 4, 2}, 9}}));
  EXPECT_TRUE(StandsBehind(st.Work[4], st.Work[3]));  // printed 3. and 4., not tied
  EXPECT_EQ(Marks(s, "X", 3), "xxq");
}

TEST(ScoringRun, TiebreakerOffLeavesTheTie) {
  Session s;
  WriteTcfRegatta(s, 2);
  const ScoringRunState st = Score(s, Races(3));
  const auto standings = StandingsOf(s, st);
  ASSERT_EQ(standings.size(), 4u);
  EXPECT_EQ(standings[2].name, "Y");
  EXPECT_EQ(standings[3].name, "X");
  EXPECT_EQ(st.Work[3].SeriesTotal, Real6(9));
  EXPECT_EQ(st.Work[4].SeriesTotal, Real6(9));
}

// Portsmouth numbers by wind: race 1 no wind given (medium), race 2 light, race 3 multihull.
// S wins race 1 on its medium number but not race 2 on its light one; Q did not come to race 3.
TEST(ScoringRun, PortsmouthByWindSpeed) {
  Session s;
  const int start = 10 * 3600 + 30 * 60;
  auto at = [&](int elapsed) { return FinishAfter(start, elapsed); };
  const std::vector<std::string> starts(3, "10:30:00");
  WriteRegatta(
      s, {{1, "Portsmouth", "R", starts, {}, {"", "2", "18"}}},
      {{.racer = "P",
        .sail = "US P",
        .handicap = "100/90/100/110/120",
        .finishes = {at(4000), at(3600), at(4800)}},
       {.racer = "Q", .sail = "US Q", .handicap = "95", .finishes = {at(3900), at(3900), ""}},
       {.racer = "S",
        .sail = "US S",
        .handicap = "105/80/105/105/80",
        .finishes = {at(4100), at(3400), at(3300)}}});
  const ScoringRunState st = Score(s, Races(3, 1));
  EXPECT_EQ(StandingsOf(s, st),
            (std::vector<Standing>{
                {"P", {0, 0.75, 0.75}, 1.5}, {"S", {0.75, 0, 2}, 2.75}, {"Q", {0, 2, 3}, 5}}));
  EXPECT_EQ(Marks(s, "Q", 3), "xxc");
  EXPECT_EQ(s.model().Entries[3].FinishEntry[3].View(), "DNC");
  EXPECT_EQ(st.Work[1].HandicapUsed, Real6(120));  // P's multihull number in race 3
}

// One-design by time of finish: equal finish times share places; a PMS did not finish.
TEST(ScoringRun, OneDesignByTime) {
  Session s;
  const std::vector<std::string> starts(2, "11:00:00");
  WriteRegatta(s, {{1, "J/24", "T", starts}},
               {{.racer = "A", .sail = "US A", .finishes = {"120000", "113000"}},
                {.racer = "B", .sail = "US B", .finishes = {"120000", "114000"}},
                {.racer = "C", .sail = "US C", .finishes = {"115000", "113000"}},
                {.racer = "D", .sail = "US D", .finishes = {"PMS", "112000"}}});
  const ScoringRunState st = Score(s, Races(2));
  EXPECT_EQ(StandingsOf(s, st), (std::vector<Standing>{{"C", {0.75, 2.5}, 3.25},
                                                       {"A", {2.5, 2.5}, 5},
                                                       {"D", {5, 0.75}, 5.75},
                                                       {"B", {2.5, 4}, 6.5}}));
  EXPECT_EQ(Marks(s, "D", 2), "px");
}

// One-design by finish position: equal positions share places, and the tie on the series is
// never broken, tiebreaker on or not.
TEST(ScoringRun, OneDesignByPosition) {
  Session s;
  WriteRegatta(s, {{1, "Lasers", "F"}},
               {{.racer = "A", .sail = "US A", .finishes = {"1", "2", "2"}},
                {.racer = "B", .sail = "US B", .finishes = {"2", "1", "2"}},
                {.racer = "C", .sail = "US C", .finishes = {"3", "DNS", "1"}},
                {.racer = "D", .sail = "US D", .finishes = {"DNF", "3", "4"}}});
  const ScoringRunState st = Score(s, Races(3));
  EXPECT_EQ(StandingsOf(s, st), (std::vector<Standing>{{"A", {0.75, 2, 2.5}, 5.25},
                                                       {"B", {2, 0.75, 2.5}, 5.25},
                                                       {"C", {3, 4, 0.75}, 7.75},
                                                       {"D", {5, 3, 4}, 12}}));
  EXPECT_EQ(st.Work[1].SeriesTotal, st.Work[2].SeriesTotal);
  EXPECT_EQ(Marks(s, "C", 3), "xsx");
}

TEST(ScoringRun, AnUnknownCodeInAnyRaceStopsTheRunBeforeAnythingIsScored) {
  Session s;
  WriteRegatta(s, {{1, "T", "T", {"11:00:00", "11:00:00"}}},
               {{.racer = "A", .sail = "US A", .finishes = {"113000", "113000"}},
                {.racer = "TYPO", .sail = "US TYPO", .finishes = {"114000", "DNT"}}});
  try {
    Score(s, Races(2));
    FAIL() << "no UnknownPenaltyCode";
  } catch (const UnknownPenaltyCode& u) {
    EXPECT_EQ(u.RacerName, "TYPO");
    EXPECT_EQ(u.Race, 2);
  }
  for (int i = 1; i <= s.model().EntryCount; ++i)
    EXPECT_TRUE(s.model().Entries[i].RaceScore[1].IsZero());
}

TEST(ScoringRun, RaceCountIsBoundedAndTheModelLoadsAllClassesAgain) {
  Session s;
  WritePhrfRegatta(s);
  const ScoringRunState st = Score(s, Races(30));
  EXPECT_EQ(st.Choices.RacesToScore, MaxRaces);
  EXPECT_TRUE(s.model().LoadAllClasses);
  EXPECT_FALSE(s.model().EntriesAreWholeFile);  // one class in memory: never saved over the file
}

TEST(ScoringRun, StandingsOnlyGivesTheSameStandings) {
  Session s;
  WritePhrfRegatta(s);
  const auto full = StandingsOf(s, Score(s, Races(3, 1)));
  ScoringChoices standings_only = Races(3, 1);
  standings_only.StandingsOnly = true;
  EXPECT_EQ(StandingsOf(s, Score(s, standings_only)), full);
}

TEST(ScoringRun, NoRacesGivesStandingsOfNothing) {
  Session s;
  WritePhrfRegatta(s);
  const ScoringRunState st = Score(s, Races(0));
  ASSERT_EQ(s.model().EntryCount, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(st.Work[i].CountedTotal.IsZero());
}

TEST(SingleRaceRun, ScoresOnlyItsRace) {
  Session s;
  WritePhrfRegatta(s);
  ScoringChoices c;
  c.ScoredRace = 2;
  test::ScriptedScoringPrompts prompts;
  SingleRaceRun(s.p(), c, prompts);
  std::vector<std::pair<std::string, double>> race2;
  for (int i = 1; i <= s.model().EntryCount; ++i) {
    const Entry& e = s.model().Entries[i];
    race2.emplace_back(e.RacerName.str(), e.RaceScore[2].ToDouble());
    EXPECT_TRUE(e.RaceScore[1].IsZero());
  }
  EXPECT_EQ(race2, (std::vector<std::pair<std::string, double>>{
                       {"C", 0.75}, {"D", 2}, {"A", 3.5}, {"B", 3.5}}));
}

TEST(AllClassesRun, PassesOverUnusedClassesAndStopsAtOneWithoutAMethod) {
  struct Case {
    const char* name;
    std::string fourth_name, fourth_letter;
    std::vector<int> scored;
    bool went_through;
  } cases[] = {
      {"class 4 in use without a letter", "Cruisers", "-", {1, 3}, false},
      {"class 4 not in use", "_", "-", {1, 3, 5}, true},
      {"a small letter is a method", "Cruisers", "t", {1, 3, 4, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const std::vector<std::string> one_race = {"11:00:00"};
    WriteRegatta(s,
                 {{1, "PHRF", "H", one_race},
                  {2, "_", "-"},
                  {3, "J/24", "T", one_race},
                  {4, c.fourth_name, c.fourth_letter, one_race},
                  {5, "PHRF B", "H", one_race}},
                 {{.racer = "ONE", .sail = "US ONE", .handicap = "150", .finishes = {"120000"}},
                  {.racer = "THREE", .cls = 3, .sail = "US THREE", .finishes = {"120000"}},
                  {.racer = "FOUR", .cls = 4, .sail = "US FOUR", .finishes = {"120000"}},
                  {.racer = "FIVE",
                   .cls = 5,
                   .sail = "US FIVE",
                   .handicap = "150",
                   .finishes = {"120000"}}});
    s.p().report.FullPrintout = true;
    test::ScriptedScoringPrompts prompts;
    prompts.after_class = [&](int class_number) {
      EXPECT_EQ(s.model().SelectedClass, class_number);
      EXPECT_EQ(s.model().EntryCount, 1);
      EXPECT_EQ(s.model().Entries[1].RaceScore[1], Real6(0.75));
    };
    const bool went_through = AllClassesRun(s.p(), Races(1), prompts);
    EXPECT_EQ(prompts.classes_scored, c.scored);
    EXPECT_EQ(went_through, c.went_through);
    EXPECT_EQ(s.p().report.FullPrintout, !c.went_through);
  }
}

TEST(ApparentRaceCount, HighestRaceWithAFinishInTheFirstTwoRecords) {
  struct Case {
    const char* name;
    std::vector<int> last_races;  // per record: the last race with a finish (0: none)
    int expected;
  } cases[] = {
      {"empty file", {}, 0},
      {"one record", {3}, 3},
      {"the second record has more", {2, 5}, 5},
      {"the first record has more", {7, 4}, 7},
      {"a third record is not read", {2, 3, 9}, 3},
      {"no finishes at all", {0, 0}, 0},
      {"all 24 races", {24}, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    test::RegattaTable regatta{.name = "count"};
    for (int last : c.last_races) {
      test::RegattaEntry e{.racer = "R"};
      if (last > 0) {
        e.finishes.resize(static_cast<size_t>(last));  // races before it may well be empty
        e.finishes.back() = "120000";
      }
      regatta.entries.push_back(e);
    }
    test::MakeRegatta(s, regatta);
    EXPECT_EQ(ApparentRaceCount(s.p()), c.expected);
  }
}

TEST(ApparentRaceCount, NoEntriesFileIsNoRaces) {
  Session s;
  s.model().RegattaName = "absent";
  EXPECT_EQ(ApparentRaceCount(s.p()), 0);
  EXPECT_FALSE(s.Exists("absent.fin"));
}

}  // namespace
}  // namespace kx
