#include "scoring/standings.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/shell_sort.hpp"
#include "scoring/adjustments.hpp"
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
  if (a.TieBreakCounts != b.TieBreakCounts) return a.TieBreakCounts < b.TieBreakCounts;
  // Worse scores are the greater key (only the Appendix A tie-break fills these).
  if (a.A81Scores != b.A81Scores) return a.A81Scores > b.A81Scores;
  return a.A82Scores > b.A82Scores;
}

bool SameStanding(const EntryScoring& a, const EntryScoring& b) {
  return a.SeriesTotal == b.SeriesTotal && a.TieBreakCounts == b.TieBreakCounts &&
         a.A81Scores == b.A81Scores && a.A82Scores == b.A82Scores;
}

int StandingsPosition(const ScoringRunState& s, int pos) {
  int first = pos;
  while (first > 1 && SameStanding(s.Work[first - 1], s.Work[pos])) --first;
  return first;
}

void DiscardThrowOuts(Program& p, ScoringRunState& s) {
  const int races = RacesScored(s);
  // Under Appendix A a DNE may not be excluded either.
  const bool appendix = p.work.Rules == ScoringRules::AppendixA;
  auto kept = [&](char mark) { return mark == 'd' || (appendix && mark == 'e'); };
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    Entry& e = p.model.Entries[i];
    EntryScoring& w_i = s.Work[i];
    for (int t = 1; t <= s.Choices.ThrowOutCount; ++t) {
      int w = 1;
      for (int k = 2; k <= races; ++k) {
        if (kept(e.RaceMark[w])) {
          w = k;
        } else if (kept(e.RaceMark[k])) {
          // stays counted
        } else if (e.RaceScore[k] > e.RaceScore[w]) {
          w = k;
        }
      }
      if (kept(e.RaceMark[w])) continue;
      if (!w_i.Excluded[w]) {
        w_i.ScoredPoints[w] = e.RaceScore[w];
        w_i.Excluded[w] = true;
      }
      e.RaceScore[w] = Real6();
    }
  }
}

