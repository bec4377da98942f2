#include "scoring/points.hpp"

#include <string>

#include "base/shell_sort.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

// The configurable rule a code is scored by; DNE has a rule of its own making (see below).
Penalty RuleOf(PenaltyCode code) {
  switch (code) {
    case PenaltyCode::DNF:
      return Penalty::DNF;
    case PenaltyCode::DNS:
      return Penalty::DNS;
    case PenaltyCode::DSQ:
    case PenaltyCode::DND:
      return Penalty::DSQ;
    case PenaltyCode::DNC:
    case PenaltyCode::DNE:
      return Penalty::DNC;
    case PenaltyCode::PMS:
      return Penalty::PMS;
    case PenaltyCode::RET:
    case PenaltyCode::RCP:
      return Penalty::RET;
    case PenaltyCode::OCS:
    case PenaltyCode::UFD:
    case PenaltyCode::BFD:
    case PenaltyCode::NSC:
      break;  // never scored by the classic table (refused before scoring)
  }
  return Penalty::DNF;
}

// Under Appendix A: a boat that did not come to the starting area (DNC), or whose
// disqualification may not be excluded (DNE, and DND, the classic name of the same), scores the
// boats entered plus one; every other code too under A5.2, and the boats that came to the
// starting area plus one under A5.3. PMS is read as OCS, a premature start.
int AppendixPoints(const WorkingSettings& w, const RaceCounts& c, int entry_count,
                   PenaltyCode code) {
  switch (code) {
    case PenaltyCode::RCP:
      return 0;
    case PenaltyCode::DNC:
    case PenaltyCode::DNE:
    case PenaltyCode::DND:
      return entry_count + 1;
    default:
      return w.Penalties == AppendixPenalties::CameToStartPlusOne ? c.CompetitorCount + 1
                                                                  : entry_count + 1;
  }
}

struct Rule {
  int basis, extra, number;
};

Rule RuleFor(const WorkingSettings& w, PenaltyCode code) {
  if (code == PenaltyCode::DNE) return {w.DneBasis, w.DneExtra, w.Number(Penalty::DNS)};
  const Penalty k = RuleOf(code);
  return {w.Basis(k), w.Extra(k), w.Number(k)};
}

// The count a basis stands for; anything outside 1..4 is the rule's own number.
int BasisValue(const Rule& r, const RaceCounts& c, int entry_count) {
  switch (r.basis) {
    case 1:
      return c.FinisherCount;
    case 2:
      return c.StarterCount;
    case 3:
      return c.CompetitorCount;
    case 4:
      return entry_count;
    default:
      return r.number;
  }
}

Real6 SortValueFor(const WorkingSettings& w, const RaceCounts& c, int entry_count, Real6 floor,
                   PenaltyCode code) {
  const Rule r = RuleFor(w, code);
  const bool counted = r.basis >= 1 && r.basis <= 4;
  if (counted) return Real6(r.extra) + (Real6(BasisValue(r, c, entry_count)) + floor);
  return (Real6(r.number) + floor) + Real6(r.extra);
}

// The code an entry is counted by: empty means not come to the start area at all. The newer
// codes count as the classic code of the same kind: on the course side as a premature start,
// the flag disqualifications as a disqualification, not sailing the course as not finishing.
std::optional<PenaltyCode> CountingCode(const WorkingSettings& w, std::string_view finish) {
  if (finish.empty()) return PenaltyCode::DNC;
  auto code = ReadPenaltyCode(finish, w.Rules);
  if (code == PenaltyCode::OCS) return PenaltyCode::PMS;
  if (code == PenaltyCode::NSC) return PenaltyCode::DNF;
  if (code == PenaltyCode::UFD || code == PenaltyCode::BFD) code = PenaltyCode::DSQ;
  if (code == PenaltyCode::DSQ && w.DsqCountMode == 2) return PenaltyCode::DNF;
  return code;
}

UnknownPenaltyCode Unknown(const Program& p, const Entry& e, int race, std::string_view finish) {
  return UnknownPenaltyCode{e.RacerName.str(), race, std::string(finish), p.work.Rules};
}

void ScorePenalty(Program& p, ScoringRunState& s, ScoringPrompts& prompts, int i) {
  const int race = s.Choices.ScoredRace;
  Entry& e = p.model.Entries[i];
  const std::string_view finish = e.FinishEntry[race].View();
  const auto code = ReadPenaltyCode(finish, p.work.Rules);
  if (!code) throw Unknown(p, e, race, finish);
  s.Work[i].RacePenaltyCode = PenaltyCodeText(*code);
  e.RaceMark[race] = PenaltyMark(*code);
  if (*code == PenaltyCode::RCP) {
    e.RaceScore[race] = prompts.RcpPoints(race, e.RacerName.View());
  } else {
    e.RaceScore[race] = PenaltyPointsFor(p.work, s.Counts, p.model.EntryCount, *code);
  }
}

// Under Appendix A boats tied at a finish share the mean of the places they tied for, however
// many they are: place i joins the run of equal times (of finishers) that ends just above it.
void ShareTiedPlace(Program& p, ScoringRunState& s, int i) {
  auto& m = p.model;
  const int race = s.Choices.ScoredRace;
  int from = i;
  while (from > 1 && s.Work[from - 1].CorrectedTime == s.Work[i].CorrectedTime &&
         !IsPenaltyFinish(m.Entries[from - 1].FinishEntry[race].View()))
    --from;
  if (from == i) return;
  // Place `from` may hold the first-place points; the run's places are from..i all the same.
  const Real6 first = from == 1 ? FirstPlacePoints(p.work) : Real6(from);
  Real6 sum = first;
  for (int k = from + 1; k <= i; ++k) sum += Real6(k);
  const Real6 mean = sum / (i - from + 1);
  for (int k = from; k <= i; ++k) m.Entries[k].RaceScore[race] = mean;
}

}  // namespace

