// Scoring by the Appendix A rules: its tie-break, its penalty points, the newer codes and time on
// time from a PHRF rating, each beside what the classic rules do with the same regatta.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/numbers.hpp"
#include "scoring/race_times.hpp"
#include "scoring/scoring_run.hpp"
#include "scoring/standings.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/report_sink.hpp"
#include "support/regatta_fixture.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

void UseRules(Session& s, ScoringRules rules,
              AppendixPenalties variant = AppendixPenalties::EnteredPlusOne) {
  s.p().settings.RulesByte = static_cast<uint8_t>(rules);
  s.p().settings.AppendixPenaltyByte = static_cast<uint8_t>(variant);
}

ScoringChoices Races(int races, int throw_outs = 0) {
  ScoringChoices c;
  c.RacesToScore = races;
  c.ThrowOutCount = throw_outs;
  return c;
}

ScoringRunState Score(Session& s, const ScoringChoices& choices) {
  test::ScriptedScoringPrompts prompts;
  s.p().report.PrinterOn = true;  // so the screen output never waits for a key
  return ScoringRun(s.p(), choices, prompts);
}

std::string Names(Session& s) {
  std::string names;
  for (int i = 1; i <= s.model().EntryCount; ++i) {
    if (i > 1) names += ' ';
    names += s.model().Entries[i].RacerName.str();
  }
  return names;
}

std::vector<int> Positions(Session& s, const ScoringRunState& st) {
  std::vector<int> positions;
  for (int i = 1; i <= s.model().EntryCount; ++i) positions.push_back(StandingsPosition(st, i));
  return positions;
}

// A one-design fleet of six scored by time of finish, two races started at 10:00, one point
// for first place. Boats finish a minute apart in the order given.
test::RegattaTable PublishedFleet() {
  const std::vector<std::string> r1 = {"Braverman", "Costa",  "Siljander",
                                       "Woods",     "Larson", "Charles"};
  const std::vector<std::string> r2 = {"Woods",     "Siljander", "Costa",
                                       "Braverman", "Charles",   "Larson"};
  test::RegattaTable t{.name = "fleet",
                       .title = "Spring Series",
                       .date = "05/02/26",
                       .classes = {{1, "Lasers", "T", {"10:00:00", "10:00:00"}}},
                       .selected_class = 1};
  for (const std::string& name : r1) {
    test::RegattaEntry e{.racer = name, .sail = std::to_string(100 + t.entries.size())};
    for (const auto* race : {&r1, &r2}) {
      const auto place = std::find(race->begin(), race->end(), name) - race->begin() + 1;
      e.finishes.push_back("10" + std::to_string(10 + place) + "00");
    }
    t.entries.push_back(e);
  }
  return t;
}

// The published result: the four boats on 5 points are ordered by A8.1 (the two with a first
// place ahead), each pair then by the last race (A8.2), as are the two on 11 points. The
// classic count-back leaves each pair tied.
TEST(AppendixA, APublishedResultScoresToItsPublishedOrder) {
  const struct {
    ScoringRules rules;
    const char* order;
    std::vector<int> positions;
  } cases[] = {
      {ScoringRules::AppendixA,
       "Woods Braverman Siljander Costa Charles Larson",
       {1, 2, 3, 4, 5, 6}},
      // Within each classic tie, the order the sort leaves.
      {ScoringRules::Classic, "Woods Braverman Siljander Costa Charles Larson", {1, 1, 3, 3, 5, 5}},
  };
  for (const auto& c : cases) {
    Session s;
    s.p().settings.FirstPlaceMode = "2";
    UseRules(s, c.rules);
    test::MakeRegatta(s, PublishedFleet());
    const ScoringRunState st = Score(s, Races(2));
    SCOPED_TRACE(c.order);
    EXPECT_EQ(Names(s), c.order);
    EXPECT_EQ(Positions(s, st), c.positions);
    if (c.rules == ScoringRules::AppendixA) {
      EXPECT_EQ(st.Work[2].TieBreak, TieBreakRule::A82);  // Braverman behind Woods: race 2
      EXPECT_EQ(st.Work[2].TieBreakRace, 2);
      EXPECT_EQ(st.Work[3].TieBreak, TieBreakRule::A81);   // Siljander behind Braverman
      EXPECT_EQ(st.Work[5].TieBreak, TieBreakRule::None);  // more points than Costa
      EXPECT_EQ(st.Work[6].TieBreak, TieBreakRule::A82);
    } else {
      for (int i = 1; i <= 6; ++i) EXPECT_EQ(st.Work[i].TieBreak, TieBreakRule::None);
    }
  }
}

