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
#include "shell/score_adjustments.hpp"
#include "shell/settings.hpp"

namespace kx {

struct Program;

struct ScoringChoices {
  int RacesToScore = 0;        // races 1..RacesToScore are scored by a ScoringRun (0..24)
  int ThrowOutCount = 0;       // worst results discarded per entry in the standings (0..11)
  int ScoredRace = 1;          // the race being scored; the race of a SingleRaceRun (1..24)
  bool StandingsOnly = false;  // race results are not printed
  int ApparentRaceCount = 0;   // offered as the default for RacesToScore
};

// The result codes that a finish may hold instead of a time or a position: the nine of the
// classic rules, then the four that only the Appendix A rules take (on the course side at the
// start, U flag and black flag disqualifications, did not sail the course).
enum class PenaltyCode { DNF, DNS, DSQ, DND, DNC, DNE, PMS, RET, RCP, OCS, UFD, BFD, NSC };
constexpr int PenaltyCodeCount = 13;
constexpr int ClassicPenaltyCodeCount = 9;

// A finish that begins with D, P or R (either case) is a result code, not a time or position;
// so is one that begins with O, U, B or N, the first letters of the newer codes. Under the
// classic rules such a finish is an unknown code, never a time.
bool IsPenaltyFinish(std::string_view finish);
// The code of a finish: its first three characters, upper-cased, when they are one of the
// thirteen. With the rule set: only the codes that rule set takes.
std::optional<PenaltyCode> ReadPenaltyCode(std::string_view finish);
std::optional<PenaltyCode> ReadPenaltyCode(std::string_view finish, ScoringRules rules);
// Whether the rule set takes the code: the classic rules take the first nine.
bool RulesTakeCode(ScoringRules rules, PenaltyCode code);
std::string_view PenaltyCodeText(PenaltyCode code);
// The letter the standings show for a result scored with the code ("f" for DNF, ...; "o",
// "u", "b", "n" for the newer ones).
char PenaltyMark(PenaltyCode code);
// "DNF, DNS, ... and RCP": the codes the rule set takes, for messages.
std::string PenaltyCodeList(ScoringRules rules);

// A finish that begins like a result code but is none of the nine. Scoring it would mean points
// out of nothing (or an order from an earlier race), so the run is abandoned: whoever started
// the run shows MessageLines() and goes back to its menu. Nothing has been written anywhere.
struct UnknownPenaltyCode {
  std::string RacerName;
  int Race = 0;
  std::string Finish;
  ScoringRules Rules = ScoringRules::Classic;  // the rules of the run, for the list of codes
  std::vector<std::string> MessageLines() const;
};

// How a series tie between an entry and the entry printed just above it was decided, under
// the Appendix A rules: A8.1 (their counted race scores, best first, compared at the first
// difference) or A8.2 (their scores in the last race, then the one before, excluded scores
// included). The classic count-back does not set it.
enum class TieBreakRule : uint8_t { None, A81, A82 };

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

  // The race points as scored, before any throw-out, and which races were thrown out
  // (DiscardThrowOuts). The model's RaceScore of a thrown-out race is 0.
  PerRace<Real6> ScoredPoints;
  PerRace<bool> Excluded;
  // The Appendix A tie-break keys, filled only when it runs (empty otherwise, so they order
  // nothing): the counted scores best first (A8.1), then every score from the last race back
  // to the first, excluded ones too (A8.2). Lower ranks ahead, A8.1 first.
  std::vector<Real6> A81Scores;
  std::vector<Real6> A82Scores;
  // The mark of a position the Appendix A tie-break decided, for every output of the standings:
  // set on the entry whose total equals that of the entry just above it and which the rule put
  // behind that entry. TieBreakRace is the race that decided an A8.2 tie (0 for A8.1). Entries
  // that no rule could separate keep None and share a position.
  TieBreakRule TieBreak = TieBreakRule::None;
  int TieBreakRace = 0;

  // Under the Appendix A rules, per race: the points as the race was scored before any
  // scoring adjustment, and whether they are those of a finishing place (an RDG average is
  // worked out again from them for any number of races); the adjustments that changed the
  // race's points (AdjustedBy, a bit per AdjustmentCode), and one of them, RDG waiting for
  // the series, when the race's score is to become the average of her other races.
  PerRace<Real6> UnadjustedPoints;
  PerRace<bool> FinishPlace;
  PerRace<uint8_t> AdjustedBy;
  PerRace<bool> AverageRedress;
};

// The bit of AdjustedBy for the code.
constexpr uint8_t AdjustmentBit(AdjustmentCode code) {
  return static_cast<uint8_t>(1u << static_cast<unsigned>(code));
}
// The letter the standings show beside a race cell whose points an adjustment changed:
// i for DPI, k for SCP, z for ZFP, g for RDG. None of them is a result code's letter.
char AdjustmentMark(AdjustmentCode code);
// The letter shown beside entry i's cell of the race: the adjustment's when one changed the
// points (with several, the first of RDG, SCP, ZFP, DPI: the order they are worked in), else
// the result code's (RaceMark).
char StandingsMark(const Entry& e, const EntryScoring& w, int race);
// The codes of the adjustments that changed the race's points, in the order they are worked
// in, joined by " and " ("ZFP and DPI"); "" when none did.
std::string AdjustmentCodesText(const EntryScoring& w, int race);
// "   i: DPI, k: SCP, z: ZFP, g: RDG": the letters of the adjustments, for a legend.
std::string_view AdjustmentLegend();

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
  // The points of a DNF in each race scored, kept after the race: what a scoring penalty of
  // that race is measured against and capped at.
  PerRace<int> DnfPoints;
  // The scoring adjustments of the regatta (Appendix A rules only; none when the file is
  // missing or could not be trusted): every race of the run reads its own from them.
  std::vector<ScoreAdjustment> Adjustments;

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