int PenaltyPointsFor(const WorkingSettings& w, const RaceCounts& counts, int entry_count,
                     PenaltyCode code) {
  if (w.Rules == ScoringRules::AppendixA) return AppendixPoints(w, counts, entry_count, code);
  if (code == PenaltyCode::RCP) return 0;
  const Rule r = RuleFor(w, code);
  return static_cast<int16_t>(r.extra + BasisValue(r, counts, entry_count));
}

void SetPenaltySortValues(Program& p, ScoringRunState& s) {
  const auto& m = p.model;
  const int race = s.Choices.ScoredRace;
  s.Counts = RaceCounts{};
  Real6 largest = 1;
  if (m.EntryCount == 0) return;
  for (int i = 1; i <= m.EntryCount; ++i) {
    const auto code = CountingCode(p.work, m.Entries[i].FinishEntry[race].View());
    const bool not_started = code == PenaltyCode::DNC || code == PenaltyCode::DNS;
    if (code != PenaltyCode::DNC) ++s.Counts.CompetitorCount;
    if (!not_started) ++s.Counts.StarterCount;
    if (!not_started && code != PenaltyCode::DNF && code != PenaltyCode::PMS)
      ++s.Counts.FinisherCount;
    // Penalised entries still hold an earlier race's value here; it only raises the floor.
    if (s.Work[i].CorrectedTime > largest) largest = s.Work[i].CorrectedTime;
  }
  s.PenaltyFloor = largest + 1000;
  for (int k = 0; k < PenaltyCodeCount; ++k) {
    const auto code = static_cast<PenaltyCode>(k);
    // Ordered with the code whose sort value they share.
    PenaltyCode ordered_as = code;
    if (code == PenaltyCode::DNE) ordered_as = PenaltyCode::DNS;
    if (code == PenaltyCode::RCP) ordered_as = PenaltyCode::RET;
    s.Points(code) = PenaltyPointsFor(p.work, s.Counts, m.EntryCount, code);
    if (p.work.Rules == ScoringRules::AppendixA) {
      // After every finisher, in the order of their points; RCP, whose points come later, with
      // the retirements.
      const PenaltyCode points_of = code == PenaltyCode::RCP ? PenaltyCode::RET : code;
      s.SortValue(code) =
          s.PenaltyFloor + PenaltyPointsFor(p.work, s.Counts, m.EntryCount, points_of);
    } else {
      s.SortValue(code) = SortValueFor(p.work, s.Counts, m.EntryCount, s.PenaltyFloor, ordered_as);
    }
  }
}

bool ApplyPenaltySortValue(Program& p, ScoringRunState& s, int i) {
  const int race = s.Choices.ScoredRace;
  Entry& e = p.model.Entries[i];
  EntryScoring& w = s.Work[i];
  w.RacePenaltyCode.Clear();
  const std::string_view finish = e.FinishEntry[race].View();
  if (!IsPenaltyFinish(finish)) return false;
  const auto code = ReadPenaltyCode(finish, p.work.Rules);
  if (!code) throw Unknown(p, e, race, finish);
  w.RacePenaltyCode = PenaltyCodeText(*code);
  w.CorrectedTime = s.SortValue(*code);
  return true;
}

Real6 FirstPlacePoints(const WorkingSettings& w) {
  return w.FirstPlaceMode == "1" ? Real6(0.75) : Real6(1);
}

void OrderRaceAndScore(Program& p, ScoringRunState& s, ScoringPrompts& prompts) {
  auto& m = p.model;
  const int n = m.EntryCount;
  const int race = s.Choices.ScoredRace;
  for (int i = 1; i <= n; ++i) s.Work[i].SortKey = s.Work[i].CorrectedTime;
  ShellSort(
      n, [&](int a, int b) { return s.Work[a].SortKey > s.Work[b].SortKey; },
      [&](int a, int b) { ExchangeEntries(p, s, a, b); });

  const Real6 first_place = FirstPlacePoints(p.work);
  auto time = [&](int place) { return s.Work[place].CorrectedTime; };
  auto score = [&](int place) -> Real6& { return m.Entries[place].RaceScore[race]; };
  for (int i = 1; i <= n; ++i) {
    if (IsPenaltyFinish(m.Entries[i].FinishEntry[race].View())) {
      ScorePenalty(p, s, prompts, i);
      continue;
    }
    m.Entries[i].RaceMark[race] = 'x';
    if (i == 1) {
      score(i) = first_place;
      continue;
    }
    score(i) = i;
    if (p.work.Rules == ScoringRules::AppendixA) {
      ShareTiedPlace(p, s, i);
      continue;
    }
    // Looking back at most three places: a tie of up to four shares exactly the mean of its
    // places, and a longer one is averaged over overlapping windows, keeping the sum.
    int from = i;
    if (i >= 4 && time(i) == time(i - 3)) {
      from = i - 3;
    } else if (i >= 3 && time(i) == time(i - 2)) {
      from = i - 2;
    } else if (time(i) == time(i - 1)) {
      from = i - 1;
    }
    if (from == i) continue;
    Real6 sum;
    for (int k = from; k <= i; ++k) sum += score(k);
    const Real6 mean = sum / (i - from + 1);
    for (int k = from; k <= i; ++k) score(k) = mean;
  }
}

}  // namespace kx