// A class scored by finish position is tie-broken under Appendix A; the classic rules never
// break its ties.
TEST(AppendixA, FinishPositionClassesAreTieBrokenToo) {
  const struct {
    ScoringRules rules;
    std::vector<int> positions;
  } cases[] = {
      {ScoringRules::AppendixA, {1, 2, 3, 4, 5, 6}},
      {ScoringRules::Classic, {1, 1, 1, 1, 5, 5}},
  };
  for (const auto& c : cases) {
    Session s;
    s.p().settings.FirstPlaceMode = "2";
    UseRules(s, c.rules);
    test::RegattaTable t = PublishedFleet();
    t.classes[0].letter = "F";
    for (auto& e : t.entries)
      for (auto& finish : e.finishes) finish = std::to_string(std::stoi(finish.substr(2, 2)) - 10);
    test::MakeRegatta(s, t);
    const ScoringRunState st = Score(s, Races(2));
    EXPECT_EQ(Positions(s, st), c.positions);
  }
}

// A command's override decides the run, whatever the configuration says, and lasts through the
// loads of the run.
TEST(AppendixA, AnOverrideOfTheRulesDecidesTheRun) {
  const struct {
    ScoringRules configured, run_by;
    std::vector<int> positions;
  } cases[] = {
      {ScoringRules::Classic, ScoringRules::AppendixA, {1, 2, 3, 4, 5, 6}},
      {ScoringRules::AppendixA, ScoringRules::Classic, {1, 1, 3, 3, 5, 5}},
  };
  for (const auto& c : cases) {
    Session s;
    s.p().settings.FirstPlaceMode = "2";
    UseRules(s, c.configured);
    test::MakeRegatta(s, PublishedFleet());
    OverrideScoringRules(s.p(), c.run_by);
    const ScoringRunState st = Score(s, Races(2));
    EXPECT_EQ(Positions(s, st), c.positions);
  }
}

