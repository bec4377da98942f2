#include "scoring/corrected_times.hpp"

#include <string>

#include "scoring/points.hpp"
#include "shell/program.hpp"

namespace kx {

void StopScoring(ScoringPrompts& prompts, ScoringStopped stop) {
  prompts.Stop(stop);
  throw stop;
}

void ComputeCorrectedTimes(Program& p, ScoringRunState& s, ScoringPrompts& prompts) {
  auto& m = p.model;
  const int race = s.Choices.ScoredRace;
  const ScoringSystem system = SelectedClassSystem(p);
  // A class without a method cannot be scored at all, whatever its entries hold.
  if (m.EntryCount > 0 && (ScoredByPosition(system) || system == ScoringSystem::None))
    StopScoring(prompts, {ScoringStopKind::NoScoringSystem, "", ""});
  for (int i = 1; i <= m.EntryCount; ++i) {
    Entry& e = m.Entries[i];
    if (e.FinishEntry[race].Empty()) e.FinishEntry[race] = "DNC";
    if (IsPenaltyFinish(e.FinishEntry[race].View())) continue;
    EntryScoring& w = s.Work[i];
    switch (system) {
      case ScoringSystem::TimeOnDistance:
        w.CorrectedTime = w.ElapsedTime - s.DistanceValue[race] * w.HandicapUsed;
        break;
      case ScoringSystem::TimeOnTime:
        // A TCF of 0 would give every race to this boat with corrected time 0.
        if (w.HandicapUsed <= 0)
          StopScoring(prompts, {ScoringStopKind::MissingHandicap, e.RacerName.str(), "TCF"});
        w.CorrectedTime = w.ElapsedTime * w.HandicapUsed;
        break;
      case ScoringSystem::Portsmouth:
        if (w.HandicapUsed < 1)
          StopScoring(prompts, {ScoringStopKind::MissingHandicap, e.RacerName.str(), "Portsmouth"});
        w.CorrectedTime = w.ElapsedTime / (w.HandicapUsed / 100);
        break;
      default:  // one-design by time
        w.CorrectedTime = w.FinishSeconds;
        break;
    }
    // A finish before the start has been told of already (ElapsedTimeError).
    if ((w.ElapsedTime >= 0 && w.CorrectedTime < 0) ||
        w.CorrectedTime.Round() > Real6(LargestCorrectedTime))
      prompts.CorrectedTimeOutOfRange(e.RacerName.View(), race, w.CorrectedTime);
  }
  SetPenaltySortValues(p, s);
  for (int i = 1; i <= m.EntryCount; ++i) ApplyPenaltySortValue(p, s, i);
}

}  // namespace kx
