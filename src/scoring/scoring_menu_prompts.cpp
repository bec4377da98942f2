/*
 * Draws the screens through which a scoring run talks to the race committee and hands finished
 * results to an observer when there is one. The engine calls these overrides while it scores.
 * Questions and error screens wait for the user and then return, so the run goes on from where it
 * was. Stop is the exception: it shows one of two message screens and leaves by throwing
 * ProgramExit. Typed points pass a strict text check before they are turned into a number.
 */
#include "scoring/scoring_menu_prompts.hpp"

#include <string>
#include <vector>

#include "base/errors.hpp"
#include "base/numbers.hpp"
#include "scoring/time_text.hpp"
#include "screen/boxes.hpp"
#include "screen/line_input.hpp"
#include "screen/message_box.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

// Points as typed: digits with at most one decimal point, blanks around allowed.
bool ReadPointsText(std::string_view text, Real6& points) {
  // Once one character other than a blank is found, the search from the end must succeed too, so
  // the length is at least 1: " 2.5 " gives first 1, last 3 and the three characters "2.5".
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  int digits = 0, points_seen = 0;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      ++digits;
    } else if (ch == '.') {
      ++points_seen;
    } else {
      return false;
    }
  }
  // A lone "." has no digit and "1.2.3" has two points, so both are refused, while "5." and ".5"
  // pass. A sign was already refused in the loop, which keeps the points at 0 or more. On false,
  // points is left untouched.
  if (digits == 0 || points_seen > 1) return false;
  points = ReadNumber(text);
  return true;
}

[[noreturn]] void MissingHandicapStop(Program& p, const std::string& racer,
                                      std::string_view number_kind) {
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
  // Thrown rather than ending the program here, so that RunEngine can still write the page of what
  // was scored before it passes the exit on.
  throw ProgramExit{0};
}

[[noreturn]] void ScoringProtocolStop(Program& p) {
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

}  // namespace

// The hint goes to row 20 first and the text then starts at row 10. Eight lines later the question
// stands on row 18, above the hint, with the cursor left behind it for the answer.
Real6 ScreenScoringPrompts::RcpPoints(int race, std::string_view racer_name) {
  Screen& screen = p_.screen;
  screen.ClrScr();
  screen.GotoXY(1, 20);
  screen.Write("Type in the points to be allocated and press Enter.");
  screen.GotoXY(1, 10);
  screen.WriteLine("The scoring designation for this race indicates");
  screen.WriteLine("that the race committee wishes to designate the");
  screen.WriteLine("points to be given to this racer for this race.");
  screen.WriteLine("Please enter the points to be assigned below:");
  screen.WriteLine();
  screen.WriteLine();
  screen.WriteLine("Race: " + std::to_string(race) + "        Skipper: " + std::string(racer_name));
  screen.WriteLine();
  screen.Write("Points to be allocated: ");
  const int col = screen.WhereX(), row = screen.WhereY();
  constexpr int kMaxLength = 10;
  for (;;) {
    const std::string typed = ReadLine(p_, kMaxLength);
    Real6 points;
    if (ReadPointsText(typed, points)) return points;
    // Not a number of points: the typing goes and the question stays.
    Beep(p_);
    // Blanks cover exactly what was typed, and since writing them moves the cursor, it is set back
    // a second time for the next try.
    screen.GotoXY(col, row);
    screen.Write(std::string(typed.size(), ' '));
    screen.GotoXY(col, row);
  }
}

void ScreenScoringPrompts::ElapsedTimeError(std::string_view racer_name, std::string_view finish,
                                            std::string_view start_time) {
  Screen& screen = p_.screen;
  screen.ClrScr();
  screen.GotoXY(1, 10);
  screen.WriteLine("we have an error -- ");
  screen.WriteLine("Racer.....: " + std::string(racer_name));
  screen.WriteLine("finishtime: " + std::string(finish));
  screen.WriteLine("starttime.: " + std::string(start_time));
  screen.Write("press any key to exit: ");
  GetKey(p_);
}

std::vector<std::string> CorrectedTimeOutOfRangeLines(std::string_view racer_name, int race,
                                                      Real6 seconds) {
  std::string shown = (seconds < 0 ? "-" : "") + CorrectedTimeText(seconds);
  // The limits are compared after rounding: 359999 seconds is 99:59:59, so 359999.4 keeps its own
  // text and 360000 becomes "more than 99:59:59".
  if (seconds.Round() > Real6(LargestCorrectedTime)) shown = "more than 99:59:59";
  if (seconds.Round() < Real6(-LargestCorrectedTime)) shown = "less than -99:59:59";
  return {"Race " + std::to_string(race) + ", " + std::string(racer_name) +
              ": the corrected time comes to " + shown + ".",
          "A corrected time lies between 00:00:00 and 99:59:59: the race's",
          "distance or the boat's handicap number is wrong.",
          "The race is scored as it is; correct the number and score again."};
}

void ScreenScoringPrompts::CorrectedTimeOutOfRange(std::string_view racer_name, int race,
                                                   Real6 seconds) {
  ShowMessage(p_, CorrectedTimeOutOfRangeLines(racer_name, race, seconds));
}

void ScreenScoringPrompts::Stop(const ScoringStopped& stop) {
  // Every kind other than MissingHandicap ends in the protocol screen, which uses neither
  // RacerName nor NumberKind. Both helpers throw, so control never gets back to the engine.
  if (stop.Kind == ScoringStopKind::MissingHandicap)
    MissingHandicapStop(p_, stop.RacerName, stop.NumberKind);
  ScoringProtocolStop(p_);
}

void ScreenScoringPrompts::EntriesNotice(const FileNotice& notice) {
  ShowFileNotice(p_, notice);
}

void ScreenScoringPrompts::AdjustmentsNotice(const FileNotice& notice) {
  ShowFileNotice(p_, notice);
}

void ScreenScoringPrompts::RaceScored(int) {
  ShowWorking(p_);
}

// Without an observer, as when the results go out only as printed lines, this does nothing.
void ScreenScoringPrompts::RaceResultsReady(const Program& p, const ScoringRunState& s) {
  if (results_) results_->RaceResultsReady(p, s);
}

void ScreenScoringPrompts::StandingsReady(const Program& p, const ScoringRunState& s) {
  if (results_) results_->StandingsReady(p, s);
}

void ScreenScoringPrompts::ClassScored(int) {
  // WriteAt takes the row first, GotoXY the column. The prompt is 27 characters long from column
  // 1, so column 28 puts the cursor just behind it.
  p_.screen.WriteAt("Press any key to continue: ", 24, 1, NormalAttr);
  p_.screen.GotoXY(28, 24);
  GetKey(p_);
}

}  // namespace kx
