// Throw-outs, totals and the count-back tie-break on race points set directly.
#include "scoring/standings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/program.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

struct Racer {
  std::string name;
  std::vector<double> scores;  // races 1..n
  std::string marks = {};      // per race; missing means "x"
};

class Standings {
 public:
  Standings(const std::vector<Racer>& racers, int throw_outs = 0,
            const char* first_place_mode = "1") {
    auto& m = s.model();
    m.EntryCount = 0;
    size_t races = 0;
    for (const Racer& r : racers) {
      Entry& e = m.Entries[++m.EntryCount];
      e.RacerName = r.name;
      for (size_t k = 0; k < r.scores.size(); ++k) {
        const int race = static_cast<int>(k) + 1;
        e.RaceScore[race] = r.scores[k];
        e.RaceMark[race] = k < r.marks.size() ? r.marks[k] : 'x';
      }
      races = std::max(races, r.scores.size());
    }
    st.Choices.RacesToScore = static_cast<int>(races);
    st.Choices.ThrowOutCount = throw_outs;
    s.p().work.FirstPlaceMode = first_place_mode;
  }
  void Totals() {
    if (st.Choices.ThrowOutCount > 0) DiscardThrowOuts(s.p(), st);
    ComputeSeriesTotals(s.p(), st);
    SortStandings(s.p(), st);
  }
  std::string Names() {
    std::string names;
    for (int i = 1; i <= s.model().EntryCount; ++i)
      names += s.model().Entries[i].RacerName.str() + " ";
    return names;
  }
  Entry& E(int i) { return s.model().Entries[i]; }
  EntryScoring& W(int i) { return st.Work[i]; }

  Session s;
  ScoringRunState st;
};

