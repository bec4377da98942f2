#include "scoring/scoring_run.hpp"

#include <algorithm>

#include "base/record_file.hpp"
#include "scoring/corrected_times.hpp"
#include "scoring/points.hpp"
#include "scoring/printouts.hpp"
#include "scoring/race_times.hpp"
#include "scoring/standings.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/report_sink.hpp"

namespace kx {

namespace {

// Loads the entries of the selected class only, leaving the load mode as it was.
void LoadClassEntries(Program& p, ScoringPrompts& prompts) {
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{p.model.LoadAllClasses, p.model.LoadAllClasses};
  p.model.LoadAllClasses = false;
  const EntriesLoad load = LoadEntriesFile(p);
  if (!load.Notice.Empty()) prompts.EntriesNotice(load.Notice);
}

ScoringChoices Bounded(ScoringChoices c) {
  c.RacesToScore = std::clamp(c.RacesToScore, 0, MaxRaces);
  c.ThrowOutCount = std::clamp(c.ThrowOutCount, 0, MaxRaces);
  return c;
}

void ClearRacePenaltyCodes(ScoringRunState& s) {
  for (auto& w : s.Work) w.RacePenaltyCode.Clear();
}

// Where the score adjustments of a race (points added, scoring penalties, a stated redress)
// are to change the points just given, before the race is printed. In scope: the entries in
// race order with RaceScore and RaceMark of Choices.ScoredRace, s.Counts, the points of a DNF
// (s.Points(PenaltyCode::DNF), kept in s.DnfPoints) and EntryCount. No adjustment yet.
void ApplyRaceAdjustments(Program&, ScoringRunState& s) {
  s.DnfPoints[s.Choices.ScoredRace] = s.Points(PenaltyCode::DNF);
}

// Where redress as the average of a boat's other races is to be given: every race scored, no
// throw-out made yet. Nothing yet.
void ApplySeriesAdjustments(Program&, ScoringRunState&) {}

void ScoreHandicapRace(Program& p, ScoringRunState& s, ScoringPrompts& prompts) {
  ReadRaceTimes(p, s, prompts);
  ComputeCorrectedTimes(p, s, prompts);
  OrderRaceAndScore(p, s, prompts);
  ApplyRaceAdjustments(p, s);
}

void ScorePositionRace(Program& p, ScoringRunState& s, ScoringPrompts& prompts) {
  ReadRacePositions(p, s);
  OrderRaceAndScore(p, s, prompts);
  ApplyRaceAdjustments(p, s);
}

}  // namespace

ScoringRunState ScoringRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts) {
  ScoringRunState s;
  s.Choices = Bounded(choices);
  auto& m = p.model;
  for (auto& e : m.Entries) {
    e.RaceScore.Fill(Real6());
    e.RaceMark.Fill('x');
  }
  CopyPenaltySettings(p);
  LoadClassEntries(p, prompts);
  s.System = SelectedClassSystem(p);
  const bool by_position = ScoredByPosition(s.System);
  if (!by_position) {
    // Not having come to a race at all is what an empty finish of a handicap class means.
    for (int i = 1; i <= m.EntryCount; ++i)
      for (auto& finish : m.Entries[i].FinishEntry)
        if (finish.Empty()) finish = "DNC";
  }
  BuildPrintLabels(p, s);
  // Before anything is printed, so that a mistyped code never leaves half a printout.
  for (int r = 1; r <= s.Choices.RacesToScore; ++r) CheckPenaltyCodes(p, r);

  for (int r = 1; r <= s.Choices.RacesToScore; ++r) {
    s.Choices.ScoredRace = r;
    ClearRacePenaltyCodes(s);
    if (m.EntryCount == 0) return s;
    if (by_position) {
      ScorePositionRace(p, s, prompts);
    } else {
      ScoreHandicapRace(p, s, prompts);
      if (!s.Choices.StandingsOnly) {
        PrintRaceResults(p, s);
        prompts.RaceResultsReady(p, s);
      }
    }
    prompts.RaceScored(r);
  }

  ApplySeriesAdjustments(p, s);
  if (s.Choices.ThrowOutCount > 0) DiscardThrowOuts(p, s);
  ComputeSeriesTotals(p, s);
  SortStandings(p, s);
  if (p.work.TiebreakMode == 1) {
    // Appendix A breaks ties in every kind of class, finish-position classes included.
    if (p.work.Rules == ScoringRules::AppendixA)
      BreakTiesAppendixA(p, s);
    else if (!by_position)
      BreakTies(p, s);
  }
  PrintStandings(p, s);
  prompts.StandingsReady(p, s);
  if (p.report.PrinterOn) EmitToPrinter(p, "\f\r\n");
  return s;
}

ScoringRunState SingleRaceRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts) {
  ScoringRunState s;
  s.Choices = Bounded(choices);
  const int race = s.Choices.ScoredRace;
  if (race < 1 || race > MaxRaces) return s;
  CopyPenaltySettings(p);
  LoadClassEntries(p, prompts);
  s.System = SelectedClassSystem(p);
  BuildPrintLabels(p, s);
  ClearRacePenaltyCodes(s);
  if (p.model.EntryCount == 0) return s;
  if (ScoredByPosition(s.System)) {
    ScorePositionRace(p, s, prompts);
    return s;
  }
  CheckPenaltyCodes(p, race);
  ScoreHandicapRace(p, s, prompts);
  PrintRaceResults(p, s);
  prompts.RaceResultsReady(p, s);
  return s;
}

bool AllClassesRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts) {
  for (int c = 1; c <= MaxClasses; ++c) {
    if (!ClassInUse(p.model, c)) continue;
    if (ClassScoringSystem(p.model, c) == ScoringSystem::None) return false;
    p.model.SelectedClass = c;
    ScoringRun(p, choices, prompts);
    prompts.ClassScored(c);
  }
  p.report.FullPrintout = false;
  return true;
}

int ApparentRaceCount(const Program& p) {
  const auto file = EntriesFilePath(p);
  if (!FileReadable(file)) return 0;
  int count = 0;
  Bytes record(EntryRecord::Size);
  for (long k = 0; k < 2; ++k) {
    if (!ReadRecordAt(file, k, record.data(), record.size(), "ApparentRaceCount")) break;
    for (int r = MaxRaces; r > count; --r) {
      if (record[EntryRecord::FinishOffset(r)] != 0) {  // the finish text's length
        count = r;
        break;
      }
    }
  }
  return count;
}

}  // namespace kx
