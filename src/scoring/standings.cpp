#include "scoring/standings.hpp"

#include <algorithm>

#include "base/shell_sort.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

int RacesScored(const ScoringRunState& s) {
  return s.Choices.RacesToScore < 0 ? 0 : std::min(s.Choices.RacesToScore, MaxRaces);
}

// Adjusts the totals of standings positions first..last, which are tied in pass g.
void CloseTieGroup(Program& p, ScoringRunState& s, int first, int last, int g) {
  const int races = RacesScored(s);
  const Real6 first_place = p.work.FirstPlaceMode == "1" ? Real6(0.75) : Real6(1);
  const Real6 per_first_place = 0.00001;
  const Real6 per_place_g = Real6(g) * Real6(0.0001);
  for (int k = first; k <= last; ++k) {
    Entry& e = p.model.Entries[k];
    Real6& total = s.Work[k].SeriesTotal;
    total += Real6(0.0001);
    for (int r = 1; r <= races; ++r) {
      if (g == 1 && e.RaceScore[r] == first_place) total -= per_first_place;
      if (g >= 2 && e.RaceScore[r] == Real6(g)) total -= per_place_g;
    }
  }
}

}  // namespace

void DiscardThrowOuts(Program& p, ScoringRunState& s) {
  const int races = RacesScored(s);
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    Entry& e = p.model.Entries[i];
    for (int t = 1; t <= s.Choices.ThrowOutCount; ++t) {
      int w = 1;
      for (int k = 2; k <= races; ++k) {
        if (e.RaceMark[w] == 'd') {
          w = k;
        } else if (e.RaceMark[k] == 'd') {
          // a DND stays counted
        } else if (e.RaceScore[k] > e.RaceScore[w]) {
          w = k;
        }
      }
      if (e.RaceMark[w] != 'd') e.RaceScore[w] = Real6();
    }
  }
}

void ComputeSeriesTotals(Program& p, ScoringRunState& s) {
  const int races = RacesScored(s);
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    Real6 total;
    for (int r = 1; r <= races; ++r) total += p.model.Entries[i].RaceScore[r];
    s.Work[i].SeriesTotal = total;
    s.Work[i].CountedTotal = total;
  }
}

void SortStandings(Program& p, ScoringRunState& s) {
  const int n = p.model.EntryCount;
  for (int i = 1; i <= n; ++i) s.Work[i].SortKey = s.Work[i].SeriesTotal;
  ShellSort(
      n, [&](int a, int b) { return s.Work[a].SortKey > s.Work[b].SortKey; },
      [&](int a, int b) { ExchangeEntries(p, s, a, b); });
  p.screen.ClrScr();
}

void BreakTies(Program& p, ScoringRunState& s) {
  const int n = p.model.EntryCount;
  for (int g = 1; g <= n + 1; ++g) {
    bool met_tie = false;
    int group_first = 0;  // 0: no group open
    for (int pos = 2; pos <= n; ++pos) {
      // A group closes at the first total that differs, so neither total compared here has
      // been adjusted in this pass yet.
      if (s.Work[pos].SeriesTotal == s.Work[pos - 1].SeriesTotal) {
        met_tie = true;
        if (group_first == 0) group_first = pos - 1;
      } else if (group_first != 0) {
        CloseTieGroup(p, s, group_first, pos - 1, g);
        group_first = 0;
      }
    }
    if (group_first != 0) CloseTieGroup(p, s, group_first, n, g);
    SortStandings(p, s);
    if (!met_tie) break;
  }
}

}  // namespace kx
