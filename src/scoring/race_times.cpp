/*
 * Turns the typed texts of one race into the numbers that ordering and scoring work on. Classes
 * scored by time go through ReadRaceTimes, which leaves the distance, handicap, finish and elapsed
 * seconds for ComputeCorrectedTimes. In ReadRacePositions the typed place itself becomes
 * CorrectedTime, the value OrderRaceAndScore sorts by. Both check the race's result codes first,
 * so an unknown code throws before they change any entry.
 */
#include "scoring/race_times.hpp"

#include <string>

#include "base/numbers.hpp"
#include "scoring/points.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

// Characters first..first+count-1 (counted from 1) of a text, as far as the text goes.
std::string_view Piece(std::string_view text, size_t first, size_t count) {
  // substr throws when it starts past the end, so a finish typed without seconds must give an
  // empty piece here.
  if (first - 1 >= text.size()) return {};
  return text.substr(first - 1, count);
}

Real6 DaySeconds(Real6 h, Real6 m, Real6 s) {
  return (h * 60 + m) * 60 + s;
}

}  // namespace

Real6 StartTimeSeconds(std::string_view start_time, int clock_mode) {
  Real6 h = ReadNumber(Piece(start_time, 1, 2));
  const Real6 m = ReadNumber(Piece(start_time, 4, 2));
  const Real6 s = ReadNumber(Piece(start_time, 7, 2));
  // In clock mode 1 a start before 7 is an afternoon one: 01:30:00 becomes 13:30:00, 48600
  // seconds. All zeros stays 0, which FinishTimeSeconds takes as no start to compare with.
  if (clock_mode == 1 && h < 7 && (h > 0 || m > 0 || s > 0)) h += 12;
  return DaySeconds(h, m, s);
}

// The finish has no separators, unlike the start. In clock mode 1 with a start at 48600, 021500
// reads as 8100, not after the start, so it becomes 14:15:00, 51300.
Real6 FinishTimeSeconds(std::string_view finish, Real6 start_seconds, int clock_mode) {
  const Real6 h = ReadNumber(Piece(finish, 1, 2));
  const Real6 m = ReadNumber(Piece(finish, 3, 2));
  const Real6 s = ReadNumber(Piece(finish, 5, 2));
  const Real6 as_typed = DaySeconds(h, m, s);
  // Only a morning reading that would end the race before it began moves to the afternoon.
  if (clock_mode == 1 && !start_seconds.IsZero() && h < 9 && as_typed <= start_seconds)
    return DaySeconds(h + 12, m, s);
  return as_typed;
}

int PortsmouthIndexForWind(std::string_view wind_speed) {
  std::string digits;
  for (char ch : wind_speed)
    if (ch >= '0' && ch <= '9') digits += ch;
  // A wind text without any digit counts as 6, which selects index 3.
  const int knots = digits.empty() ? 6 : ReadWholeNumber(digits);
  if (knots <= 0) return 1;
  if (knots <= 3) return 2;
  if (knots <= 10) return 3;
  if (knots <= 16) return 4;
  return 5;
}

Real6 ChooseHandicapUsed(const Entry& e, int race, ScoringSystem system,
                         std::string_view wind_speed) {
  Real6 handicap;
  switch (system) {
    case ScoringSystem::OneDesignByTime:
      handicap = 1;
      break;
    case ScoringSystem::TimeOnDistance:
      handicap = ReadNumber(e.PhrfNumber.View());
      break;
    case ScoringSystem::TimeOnTime:
      handicap = ReadNumber(e.TcfNumber.View());
      break;
    case ScoringSystem::Portsmouth:
      handicap = ReadNumber(e.PortsmouthNumbers[PortsmouthIndexForWind(wind_speed)].View());
      break;
    case ScoringSystem::OneDesignByPosition:
    case ScoringSystem::None:
      break;
  }
  // A handicap typed for this race replaces the class's number under every system, even the 1 of
  // one-design.
  if (!e.RaceHandicap[race].Empty()) handicap = ReadNumber(e.RaceHandicap[race].View());
  return handicap;
}