TEST(ThrowOuts, WorstResultsGoButNeverADnd) {
  struct Case {
    const char* name;
    std::vector<double> scores;
    std::string marks;
    int throw_outs;
    std::vector<double> kept;
    double total;
  } cases[] = {
      {"one throw-out", {4, 7, 2}, "", 1, {4, 0, 2}, 6},
      {"two throw-outs", {4, 7, 2}, "", 2, {0, 0, 2}, 2},
      {"earliest of equal worst", {3, 3, 1}, "", 1, {0, 3, 1}, 4},
      {"DND is kept", {12, 4, 5}, "dxx", 1, {12, 4, 0}, 16},
      {"DND kept when it is not the first race", {4, 12, 5}, "xdx", 1, {4, 12, 0}, 16},
      {"a discarded DNF shows its mark", {9, 2}, "fx", 1, {0, 2}, 2},
      {"the only result", {5}, "", 1, {0}, 0},
      {"the only result is a DND", {5}, "d", 1, {5}, 5},
      {"only DNDs remain", {6, 7, 2}, "ddx", 2, {6, 7, 0}, 13},
      {"more throw-outs than results", {3, 1}, "", 3, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Standings t({{"A", c.scores, c.marks}}, c.throw_outs);
    t.Totals();
    for (size_t k = 0; k < c.kept.size(); ++k) {
      const int race = static_cast<int>(k) + 1;
      EXPECT_EQ(t.E(1).RaceScore[race], Real6(c.kept[k])) << "race " << race;
      EXPECT_EQ(t.E(1).RaceMark[race], k < c.marks.size() ? c.marks[k] : 'x');
    }
    EXPECT_EQ(t.W(1).SeriesTotal, Real6(c.total));
    EXPECT_EQ(t.W(1).CountedTotal, Real6(c.total));
  }
}

TEST(SeriesStandings, OrderedByTotalLowFirst) {
  Standings t({{"C", {3, 4}}, {"A", {0.75, 2}}, {"D", {4, 3}}, {"B", {2, 0.75}}});
  t.Totals();
  // A and B are equal; the sort never exchanges equal totals, so B stays behind A.
  EXPECT_EQ(t.Names(), "A B C D ");
  EXPECT_EQ(t.W(1).SeriesTotal, Real6(2.75));
  EXPECT_EQ(t.W(4).SeriesTotal, Real6(7));
  // Without the tie-break (switched off, or a class by finish position) equal totals print tied.
  EXPECT_EQ(StandingsPosition(t.st, 2), 1);
  EXPECT_EQ(StandingsPosition(t.st, 4), 3);
}

TEST(TieBreak, CountBackSeparatesTies) {
  struct Case {
    const char* name;
    std::vector<Racer> racers;  // in the order before the tie-break
    const char* first_place_mode;
    const char* order;
    std::vector<double> printed;
    std::vector<int> positions;  // as printed: entries left tied share the first of their run
  } cases[] = {
      {"a first place wins pass 1",
       {{"B", {2, 3, 5}}, {"A", {0.75, 4, 5.25}}},
       "1",
       "A B ",
       {10, 10},
       {1, 2}},
      {"more second places win pass 2",
       {{"B", {3, 3, 4}}, {"A", {2, 2, 6}}},
       "1",
       "A B ",
       {10, 10},
       {1, 2}},
      {"shared places are no places",
       {{"B", {2.5, 2.5, 5}}, {"A", {3, 3, 4}}},
       "1",
       "A B ",
       {10, 10},
       {1, 2}},
      {"first place worth 1 point",
       {{"B", {0.75, 9.25}}, {"A", {1, 9}}},
       "2",
       "A B ",
       {10, 10},
       {1, 2}},
      {"first place worth 3/4 point",
       {{"A", {1, 9}}, {"B", {0.75, 9.25}}},
       "1",
       "B A ",
       {10, 10},
       {1, 2}},
      {"the last two positions",
       {{"C", {1, 1}}, {"B", {3, 5}}, {"A", {0.75, 7.25}}},
       "1",
       "C A B ",
       {2, 8, 8},
       {1, 2, 3}},
      {"two groups in one pass",
       {{"X", {2, 3}}, {"W", {0.75, 4.25}}, {"Z", {3, 4}}, {"Y", {0.75, 6.25}}},
       "1",
       "W X Y Z ",
       {5, 5, 7, 7},
       {1, 2, 3, 4}},
      {"more first places",
       {{"B", {0.75, 3, 4.25}}, {"A", {0.75, 0.75, 6.5}}},
       "1",
       "A B ",
       {8, 8},
       {1, 2}},
      {"equal in every count: a tie whatever the races",
       {{"B", {4, 2, 3}}, {"A", {2, 3, 4}}},
       "1",
       "B A ",
       {9, 9},
       {1, 1}},
      // Two races of six boats, in the order of race 2, 1 point for first: Q 4-1, S 3-2, R 2-3,
      // P 1-4 on 5 points, U 6-5 and T 5-6 on 11. Q and P have a first place and lead; no
      // later pass may undo that. Adding 0.0001 per pass and taking off g x 0.0001 per place g
      // had ordered R S P Q U T: pass 2 took S and R, still tied, to 4.9999 below Q and P's
      // 5.00019.
      {"a later pass never overturns an earlier one",
       {{"Q", {4, 1}}, {"S", {3, 2}}, {"R", {2, 3}}, {"P", {1, 4}}, {"U", {6, 5}}, {"T", {5, 6}}},
       "2",
       "Q P S R U T ",
       {5, 5, 5, 5, 11, 11},
       {1, 1, 3, 3, 5, 5}},
      // A and C have a second place where B and D have a third. The same arithmetic had ended
      // all four on 11.9993, printed tied, B D A C: each later pass took more off B and D.
      {"a later pass never undoes a tie-break into a tie",
       {{"A", {2, 5, 5}}, {"C", {5, 2, 5}}, {"B", {3, 4, 5}}, {"D", {4, 3, 5}}},
       "1",
       "A C B D ",
       {12, 12, 12, 12},
       {1, 1, 3, 3}},
      // Two entries: three passes, so their fourth places are never looked at.
      {"no pass beyond EntryCount + 1",
       {{"B", {5, 5, 4}}, {"A", {4, 4, 6}}},
       "1",
       "B A ",
       {14, 14},
       {1, 1}},
      {"a third entry makes pass 4 count fourth places",
       {{"C", {1, 1, 1}}, {"B", {5, 5, 4}}, {"A", {4, 4, 6}}},
       "1",
       "C A B ",
       {3, 14, 14},
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Standings t(c.racers, 0, c.first_place_mode);
    t.Totals();
    BreakTies(t.s.p(), t.st);
    EXPECT_EQ(t.Names(), c.order);
    for (size_t k = 0; k < c.printed.size(); ++k) {
      const int pos = static_cast<int>(k) + 1;
      EXPECT_EQ(t.W(pos).CountedTotal, Real6(c.printed[k])) << "position " << pos;
      EXPECT_EQ(t.W(pos).SeriesTotal, Real6(c.printed[k])) << "position " << pos;
      EXPECT_EQ(StandingsPosition(t.st, pos), c.positions[k]) << "position " << pos;
    }
  }
}

TEST(TieBreak, ATieNoPassBreaksStaysATieAndItsPrintedTotalsStay) {
  // Three entries: four passes, all of which meet A and B still tied (shared places never
  // count). TOP is never tied, so no pass counts anything of it.
  Standings t({{"TOP", {0.75, 0.75}}, {"A", {2.5, 2.5}}, {"B", {2.5, 2.5}}});
  t.Totals();
  BreakTies(t.s.p(), t.st);
  EXPECT_EQ(t.Names(), "TOP A B ");
  EXPECT_EQ(t.W(1).TieBreakCounts, std::vector<int>{});
  EXPECT_EQ(t.W(2).TieBreakCounts, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(t.W(3).TieBreakCounts, (std::vector<int>{0, 0, 0, 0}));
  for (int pos = 1; pos <= 3; ++pos) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(t.W(pos).SeriesTotal, Real6(pos == 1 ? 1.5 : 5));
    EXPECT_EQ(t.W(pos).CountedTotal, Real6(pos == 1 ? 1.5 : 5));
    EXPECT_EQ(StandingsPosition(t.st, pos), pos == 1 ? 1 : 2);
  }
}

TEST(TieBreak, DiscardedResultsDoNotCount) {
  // Both keep two second places; B's thrown-out 3 must not win it pass 3.
  Standings t({{"A", {2, 2, 2}}, {"B", {3, 2, 2}}}, 1);
  t.Totals();
  ASSERT_EQ(t.W(1).CountedTotal, Real6(4));
  ASSERT_EQ(t.W(2).CountedTotal, Real6(4));
  BreakTies(t.s.p(), t.st);
  EXPECT_EQ(t.Names(), "A B ");
  EXPECT_TRUE(SameStanding(t.W(1), t.W(2)));
  EXPECT_EQ(StandingsPosition(t.st, 2), 1);
}

}  // namespace
}  // namespace kx
