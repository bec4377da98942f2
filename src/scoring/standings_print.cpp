// The series standings: a block per entry with its cells of six races to a row and its total,
// and the page breaks that keep a block on one printed page.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/numbers.hpp"
#include "scoring/printouts.hpp"
#include "scoring/standings.hpp"
#include "shell/program.hpp"
#include "shell/report_sink.hpp"
#include "shell/settings.hpp"

namespace kx {

namespace {

// Positions after which the printer starts a new page, by the number of race rows a block has
// (one, two, three or four) and the form. A block grows by a row every six races, so the pages
// hold fewer blocks.
constexpr int kFullTwoRows[] = {12, 25, 38, 51, 66, 79, 92, 105};
constexpr int kBriefTwoRows[] = {15, 32, 49, 66, 83, 100, 117};
constexpr int kFullThreeRows[] = {10, 21, 32, 43, 54, 65, 76, 87, 98, 109};
constexpr int kBriefThreeRows[] = {11, 37, 50, 63, 76, 89, 102, 115};
constexpr int kFullFourRows[] = {8, 17, 26, 35, 44, 53, 62, 71, 80, 89, 98, 107};
constexpr int kBriefFourRows[] = {9, 19, 29, 39, 49, 59, 69, 79, 89, 99, 109, 119};
// And after the block, whatever the form.
constexpr int kBlockBreaksManyRaces[] = {15, 35, 55, 75, 95, 115};
constexpr int kBlockBreaksFewRaces[] = {40, 80, 120};
// Class sizes after which the ASCII file gets a form feed at its end.
constexpr int kFileFormFeedCounts[] = {15, 35, 55, 75, 95, 115};

bool Among(std::span<const int> positions, int position) {
  return std::find(positions.begin(), positions.end(), position) != positions.end();
}

void Emit(Program& p, std::string_view line) {
  p.report.ReportLine = line;  // cut at 80
  EmitLine(p);
}

bool ScreenOnly(const Program& p) {
  return !p.report.PrinterOn && !p.report.AsciiFileOn;
}

// Whether an adjustment changed a race cell of the class: its letters then get a legend line.
bool AnyAdjustment(const Program& p, const ScoringRunState& s) {
  for (int i = 1; i <= p.model.EntryCount; ++i)
    for (int r = 1; r <= s.Choices.RacesToScore && r <= MaxRaces; ++r)
      if (s.Work[i].AdjustedBy[r] != 0) return true;
  return false;
}

void PrintHeader(Program& p, const ScoringRunState& s) {
  const auto& m = p.model;
  // The standings start on a clear screen, whatever the race results left on it.
  p.screen.ClrScr();
  p.screen.GotoXY(1, 15);
  for (int k = 0; k < 3; ++k) Emit(p, "");
  Emit(p, "  " + m.EventTitle.str() + "  Class: " + m.ClassName[m.SelectedClass].str() +
              "  Date: " + m.EventDate.str());
  Emit(p, "                                  STANDINGS ");
  Emit(p, "   s: DNS, f: DNF, q: DSQ, e: DNE, c: DNC, d: DND, p: PMS, t: RET, r: RCP");
  if (p.work.Rules == ScoringRules::AppendixA) Emit(p, "   o: OCS, u: UFD, b: BFD, n: NSC");
  if (AnyAdjustment(p, s)) Emit(p, AdjustmentLegend());
  Emit(p, "");
  Emit(p, "                                       RACES");
  Emit(p, "Pos.                   1/7    2/8     3/9    4/10    5/11   6/12   Totals");
  Emit(p, "                      13/19  14/20   15/21   16/22   17/23  18/24 ");
  Emit(p, "");
}

std::string PositionField(int position) {
  const std::string n = std::to_string(position);
  if (position < 10) return "  " + n + ".";
  if (position < 100) return " " + n + ".";
  return n + ".";
}

void PageBreakAfter(Program& p, std::span<const int> positions, int position) {
  if (Among(positions, position)) EmitToPrinter(p, "\f\r\n");
}

void PrintBlock(Program& p, ScoringRunState& s, int pos) {
  EntryScoring& w = s.Work[pos];
  // The cells show an adjustment's letter where one changed the points.
  Entry e = p.model.Entries[pos];
  for (int r = 1; r <= MaxRaces; ++r) e.RaceMark[r] = StandingsMark(e, w, r);
  const int races = s.Choices.RacesToScore;
  const bool full = p.report.FullPrintout;
  // Entries that the count-back left tied share a position; the total shown is the points counted.
  const std::string position = PositionField(StandingsPosition(s, pos));
  const std::string total = NumberToText(w.CountedTotal, 6, 2);
  const std::string sail = FitText(e.SailNumber.View(), 6);
  const std::string indent(full ? 20 : 22, ' ');

  if (full) {
    w.PrintLabel = FitText(w.PrintLabel.View(), 60);
    Emit(p, position + " " + w.PrintLabel.str() + "  " + total);
    Emit(p, "     " + sail + "         " + RaceRow(e, 1, std::min(races, 6)));
  } else {
    Emit(p, position + " " + FitText(e.RacerName.View(), 10) + " " + sail +
                RaceRow(e, 1, std::min(races, 6)) + "  " + total);
  }
  if (races > 6) {
    Emit(p, indent + RaceRow(e, 7, std::min(races, 12)));
    if (races <= 12)
      PageBreakAfter(p, full ? std::span<const int>(kFullTwoRows) : kBriefTwoRows, pos);
  }
  if (races > 12) {
    Emit(p, indent + RaceRow(e, 13, std::min(races, 18)));
    if (races <= 18)
      PageBreakAfter(p, full ? std::span<const int>(kFullThreeRows) : kBriefThreeRows, pos);
  }
  if (races > 18) {
    Emit(p, indent + RaceRow(e, 19, races));
    PageBreakAfter(p, full ? std::span<const int>(kFullFourRows) : kBriefFourRows, pos);
  }
  Emit(p, "");
}

std::string TiedEntryText(const Program& p, const ScoringRunState& s, int pos) {
  std::string name = p.model.Entries[pos].RacerName.str();
  name.erase(name.find_last_not_of(' ') + 1);
  return std::to_string(StandingsPosition(s, pos)) + ". " + name;
}

// The marks of the positions the Appendix A tie-break decided: a line after the standings for
// each pair of neighbours with equal totals, naming the rule that put one behind the other, so
// the columns above stay as they are.
void PrintTieBreakNotes(Program& p, const ScoringRunState& s) {
  bool any = false;
  for (int pos = 2; pos <= p.model.EntryCount; ++pos) {
    const EntryScoring& w = s.Work[pos];
    if (w.TieBreak == TieBreakRule::None) continue;
    if (!any) {
      Emit(p, "Ties broken under Appendix A (A8.1: scores best first; A8.2: last race first):");
      any = true;
    }
    std::string line =
        "   " + TiedEntryText(p, s, pos - 1) + " ahead of " + TiedEntryText(p, s, pos) + " by ";
    if (w.TieBreak == TieBreakRule::A81)
      line += "A8.1";
    else
      line += "A8.2 (race " + std::to_string(w.TieBreakRace) + ")";
    Emit(p, line);
  }
  if (any) Emit(p, "");
}

}  // namespace

void PrintStandings(Program& p, ScoringRunState& s) {
  const int n = p.model.EntryCount;
  PrintHeader(p, s);
  for (int pos = 1; pos <= n; ++pos) {
    PrintBlock(p, s, pos);
    const bool many_races = s.Choices.RacesToScore > 6;
    if (Among(many_races ? std::span<const int>(kBlockBreaksManyRaces) : kBlockBreaksFewRaces, pos))
      EmitToPrinter(p, "\r\n\r\n\f\r\n");
    if (ScreenOnly(p) && pos % 5 == 0) ScreenPause(p);
  }
  PrintTieBreakNotes(p, s);
  if (Among(kFileFormFeedCounts, n)) EmitToFile(p, "\f\r\n");
  EmitToPrinter(p, "\r\n\r\n");
  EmitToFile(p, "\r\n\r\n");
}

}  // namespace kx
