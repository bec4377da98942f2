#include "scoring/standings.hpp"

#include <algorithm>
#include <vector>

#include "base/shell_sort.hpp"
#include "scoring/points.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

int RacesScored(const ScoringRunState& s) {
  return s.Choices.RacesToScore < 0 ? 0 : std::min(s.Choices.RacesToScore, MaxRaces);
}

// The entry's results that are exactly the place of pass g: the first-place points in pass 1,
// the whole number g after it. Shared places (2.5) and discarded results (0) never match.
int PlacesOfPass(const Program& p, const Entry& e, int races, int g) {
  const Real6 place = g == 1 ? FirstPlacePoints(p.work) : Real6(g);
  int count = 0;
  for (int r = 1; r <= races; ++r)
    if (e.RaceScore[r] == place) ++count;
  return count;
}

}  // namespace

bool StandsBehind(const EntryScoring& a, const EntryScoring& b) {
  if (a.SeriesTotal != b.SeriesTotal) return a.SeriesTotal > b.SeriesTotal;
  // Fewer of a place is the greater key. Entries of equal total and equal earlier counts were
  // tied in the same passes, so their counts never differ only in length.
  return a.TieBreakCounts < b.TieBreakCounts;
}

bool SameStanding(const EntryScoring& a, const EntryScoring& b) {
  return a.SeriesTotal == b.SeriesTotal && a.TieBreakCounts == b.TieBreakCounts;
}

int StandingsPosition(const ScoringRunState& s, int pos) {
  int first = pos;
  while (first > 1 && SameStanding(s.Work[first - 1], s.Work[pos])) --first;
  return first;
}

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
    s.Work[i].TieBreakCounts.clear();
  }
}

void SortStandings(Program& p, ScoringRunState& s) {
  ShellSort(
      p.model.EntryCount, [&](int a, int b) { return StandsBehind(s.Work[a], s.Work[b]); },
      [&](int a, int b) { ExchangeEntries(p, s, a, b); });
}

void BreakTies(Program& p, ScoringRunState& s) {
  const int n = p.model.EntryCount;
  const int races = RacesScored(s);
  for (int g = 1; g <= n + 1; ++g) {
    // Every tie is found before any key grows, so each comparison sees the keys of the passes
    // before this one.
    std::vector<bool> tied(static_cast<size_t>(n) + 1, false);
    bool met_tie = false;
    for (int pos = 2; pos <= n; ++pos) {
      if (SameStanding(s.Work[pos - 1], s.Work[pos])) {
        tied[pos - 1] = tied[pos] = true;
        met_tie = true;
      }
    }
    for (int pos = 1; pos <= n; ++pos) {
      if (tied[pos])
        s.Work[pos].TieBreakCounts.push_back(PlacesOfPass(p, p.model.Entries[pos], races, g));
    }
    SortStandings(p, s);
    if (!met_tie) break;
  }
}

}  // namespace kx
