// The results of one race in finishing order, brief (one line an entry) or full (the label line,
// then the numbers).
#include <algorithm>
#include <string>
#include <string_view>

#include "base/numbers.hpp"
#include "scoring/printouts.hpp"
#include "scoring/scoring_prompts.hpp"
#include "scoring/time_text.hpp"
#include "shell/program.hpp"
#include "shell/report_sink.hpp"

namespace kx {

namespace {

void Emit(Program& p, std::string_view line) {
  p.report.ReportLine = line;  // cut at 80
  EmitLine(p);
}

bool ScreenOnly(const Program& p) {
  return !p.report.PrinterOn && !p.report.AsciiFileOn;
}

std::string RaceLine(Program& p, const ScoringRunState& s) {
  const auto& m = p.model;
  const int c = m.SelectedClass;
  const int race = s.Choices.ScoredRace;
  const std::string r = std::to_string(race);
  const std::string start = m.StartTime[c][race].str();
  switch (s.System) {
    case ScoringSystem::TimeOnDistance:
      return "   Race #: " + r + "    Distance: " + NumberToText(s.DistanceValue[race], 3, 2) +
             "    Starting Time: " + start;
    case ScoringSystem::Portsmouth:
      return "   Race Number: " + r + "        Windspeed: " + m.WindSpeed[c][race].str() +
             "       Starting Time: " + start;
    default:  // time on time and one-design by time
      return "   Race Number: " + r + "       Starting Time: " + start;
  }
}

void PrintHeader(Program& p, const ScoringRunState& s) {
  const auto& m = p.model;
  p.screen.ClrScr();
  p.screen.GotoXY(1, 20);
  Emit(p, "  " + m.EventTitle.str() + "    Class: " + m.ClassName[m.SelectedClass].str() +
              "   Date: " + m.EventDate.str());
  Emit(p, RaceLine(p, s));
  Emit(p, "");
  Emit(p, "                                                 TIMES");
  Emit(p, p.report.FullPrintout
              ? "Pos.  Racer/Sail #   HNCP #    Finish -  Elapsed -  Corrected  Points"
              : "Pos.  Racer     Sail #      HNCP #   Finish - Elapsed - Corrected  Points");
  Emit(p, "");
}

std::string PositionField(int position) {
  const std::string n = std::to_string(position);
  if (position < 10) return "  " + n + ". ";
  if (position < 100) return " " + n + ". ";
  return n + ". ";
}

std::string HandicapField(ScoringSystem system, Real6 handicap) {
  switch (system) {
    case ScoringSystem::Portsmouth:
      return NumberToText(handicap, 6, 1);
    case ScoringSystem::TimeOnTime:
      return NumberToText(handicap, 6, 4);
    case ScoringSystem::TimeOnDistance:
      return NumberToText(handicap, 6, 0);
    default:  // one-design by time: every boat sails level
      return " NA";
  }
}

// The finish as typed, hhmmss, shown as hh:mm:ss with a leading zero blanked.
std::string FinishClock(std::string_view finish) {
  auto part = [&](size_t from) {
    return std::string(finish.substr(std::min(from, finish.size()), 2));
  };
  std::string text = part(0) + ":" + part(2) + ":" + part(4);
  if (text[0] == '0') text[0] = ' ';
  return text;
}

std::string PointsField(Real6 points) {
  const std::string t = NumberToText(points, 3, 2);
  if (points < 10) return "  " + t;
  if (points < 100) return " " + t;
  return t;
}

// What the scoring adjustments made of an entry's points in the race, for the line after it;
// "" when she has none. An RDG average is given only with the standings, where every race is
// known.
std::string AdjustmentLine(const EntryScoring& w, int race) {
  std::string line;
  if (const std::string codes = AdjustmentCodesText(w, race); !codes.empty())
    line = "      Adjusted by " + codes + ": " + NumberToText(w.UnadjustedPoints[race], 1, 2) +
           " as scored.";
  if (w.AverageRedress[race])
    line += (line.empty() ? "      " : " ") +
            std::string("RDG: the average of her other races, in the standings.");
  return line;
}

void PrintEntry(Program& p, const ScoringRunState& s, int i) {
  const Entry& e = p.model.Entries[i];
  const EntryScoring& w = s.Work[i];
  const int race = s.Choices.ScoredRace;
  const bool penalised = !w.RacePenaltyCode.Empty();
  const bool no_times = penalised || s.System == ScoringSystem::OneDesignByTime;

  const std::string position =
      PositionField(PositionLabel(i, [&](int k) { return p.model.Entries[k].RaceScore[race]; }));
  const std::string sail = FitText(e.SailNumber.View(), 8);
  const std::string handicap = HandicapField(s.System, w.HandicapUsed);
  const std::string finish =
      penalised ? "  " + w.RacePenaltyCode.str() + "   " : FinishClock(e.FinishEntry[race].View());
  const std::string elapsed = no_times ? "   NA   " : ElapsedTimeText(w.ElapsedTime);
  // A time past 99:59:59 either way would push the columns after it out of line: it shows as
  // ">99:59:59" or "<99:59:59" (the run has told the user of it).
  const bool beyond = !no_times && (w.CorrectedTime.Round() > Real6(LargestCorrectedTime) ||
                                    w.CorrectedTime.Round() < Real6(-LargestCorrectedTime));
  const std::string corrected =
      beyond ? (w.CorrectedTime < 0 ? "<" : ">") + CorrectedTimeText(LargestCorrectedTime)
             : (w.CorrectedTime < 0 ? "-" : " ") +
                   (no_times ? std::string("   NA   ") : CorrectedTimeText(w.CorrectedTime));
  const std::string points = PointsField(e.RaceScore[race]);

  if (p.report.FullPrintout) {
    Emit(p, position + w.PrintLabel.str());
    Emit(p, "     " + sail + "      " + handicap + "     " + finish + "   " + elapsed + "   " +
                corrected + "   " + points);
  } else {
    Emit(p, position + FitText(e.RacerName.View(), 10) + "   " + sail + "  " + handicap + "   " +
                finish + "  " + elapsed + "  " + corrected + "  " + points);
  }
  // The line after an entry tells what an adjustment made of her points.
  Emit(p, AdjustmentLine(w, race));
}

}  // namespace

void PrintRaceResults(Program& p, ScoringRunState& s) {
  if (ScoredByPosition(s.System)) return;  // ordered by position: there are no times to show
  PrintHeader(p, s);
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    if (!p.report.PrintDncs && s.Work[i].RacePenaltyCode == "DNC") continue;
    PrintEntry(p, s, i);
    if (ScreenOnly(p) && i % 5 == 0) ScreenPause(p);
  }
  EmitToPrinter(p, "\f");
  EmitToFile(p, "\r\n\r\n\r\n");
  if (ScreenOnly(p)) ScreenPause(p);
}

}  // namespace kx