bool IsBlankNumber(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// With a = 650 and b = 550, a rating of 100 gives 650 / 650 = 1. A blank rating gives 0, not a /
// b.
Real6 TcfFromRating(std::string_view phrf, int a, int b) {
  if (IsBlankNumber(phrf)) return Real6();
  const Real6 divisor = Real6(b) + ReadNumber(phrf);
  // A rating that leaves no positive divisor gives no TCF: the boat stops the run as one
  // without a TCF number does.
  if (divisor <= 0) return Real6();
  return Real6(a) / divisor;
}

void CheckPenaltyCodes(const Program& p, int race) {
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    const Entry& e = p.model.Entries[i];
    const std::string_view finish = e.FinishEntry[race].View();
    if (IsPenaltyFinish(finish) && !ReadPenaltyCode(finish, p.work.Rules))
      throw UnknownPenaltyCode{e.RacerName.str(), race, std::string(finish), p.work.Rules};
  }
}

void ReadRaceTimes(Program& p, ScoringRunState& s, ScoringPrompts& prompts) {
  auto& m = p.model;
  const int c = m.SelectedClass;
  const int race = s.Choices.ScoredRace;
  const ScoringSystem system = SelectedClassSystem(p);
  CheckPenaltyCodes(p, race);
  s.DistanceValue[race] = ReadNumber(m.RaceDistance[c][race].View());
  s.StartSeconds = StartTimeSeconds(m.StartTime[c][race].View(), p.work.ClockMode);
  for (int i = 1; i <= m.EntryCount; ++i) {
    Entry& e = m.Entries[i];
    EntryScoring& w = s.Work[i];
    // Set before the code check because the printed results show a handicap for penalised entries
    // too.
    w.HandicapUsed = ChooseHandicapUsed(e, race, system, m.WindSpeed[c][race].View());
    if (system == ScoringSystem::TimeOnTime && p.work.Rules == ScoringRules::AppendixA &&
        e.RaceHandicap[race].Empty() && IsBlankNumber(e.TcfNumber.View()))
      w.HandicapUsed = TcfFromRating(e.PhrfNumber.View(), p.work.TcfA, p.work.TcfB);
    if (e.FinishEntry[race].Empty()) e.FinishEntry[race] = "DNC";
    const std::string_view finish = e.FinishEntry[race].View();
    if (IsPenaltyFinish(finish)) {  // known to be one of the nine codes
      // CheckPenaltyCodes has already thrown for a code that cannot be read, so the optional holds
      // a value.
      w.RacePenaltyCode = PenaltyCodeText(*ReadPenaltyCode(finish, p.work.Rules));
      continue;  // its times stay as an earlier race left them
    }
    w.FinishSeconds = FinishTimeSeconds(finish, s.StartSeconds, p.work.ClockMode);
    w.ElapsedTime = w.FinishSeconds - s.StartSeconds;
    // A finish at the very second of the start is reported too; the elapsed time stays as
    // computed.
    if (w.ElapsedTime < 1)
      prompts.ElapsedTimeError(e.RacerName.View(), finish, m.StartTime[c][race].View());
  }
}

void ReadRacePositions(Program& p, ScoringRunState& s) {
  auto& m = p.model;
  const int race = s.Choices.ScoredRace;
  CheckPenaltyCodes(p, race);
  // Must precede the loop, since ApplyPenaltySortValue reads the sort values set here.
  SetPenaltySortValues(p, s);
  for (int i = 1; i <= m.EntryCount; ++i) {
    Entry& e = m.Entries[i];
    // An empty finish was already counted as DNC, so filling it in leaves the race counts right.
    if (e.FinishEntry[race].Empty()) e.FinishEntry[race] = "DNC";
    if (!ApplyPenaltySortValue(p, s, i))
      s.Work[i].CorrectedTime = ReadNumber(e.FinishEntry[race].View());
  }
}

}  // namespace kx