void ComputeSeriesTotals(Program& p, ScoringRunState& s) {
  const int races = RacesScored(s);
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    EntryScoring& w = s.Work[i];
    Real6 total;
    for (int r = 1; r <= races; ++r) {
      total += p.model.Entries[i].RaceScore[r];
      if (!w.Excluded[r]) w.ScoredPoints[r] = p.model.Entries[i].RaceScore[r];
    }
    w.SeriesTotal = total;
    w.CountedTotal = total;
    w.TieBreakCounts.clear();
    w.A81Scores.clear();
    w.A82Scores.clear();
    w.TieBreak = TieBreakRule::None;
    w.TieBreakRace = 0;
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

namespace kx {

void BreakTiesAppendixA(Program& p, ScoringRunState& s) {
  const int n = p.model.EntryCount;
  const int races = RacesScored(s);
  for (int i = 1; i <= n; ++i) {
    EntryScoring& w = s.Work[i];
    w.A81Scores.clear();
    w.A82Scores.clear();
    for (int r = 1; r <= races; ++r)
      if (!w.Excluded[r]) w.A81Scores.push_back(w.ScoredPoints[r]);
    auto& list = w.A81Scores;
    ShellSort(
        static_cast<int>(list.size()),
        [&](int a, int b) {
          return list[static_cast<size_t>(a - 1)] > list[static_cast<size_t>(b - 1)];
        },
        [&](int a, int b) {
          std::swap(list[static_cast<size_t>(a - 1)], list[static_cast<size_t>(b - 1)]);
        });
    for (int r = races; r >= 1; --r) w.A82Scores.push_back(w.ScoredPoints[r]);
  }
  SortStandings(p, s);
  for (int pos = 2; pos <= n; ++pos) {
    const EntryScoring& above = s.Work[pos - 1];
    EntryScoring& w = s.Work[pos];
    w.TieBreak = TieBreakRule::None;
    w.TieBreakRace = 0;
    if (above.SeriesTotal != w.SeriesTotal) continue;
    if (above.A81Scores != w.A81Scores) {
      w.TieBreak = TieBreakRule::A81;
      continue;
    }
    const auto differ =
        std::mismatch(above.A82Scores.begin(), above.A82Scores.end(), w.A82Scores.begin());
    if (differ.first == above.A82Scores.end()) continue;  // still tied: a shared position
    w.TieBreak = TieBreakRule::A82;
    w.TieBreakRace = races - static_cast<int>(differ.first - above.A82Scores.begin());
  }
}

}  // namespace kx

namespace kx {

namespace {

// Entry i's result in the race as the adjustments see it.
BoatRace BoatRaceOf(const Program& p, const ScoringRunState& s, int i, int race) {
  const EntryScoring& w = s.Work[i];
  BoatRace boat;
  boat.Points = w.UnadjustedPoints[race];
  boat.HasFinish = w.FinishPlace[race];
  boat.DnfScore = Real6(s.DnfPoints[race]);
  boat.Adjustments = AdjustmentsOf(s.Adjustments, p.model.Entries[i].RacerName.View(), race);
  return boat;
}

// The adjustments that changed the boat's points: a scoring penalty only moves a finishing
// place, and an RDG average only counts once it could be worked out.
uint8_t AppliedAdjustments(const BoatRace& boat, bool average_given) {
  uint8_t bits = 0;
  for (const RaceAdjustment& a : boat.Adjustments) {
    const bool applied =
        a.Code == AdjustmentCode::DPI ||
        (a.Code == AdjustmentCode::RDG && (!a.Average || average_given)) ||
        ((a.Code == AdjustmentCode::SCP || a.Code == AdjustmentCode::ZFP) && boat.HasFinish);
    if (applied) bits |= AdjustmentBit(a.Code);
  }
  return bits;
}

}  // namespace

void ApplyRaceAdjustments(Program& p, ScoringRunState& s) {
  const int race = s.Choices.ScoredRace;
  s.DnfPoints[race] = s.Points(PenaltyCode::DNF);
  const Real6 first_place = FirstPlacePoints(p.work);
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    Entry& e = p.model.Entries[i];
    EntryScoring& w = s.Work[i];
    // RCP points are the committee's: no finishing place for a scoring penalty to move.
    w.UnadjustedPoints[race] = e.RaceScore[race];
    w.FinishPlace[race] = w.RacePenaltyCode.Empty();
    w.AdjustedBy[race] = 0;
    w.AverageRedress[race] = false;
    if (s.Adjustments.empty()) continue;
    const BoatRace boat = BoatRaceOf(p, s, i, race);
    if (boat.Adjustments.empty()) continue;
    e.RaceScore[race] = AdjustBoatRace(boat, first_place);
    w.AdjustedBy[race] = AppliedAdjustments(boat, false);
    w.AverageRedress[race] = HasAverageRedress(boat);
  }
}

void ApplySeriesAdjustments(Program& p, ScoringRunState& s) {
  if (s.Adjustments.empty()) return;
  const int races = RacesScored(s);
  const Real6 first_place = FirstPlacePoints(p.work);
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    EntryScoring& w = s.Work[i];
    bool any = false;
    for (int r = 1; r <= races; ++r) any = any || w.AverageRedress[r];
    if (!any) continue;
    std::vector<BoatRace> series;
    for (int r = 1; r <= races; ++r) series.push_back(BoatRaceOf(p, s, i, r));
    for (int r = 1; r <= races; ++r) {
      if (!w.AverageRedress[r]) continue;
      const BoatRace& boat = series[static_cast<size_t>(r - 1)];
      const std::optional<Real6> average =
          RedressAverage(series, static_cast<size_t>(r - 1), first_place);
      p.model.Entries[i].RaceScore[r] = AdjustBoatRace(boat, first_place, average);
      w.AdjustedBy[r] = AppliedAdjustments(boat, average.has_value());
    }
  }
}

void RankStandings(Program& p, ScoringRunState& s) {
  ApplySeriesAdjustments(p, s);
  if (s.Choices.ThrowOutCount > 0) DiscardThrowOuts(p, s);
  ComputeSeriesTotals(p, s);
  SortStandings(p, s);
  if (p.work.TiebreakMode == 1) {
    // Appendix A breaks ties in every kind of class, finish-position classes included.
    if (p.work.Rules == ScoringRules::AppendixA)
      BreakTiesAppendixA(p, s);
    else if (!ScoredByPosition(s.System))
      BreakTies(p, s);
  }
}

}  // namespace kx
