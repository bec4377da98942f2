#include "scoring/corrected_times.hpp"

#include <string>

#include "base/errors.hpp"
#include "scoring/points.hpp"
#include "shell/program.hpp"

namespace kx {

void MissingHandicapStop(Program& p, std::string_view racer_name, std::string_view number_kind) {
  const std::string racer(racer_name);
  Screen& screen = p.screen;
  screen.ClrScr();
  screen.GotoXY(1, 10);
  screen.WriteLine("Sorry, but we cannot continue to score");
  screen.WriteLine("this race.  A " + std::string(number_kind) + " handicap number");
  screen.WriteLine("is missing for " + racer + ". ");
  screen.WriteLine();
  screen.WriteLine("Please run this program again, and put in");
  screen.WriteLine("the handicap number for " + racer + ". ");
  screen.Write("Press any key to continue: ");
  GetKey(p);
  throw ProgramExit{0};
}

void ScoringProtocolStop(Program& p) {
  Screen& screen = p.screen;
  screen.ClrScr();
  screen.WriteLine("The Scoring Protocol has not been entered correctly.");
  screen.WriteLine("You have not indicated - from Screen One, the Event");
  screen.WriteLine("Data Entry Screen - whether scoring is to be by PHRF,");
  screen.WriteLine("or PortsMouth or Level One Design Scoring.");
  screen.WriteLine();
  screen.WriteLine("Your Data will be preserved, but you must start");
  screen.WriteLine("over and enter the method of scoring for each class.");
  screen.WriteLine();
  screen.Write("Press Enter to Continue: ");
  GetKey(p);
  throw ProgramExit{0};
}

void ComputeCorrectedTimes(Program& p, ScoringRunState& s) {
  auto& m = p.model;
  const int race = s.Choices.ScoredRace;
  const char letter = ScoringLetter(p);
  // A class without a method cannot be scored at all, whatever its entries hold.
  if (m.EntryCount > 0 && (letter == 'F' || !IsScoringSystemLetter(letter))) ScoringProtocolStop(p);
  for (int i = 1; i <= m.EntryCount; ++i) {
    Entry& e = m.Entries[i];
    if (e.FinishEntry[race].Empty()) e.FinishEntry[race] = "DNC";
    if (IsPenaltyFinish(e.FinishEntry[race].View())) continue;
    EntryScoring& w = s.Work[i];
    switch (letter) {
      case 'H':
        w.CorrectedTime = w.ElapsedTime - s.DistanceValue[race] * w.HandicapUsed;
        break;
      case 'C':
        // A TCF of 0 would give every race to this boat with corrected time 0.
        if (w.HandicapUsed <= 0) MissingHandicapStop(p, e.RacerName.View(), "TCF");
        w.CorrectedTime = w.ElapsedTime * w.HandicapUsed;
        break;
      case 'R':
        if (w.HandicapUsed < 1) MissingHandicapStop(p, e.RacerName.View(), "Portsmouth");
        w.CorrectedTime = w.ElapsedTime / (w.HandicapUsed / 100);
        break;
      default:  // 'T'
        w.CorrectedTime = w.FinishSeconds;
        break;
    }
  }
  SetPenaltySortValues(p, s);
  for (int i = 1; i <= m.EntryCount; ++i) ApplyPenaltySortValue(p, s, i);
}

}  // namespace kx