// The printed standings of the published result: the legend of the newer codes, the order,
// and a note after the standings naming the rule that decided each pair. Checked by hand: every
// total 5.00 or 11.00, positions 1 to 6, one note per pair of equal totals.
TEST(AppendixA, TheStandingsPrintoutNamesTheRuleThatDecidedEachTie) {
  Session s;
  s.p().settings.FirstPlaceMode = "2";
  UseRules(s, ScoringRules::AppendixA);
  test::MakeRegatta(s, PublishedFleet());
  Program& p = s.p();
  ASSERT_TRUE(OpenAsciiFile(p, s.dir() / "Results.ASC"));
  p.report.AsciiFileOn = true;
  ScoringChoices choices = Races(2);
  choices.StandingsOnly = true;
  test::ScriptedScoringPrompts prompts;
  ScoringRun(p, choices, prompts);
  CloseAsciiFile(p);
  const Bytes bytes = s.ReadFile("Results.ASC");
  const std::string actual(bytes.begin(), bytes.end());
  const auto golden = std::filesystem::path(KELMORIX_GOLDEN_DIR) / "appendix_a_brief.asc";
  if (std::getenv("KELMORIX_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << actual;
  std::ifstream in(golden, std::ios::binary);
  EXPECT_EQ(actual, std::string(std::istreambuf_iterator<char>(in), {}));
}

// ---- A8 on race points set directly --------------------------------------------------------

struct Racer {
  std::string name;
  std::vector<double> scores;
  std::string marks = {};
};

struct TieCase {
  const char* what;
  std::vector<Racer> racers;
  int throw_outs;
  const char* order;
  std::vector<int> positions;
  std::vector<TieBreakRule> rules;  // per standings position
  std::vector<int> races;           // the race that decided an A8.2 tie, per position
};

void ExpectTieCase(const TieCase& c) {
  SCOPED_TRACE(c.what);
  Session s;
  s.p().work.Rules = ScoringRules::AppendixA;
  s.p().work.FirstPlaceMode = "2";
  auto& m = s.model();
  ScoringRunState st;
  m.EntryCount = 0;
  for (const Racer& r : c.racers) {
    Entry& e = m.Entries[++m.EntryCount];
    e.RacerName = r.name;
    for (size_t k = 0; k < r.scores.size(); ++k) {
      e.RaceScore[static_cast<int>(k) + 1] = r.scores[k];
      e.RaceMark[static_cast<int>(k) + 1] = k < r.marks.size() ? r.marks[k] : 'x';
    }
    st.Choices.RacesToScore = static_cast<int>(r.scores.size());
  }
  st.Choices.ThrowOutCount = c.throw_outs;
  if (c.throw_outs > 0) DiscardThrowOuts(s.p(), st);
  ComputeSeriesTotals(s.p(), st);
  SortStandings(s.p(), st);
  BreakTiesAppendixA(s.p(), st);
  EXPECT_EQ(Names(s), c.order);
  EXPECT_EQ(Positions(s, st), c.positions);
  for (int i = 1; i <= m.EntryCount; ++i) {
    EXPECT_EQ(st.Work[i].TieBreak, c.rules[static_cast<size_t>(i - 1)]) << "position " << i;
    EXPECT_EQ(st.Work[i].TieBreakRace, c.races[static_cast<size_t>(i - 1)]) << "position " << i;
  }
}

using R = TieBreakRule;

TEST(AppendixATies, A81ThenA82) {
  const TieCase cases[] = {
      {"A8.1: the better best score",
       {{"B", {2, 2, 3}}, {"A", {1, 3, 3}}},
       0,
       "A B",
       {1, 2},
       {R::None, R::A81},
       {0, 0}},
      {"A8.1 decides at the first difference, not by the count of firsts",
       {{"B", {1, 3, 4}}, {"A", {1, 2, 5}}},
       0,
       "A B",
       {1, 2},
       {R::None, R::A81},
       {0, 0}},
      {"A8.2: the last race",
       {{"A", {1, 2}}, {"B", {2, 1}}},
       0,
       "B A",
       {1, 2},
       {R::None, R::A82},
       {0, 2}},
      {"A8.2: the race before the last when the last is equal (a shared place)",
       {{"B", {1, 2, 3.5}}, {"A", {2, 1, 3.5}}},
       0,
       "A B",
       {1, 2},
       {R::None, R::A82},
       {0, 2}},
      // Counted: A {1, 2}, B {1, 2}; with the excluded 3 and 8, A8.1 would put A ahead.
      {"excluded scores are left out of A8.1 and used in A8.2",
       {{"A", {2, 1, 3}}, {"B", {8, 2, 1}}},
       1,
       "B A",
       {1, 2},
       {R::None, R::A82},
       {0, 3}},
      // Race 3 holds the excluded 4 and 5; without them race 2 would put B ahead.
      {"an excluded score in the last race decides",
       {{"B", {2, 1, 5}}, {"A", {1, 2, 4}}},
       1,
       "A B",
       {1, 2},
       {R::None, R::A82},
       {0, 3}},
      {"three tied: A8.1 takes one, A8.2 the other two",
       {{"C", {2, 3}}, {"B", {3, 2}}, {"A", {1, 4}}},
       0,
       "A B C",
       {1, 2, 3},
       {R::None, R::A81, R::A82},
       {0, 0, 2}},
      {"the same scores in every race stay tied",
       {{"A", {1, 2}}, {"B", {1, 2}}, {"C", {3, 3}}},
       0,
       "A B C",
       {1, 1, 3},
       {R::None, R::None, R::None},
       {0, 0, 0}},
  };
  for (const TieCase& c : cases) ExpectTieCase(c);
}

// Under Appendix A a DNE may not be excluded, as a DND never may.
TEST(AppendixATies, ADneIsNotExcluded) {
  Session s;
  s.p().work.Rules = ScoringRules::AppendixA;
  auto& m = s.model();
  m.EntryCount = 1;
  m.Entries[1].RacerName = "A";
  const double scores[] = {11, 2, 3};
  for (int r = 1; r <= 3; ++r) {
    m.Entries[1].RaceScore[r] = scores[r - 1];
    m.Entries[1].RaceMark[r] = r == 1 ? 'e' : 'x';
  }
  ScoringRunState st;
  st.Choices = Races(3, 1);
  DiscardThrowOuts(s.p(), st);
  EXPECT_EQ(m.Entries[1].RaceScore[1], Real6(11));
  EXPECT_EQ(m.Entries[1].RaceScore[3], Real6());
  EXPECT_TRUE(st.Work[1].Excluded[3]);
  EXPECT_EQ(st.Work[1].ScoredPoints[3], Real6(3));
}

// ---- A5 points and the newer codes -----------------------------------------------------------

// Ten boats entered: seven finish, two did not come to the start, the tenth has the code.
std::vector<test::RegattaEntry> TenBoats(const std::string& code) {
  std::vector<test::RegattaEntry> boats;
  for (int i = 1; i <= 7; ++i)
    boats.push_back(
        {.racer = "F" + std::to_string(i), .finishes = {"10" + std::to_string(10 + i) + "00"}});
  boats.push_back({.racer = "C1", .finishes = {"DNC"}});
  boats.push_back({.racer = "C2", .finishes = {""}});
  boats.push_back({.racer = "CODE", .finishes = {code}});
  return boats;
}

// The finish of the last record of the entries file, written into the file itself: the entries
// save keeps only the characters of stored finishes, and a file may come from elsewhere.
void PutLastFinish(Session& s, const std::string& finish) {
  const std::string file = EntriesFilePath(s.p()).filename().string();
  Bytes bytes = s.ReadFile(file);
  const size_t at = bytes.size() - EntryRecord::Size + EntryRecord::FinishOffset(1);
  bytes[at] = static_cast<uint8_t>(finish.size());
  std::copy(finish.begin(), finish.end(), bytes.begin() + static_cast<long>(at) + 1);
  s.WriteFile(file, bytes);
}

void MakeTenBoats(Session& s, const std::string& code) {
  test::MakeRegatta(s, {.name = "ten",
                        .classes = {{1, "Lasers", "T", {"10:00:00"}}},
                        .entries = TenBoats(code),
                        .selected_class = 1});
  PutLastFinish(s, code);
}

struct CodeScore {
  Real6 points;
  char mark;
};

CodeScore ScoreCode(const std::string& code, ScoringRules rules, AppendixPenalties variant) {
  Session s;
  UseRules(s, rules, variant);
  MakeTenBoats(s, code);
  Score(s, Races(1));
  for (int i = 1; i <= s.model().EntryCount; ++i) {
    const Entry& e = s.model().Entries[i];
    if (e.RacerName.View() == "CODE") return {e.RaceScore[1], e.RaceMark[1]};
  }
  return {Real6(-1), '?'};
}

TEST(AppendixAPenalties, EachCodeInAFleetOfTenEntered) {
  // A5.2: entered + 1 = 11 for all. A5.3: 8 came to the starting area, so 9, except DNC and
  // DNE (and DND, read as DNE) which stay at 11.
  const struct {
    const char* code;
    int a52, a53;
    char mark;
  } cases[] = {
      {"DNC", 11, 11, 'c'}, {"DNS", 11, 9, 's'}, {"OCS", 11, 9, 'o'},  {"PMS", 11, 9, 'p'},
      {"UFD", 11, 9, 'u'},  {"BFD", 11, 9, 'b'}, {"NSC", 11, 9, 'n'},  {"DNF", 11, 9, 'f'},
      {"RET", 11, 9, 't'},  {"DSQ", 11, 9, 'q'}, {"DNE", 11, 11, 'e'}, {"DND", 11, 11, 'd'},
  };
  for (const auto& c : cases) {
    const CodeScore a52 =
        ScoreCode(c.code, ScoringRules::AppendixA, AppendixPenalties::EnteredPlusOne);
    EXPECT_EQ(a52.points, Real6(c.a52)) << c.code;
    EXPECT_EQ(a52.mark, c.mark) << c.code;
    const CodeScore a53 =
        ScoreCode(c.code, ScoringRules::AppendixA, AppendixPenalties::CameToStartPlusOne);
    EXPECT_EQ(a53.points, Real6(c.a53)) << c.code;
  }
  // The classic table is untouched: a DNF scores the 8 starters + 1.
  EXPECT_EQ(ScoreCode("DNF", ScoringRules::Classic, {}).points, Real6(9));
}

TEST(AppendixAPenalties, TheNewerCodesStopAClassicRunAsUnknownCodes) {
  for (const char* code : {"OCS", "UFD", "BFD", "NSC"}) {
    Session s;
    MakeTenBoats(s, code);
    try {
      Score(s, Races(1));
      ADD_FAILURE() << code << " was scored";
    } catch (const UnknownPenaltyCode& u) {
      EXPECT_EQ(u.Finish, code);
      const auto lines = u.MessageLines();
      EXPECT_EQ(lines.at(2), "OCS, UFD, BFD and NSC are scored only under the Appendix A rules.");
    }
  }
}

// Ties at the finish share the mean of their places however many they are; the classic windows
// of four give a five-way tie unequal points.
TEST(AppendixAPenalties, AFiveWayTieSharesOneMean) {
  for (ScoringRules rules : {ScoringRules::AppendixA, ScoringRules::Classic}) {
    Session s;
    s.p().settings.FirstPlaceMode = "2";
    UseRules(s, rules);
    std::vector<test::RegattaEntry> boats{{.racer = "W", .finishes = {"101000"}}};
    for (int i = 2; i <= 6; ++i)
      boats.push_back({.racer = "T" + std::to_string(i), .finishes = {"101100"}});
    test::MakeRegatta(s, {.name = "ties",
                          .classes = {{1, "Lasers", "T", {"10:00:00"}}},
                          .entries = boats,
                          .selected_class = 1});
    Score(s, Races(1));
    std::vector<double> points;
    for (int i = 2; i <= 6; ++i) points.push_back(s.model().Entries[i].RaceScore[1].ToDouble());
    const std::vector<double> expected = rules == ScoringRules::AppendixA
                                             ? std::vector<double>{4, 4, 4, 4, 4}
                                             : std::vector<double>{3.5, 4.125, 4.125, 4.125, 4.125};
    EXPECT_EQ(points, expected);
  }
}

// ---- Time on time from a PHRF rating --------------------------------------------------------

TEST(AppendixATcf, FromARating) {
  const struct {
    const char* phrf;
    int a, b;
    double tcf;
  } cases[] = {
      {"120", 650, 550, 650.0 / 670},
      {"0", 650, 550, 650.0 / 550},
      {"-30", 650, 550, 1.25},
      {"120", 800, 550, 800.0 / 670},
      {"", 650, 550, 0},
      {"-550", 650, 550, 0},
  };
  for (const auto& c : cases) {
    const Real6 expected = c.tcf == 0 ? Real6() : Real6(c.a) / (Real6(c.b) + ReadNumber(c.phrf));
    EXPECT_EQ(TcfFromRating(c.phrf, c.a, c.b), expected) << c.phrf;
    EXPECT_NEAR(TcfFromRating(c.phrf, c.a, c.b).ToDouble(), c.tcf, 1e-9) << c.phrf;
  }
}

// A "C" boat with a rating but no TCF sails on the rating's TCF under Appendix A; the classic
// rules stop at her, as they do at a boat with neither number under both rules.
TEST(AppendixATcf, ABoatWithoutATcfNumberInARun) {
  const std::vector<test::RegattaEntry> rated = {
      {.racer = "TCF", .finishes = {"110000"}, .tcf = "0.950"},
      {.racer = "RATED", .finishes = {"110000"}, .phrf = "120"},
  };
  const std::vector<test::RegattaEntry> neither = {
      {.racer = "TCF", .finishes = {"110000"}, .tcf = "0.950"},
      {.racer = "NONE", .finishes = {"110000"}},
  };
  const struct {
    const char* what;
    ScoringRules rules;
    std::vector<test::RegattaEntry> boats;
    const char* stopped_at;  // empty: scored
  } cases[] = {
      {"rated, Appendix A", ScoringRules::AppendixA, rated, ""},
      {"rated, classic", ScoringRules::Classic, rated, "RATED"},
      {"neither, Appendix A", ScoringRules::AppendixA, neither, "NONE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    UseRules(s, c.rules);
    s.p().settings.TcfB = 600;  // A stays at its default
    test::MakeRegatta(s, {.name = "tot",
                          .classes = {{1, "TCF fleet", "C", {"10:00:00"}}},
                          .entries = c.boats,
                          .selected_class = 1});
    test::ScriptedScoringPrompts prompts;
    s.p().report.PrinterOn = true;
    try {
      const ScoringRunState st = ScoringRun(s.p(), Races(1), prompts);
      ASSERT_STREQ(c.stopped_at, "");
      for (int i = 1; i <= 2; ++i) {
        if (s.model().Entries[i].RacerName.View() != "RATED") continue;
        EXPECT_EQ(st.Work[i].HandicapUsed, Real6(650) / (Real6(600) + Real6(120)));
        EXPECT_EQ(st.Work[i].CorrectedTime, Real6(3600) * st.Work[i].HandicapUsed);
      }
    } catch (const ScoringStopped& stop) {
      EXPECT_EQ(stop.RacerName, c.stopped_at);
      EXPECT_EQ(stop.NumberKind, "TCF");
    }
  }
}

}  // namespace
}  // namespace kx
