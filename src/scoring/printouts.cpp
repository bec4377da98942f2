// What the race results and the standings share: the screen pause and the standings cells.
#include "scoring/printouts.hpp"

#include "base/numbers.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

constexpr std::string_view kPausePrompt = "Press Any key to continue: ";

}  // namespace

void ScreenPause(Program& p) {
  Screen& s = p.screen;
  s.WriteAt(kPausePrompt, 25, 1, NormalAttr);
  s.GotoXY(static_cast<int>(kPausePrompt.size()) + 1, 25);
  GetKey(p);
  // The prompt has had its answer; blank it so the next line is not read with its tail.
  s.WriteAt(std::string(kPausePrompt.size(), ' '), 25, 1, s.TextAttr);
  s.GotoXY(1, 25);
  s.Write(p.report.ReportLine.View());
  s.GotoXY(1, 25);
}

std::string FitText(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<size_t>(width)));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

std::string RaceCell(Real6 score, char mark) {
  std::string cell;
  if (score.IsZero()) {
    cell = mark == 'x' ? "   T  " : std::string("   T") + mark + " ";
  } else {
    cell = NumberToText(score, 6, 2);
    if (mark != 'x') {
      cell.pop_back();
      cell += mark;
    }
  }
  // Points of 1000 or more (only a typed RCP score gets there) must not push the columns over.
  return FitText(cell, 6);
}

std::string RaceRow(const Entry& e, int first, int last) {
  std::string row;
  for (int k = first; k < first + 6; ++k) {
    const std::string cell = k <= last ? RaceCell(e.RaceScore[k], e.RaceMark[k]) : "      ";
    row += k == first ? cell : " " + cell + " ";
  }
  return row;
}

}  // namespace kx
