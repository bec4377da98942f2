#include "scoring/scoring_run.hpp"

#include <algorithm>
#include <optional>

#include "base/record_file.hpp"
#include "scoring/corrected_times.hpp"
#include "scoring/points.hpp"
#include "scoring/printouts.hpp"
#include "scoring/race_times.hpp"
#include "scoring/standings.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/report_sink.hpp"
#include "shell/score_adjustments.hpp"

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

// The regatta's scoring adjustments for the run, read once (an all-classes run reads them for
// its first class and keeps them). A file that cannot be trusted is told of and none of it is
// used: the run goes on as if there were none, as a damaged entries file goes on with what
// could be read.
void LoadRunAdjustments(Program& p, ScoringRunState& s, ScoringPrompts& prompts,
                        std::optional<AdjustmentsLoad>& loaded) {
  if (!loaded) {
    loaded = LoadAdjustments(p);
    if (!loaded->Trusted) {
      FileNotice notice;
      if (!loaded->Notice.Empty()) notice.Lines.push_back(loaded->Notice.Lines.front());
      notice.Lines.push_back("The regatta is scored without any of its adjustments.");
      prompts.AdjustmentsNotice(notice);
      loaded->Records.clear();
    }
  }
  s.Adjustments = loaded->Records;
}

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

// ScoringRun, for one class of an all-classes run too: `adjustments` holds the file once read.
ScoringRunState ClassRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts,
                         std::optional<AdjustmentsLoad>& adjustments) {
  ScoringRunState s;
  s.Choices = Bounded(choices);
  auto& m = p.model;
  for (auto& e : m.Entries) {
    e.RaceScore.Fill(Real6());
    e.RaceMark.Fill('x');
  }
  CopyPenaltySettings(p);
  LoadClassEntries(p, prompts);
  LoadRunAdjustments(p, s, prompts, adjustments);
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

  RankStandings(p, s);
  PrintStandings(p, s);
  prompts.StandingsReady(p, s);
  if (p.report.PrinterOn) EmitToPrinter(p, "\f\r\n");
  return s;
}

}  // namespace

ScoringRunState ScoringRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts) {
  std::optional<AdjustmentsLoad> adjustments;
  return ClassRun(p, choices, prompts, adjustments);
}

ScoringRunState SingleRaceRun(Program& p, const ScoringChoices& choices, ScoringPrompts& prompts) {
  ScoringRunState s;
  s.Choices = Bounded(choices);
  const int race = s.Choices.ScoredRace;
  if (race < 1 || race > MaxRaces) return s;
  CopyPenaltySettings(p);
  LoadClassEntries(p, prompts);
  std::optional<AdjustmentsLoad> adjustments;
  LoadRunAdjustments(p, s, prompts, adjustments);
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
  std::optional<AdjustmentsLoad> adjustments;  // one file for every class
  for (int c = 1; c <= MaxClasses; ++c) {
    if (!ClassInUse(p.model, c)) continue;
    if (ClassScoringSystem(p.model, c) == ScoringSystem::None) return false;
    p.model.SelectedClass = c;
    ClassRun(p, choices, prompts, adjustments);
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
