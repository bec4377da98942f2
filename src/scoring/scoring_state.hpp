#pragma once
// What one scoring run works on: the choices made in the scoring dialogs and the per-entry
// values computed race by race. A run creates one ScoringRunState and hands it to every step
// and to the printouts; nothing of it outlives the run.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/array1.hpp"
#include "base/real6.hpp"
#include "base/strn.hpp"
#include "shell/regatta_model.hpp"

namespace kx {

struct Program;

struct ScoringChoices {
  int RacesToScore = 0;        // races 1..RacesToScore are scored by a ScoringRun (0..24)
  int ThrowOutCount = 0;       // worst results discarded per entry in the standings (0..11)
  int ScoredRace = 1;          // the race being scored; the race of a SingleRaceRun (1..24)
  bool StandingsOnly = false;  // race results are not printed
  int ApparentRaceCount = 0;   // offered as the default for RacesToScore
};

// The nine result codes that a finish may hold instead of a time or a position.
enum class PenaltyCode { DNF, DNS, DSQ, DND, DNC, DNE, PMS, RET, RCP };
constexpr int PenaltyCodeCount = 9;

// A finish that begins with D, P or R (either case) is a result code, not a time or position.
bool IsPenaltyFinish(std::string_view finish);
// The code of a finish: its first three characters, upper-cased, when they are one of the nine.
std::optional<PenaltyCode> ReadPenaltyCode(std::string_view finish);
std::string_view PenaltyCodeText(PenaltyCode code);
// The letter the standings show for a result scored with the code ("f" for DNF, ...).
char PenaltyMark(PenaltyCode code);

// A finish that begins like a result code but is none of the nine. Scoring it would mean points
// out of nothing (or an order from an earlier race), so the run is abandoned: whoever started
// the run shows MessageLines() and goes back to its menu. Nothing has been written anywhere.
struct UnknownPenaltyCode {
  std::string RacerName;
  int Race = 0;
  std::string Finish;
  std::vector<std::string> MessageLines() const;
};

// The values of one entry in the current race and the standings. They belong to the entry, not
// to its place, so every exchange of entries exchanges them too (ExchangeEntries).
struct EntryScoring {
  Real6 HandicapUsed;   // handicap number applied in the current race
  Real6 FinishSeconds;  // finish time of day, seconds
  Real6 ElapsedTime;    // FinishSeconds - StartSeconds; a penalised entry keeps an earlier one
  Real6 CorrectedTime;  // what the race is ordered by: corrected seconds, time of day, position,
                        // or the sort value that puts a penalty after every finisher
  Real6 SortKey;
  Real6 SeriesTotal;        // the sum of the counted race points; with TieBreakCounts it orders
                            // the standings and decides which positions are shared
  Real6 CountedTotal;       // the sum of the counted race points: the total the standings print
  StrN<3> RacePenaltyCode;  // the code of a penalised entry in the current race; empty otherwise
  StrN<75> PrintLabel;      // yacht (or sail), skipper and crew, for the full printouts
  // The count-back: for each tie-break pass in which the entry was still tied, how many of its
  // results equal that pass's place (first places in pass 1, g in pass g). More ranks ahead.
  std::vector<int> TieBreakCounts;
};

// Finishers, starters and competitors of the current race.
struct RaceCounts {
  int FinisherCount = 0;
  int StarterCount = 0;
  int CompetitorCount = 0;
};

struct ScoringRunState {
  ScoringChoices Choices;
  ScoringSystem System = ScoringSystem::None;  // of the class, taken at the start of the run
  Array1<EntryScoring, MaxEntries> Work;
  PerRace<Real6> DistanceValue;  // of the class, per race scored
  Real6 StartSeconds;            // of the race being scored
  RaceCounts Counts;
  Real6 PenaltyFloor;
  std::array<Real6, PenaltyCodeCount> PenaltySortValue{};  // by PenaltyCode; RCP has none
  std::array<int, PenaltyCodeCount> PenaltyPoints{};       // by PenaltyCode; RCP has none

  Real6& SortValue(PenaltyCode c) { return PenaltySortValue[static_cast<size_t>(c)]; }
  int& Points(PenaltyCode c) { return PenaltyPoints[static_cast<size_t>(c)]; }
};

// The scoring system of the selected class.
ScoringSystem SelectedClassSystem(const Program& p);

// Exchanges entries i and j of the model together with everything the run holds for them.
void ExchangeEntries(Program& p, ScoringRunState& s, int i, int j);

// Yacht name (or sail number) to 16 characters, skipper and crew, cut to 75 characters.
void BuildPrintLabels(Program& p, ScoringRunState& s);

}  // namespace kx
