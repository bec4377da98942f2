#pragma once
// The arithmetic of the scoring adjustments DPI, SCP, ZFP and RDG (Appendix A rules), on a
// boat's race points as the race scoring left them. Pure functions: the caller gives the
// points, the DNF score of the race and the adjustments, and stores what comes back.
//
// How the codes score:
// - DPI adds its stated points, to any score.
// - SCP and ZFP move a boat that has a finishing place N places worse, where N is the
//   percentage (ZFP always 20, SCP its own, 20 unless given) of the race's DNF score, rounded
//   to the nearest whole number with .5 rounded up. Her new score is that of the place N
//   worse (so a first place scored 3/4 point counts as place 1), never worse than the DNF
//   score. The other boats keep their scores, so two boats may share one. On a boat without a
//   finishing place (a penalty, DNF or committee points) they change nothing.
// - RDG replaces the race's score by the points given, or by the average of her points in
//   all the other races of the series: every race scored except this one, excluded
//   (thrown-out) races counted, since a race is only excluded after all are scored; races
//   that are themselves an RDG average are left out of it. The average is rounded to the
//   nearest tenth, .05 up. With no other race to average, the race keeps its score.
//
// Two or more on one boat in one race combine in this order: RDG sets the score; the places
// of SCP and ZFP add up (an SCP of 20% and a ZFP move her 2 + 2 places of an 11-point DNF
// score), then the DNF cap; DPI's points are added last, beyond the cap. So a ZFP and a DPI of
// 3 points on the fourth of ten entries (DNF 11) give 4 + 2 + 3 = 9.

#include <optional>
#include <string_view>
#include <vector>

#include "base/real6.hpp"
#include "shell/score_adjustments.hpp"

namespace kx {

// One adjustment of one boat in one race, as scoring reads it.
struct RaceAdjustment {
  AdjustmentCode Code = AdjustmentCode::DPI;
  Real6 Value;           // DPI points, SCP percentage, RDG points; ZFP: not read
  bool Average = false;  // RDG: the average of her other races instead of Value
};

// A boat's result in one race before adjustment.
struct BoatRace {
  Real6 Points;            // as scored: her place (shared places averaged) or a code's points
  bool HasFinish = false;  // Points is the score of a finishing place
  Real6 DnfScore;          // the race's DNF points
  std::vector<RaceAdjustment> Adjustments;
};

// The places a scoring penalty of `percent` of the DNF score moves a boat: rounded to the
// nearest whole number, .5 up.
int ScoringPenaltyPlaces(Real6 percent, Real6 dnf_score);

// Whether the race's adjustments ask for the average of her other races.
bool HasAverageRedress(const BoatRace& race);

// A boat's points in one race after her adjustments. first_place_points is what a first place
// scores (3/4 or 1). An RDG average takes `average`; without one the RDG is left out and the
// other adjustments still apply.
Real6 AdjustBoatRace(const BoatRace& race, Real6 first_place_points,
                     std::optional<Real6> average = std::nullopt);

// Every boat of one race, in the order given. RDG averages are left out (see above): they need
// the whole series, which AdjustSeries has.
std::vector<Real6> AdjustRace(const std::vector<BoatRace>& boats, Real6 first_place_points);

// The average for an RDG in race `race` (0-based) of one boat's series: her adjusted points of
// every other race that is not itself an RDG average, rounded to the tenth. None when there is
// no such race.
std::optional<Real6> RedressAverage(const std::vector<BoatRace>& series, size_t race,
                                    Real6 first_place_points);

// One boat's whole series (races in order, before any is excluded): her adjusted points of
// each race, RDG averages included.
std::vector<Real6> AdjustSeries(const std::vector<BoatRace>& series, Real6 first_place_points);

// The adjustments of one racer in one race, in the file's order. Matched by the exact racing
// name.
std::vector<RaceAdjustment> AdjustmentsOf(const std::vector<ScoreAdjustment>& records,
                                          std::string_view racer, int race);

}  // namespace kx
