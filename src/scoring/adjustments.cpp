/*
 * Works out a boat's points after redress and penalties. AdjustBoatRace settles one race;
 * AdjustSeries runs it over all races of one boat, first getting an average from RedressAverage
 * where a race asks for one. The functions keep no state and leave their input unchanged.
 */
#include "scoring/adjustments.hpp"

#include <algorithm>

namespace kx {

// For example, 20% of 12 is 2.4 and gives 2 places.
int ScoringPenaltyPlaces(Real6 percent, Real6 dnf_score) {
  // Multiplied before dividing, so a half place (20% of 12.5) is exactly a half and rounds up.
  const Real6 places = (percent * dnf_score) / Real6(100);
  return static_cast<int>(places.Round().ToDouble());
}

bool HasAverageRedress(const BoatRace& race) {
  return std::any_of(race.Adjustments.begin(), race.Adjustments.end(), [](const RaceAdjustment& a) {
    return a.Code == AdjustmentCode::RDG && a.Average;
  });
}

// The order matters: redress replaces the points, place penalties worsen them, and DPI is added
// last. Of several redresses the last one counts; an average that is not given leaves the points
// alone.
Real6 AdjustBoatRace(const BoatRace& race, Real6 first_place_points, std::optional<Real6> average) {
  Real6 points = race.Points;
  bool redressed = false;
  for (const RaceAdjustment& a : race.Adjustments) {
    if (a.Code != AdjustmentCode::RDG) continue;
    if (!a.Average) {
      points = a.Value;
      redressed = true;
    } else if (average) {
      points = *average;
      redressed = true;
    }
  }

  int places = 0;
  for (const RaceAdjustment& a : race.Adjustments) {
    if (a.Code == AdjustmentCode::ZFP)
      places += ScoringPenaltyPlaces(Real6(StandardScoringPenaltyPercent), race.DnfScore);
    else if (a.Code == AdjustmentCode::SCP)
      places += ScoringPenaltyPlaces(a.Value, race.DnfScore);
  }
  if (places > 0 && race.HasFinish) {
    // The score of the place `places` worse: a first place is place 1 whatever it scores.
    const Real6 place = !redressed && points == first_place_points ? Real6(1) : points;
    // With 10 points, 3 places and a DNF score of 12, the result is 12, not 13.
    points = std::min(place + Real6(places), race.DnfScore);
  }

  // Added after the cap, so DPI can take a boat beyond the DNF score.
  for (const RaceAdjustment& a : race.Adjustments)
    if (a.Code == AdjustmentCode::DPI) points += a.Value;
  return points;
}

std::vector<Real6> AdjustRace(const std::vector<BoatRace>& boats, Real6 first_place_points) {
  std::vector<Real6> out;
  out.reserve(boats.size());
  for (const BoatRace& boat : boats) out.push_back(AdjustBoatRace(boat, first_place_points));
  return out;
}

std::optional<Real6> RedressAverage(const std::vector<BoatRace>& series, size_t race,
                                    Real6 first_place_points) {
  Real6 sum;
  int count = 0;
  for (size_t k = 0; k < series.size(); ++k) {
    // Races that are averages themselves are skipped, so no average depends on another.
    if (k == race || HasAverageRedress(series[k])) continue;
    sum += AdjustBoatRace(series[k], first_place_points);
    ++count;
  }
  if (count == 0) return std::nullopt;
  // To the nearest tenth, .05 up: the tenths are counted whole before they are rounded.
  return ((sum * Real6(10)) / Real6(count)).Round() / Real6(10);
}

std::vector<Real6> AdjustSeries(const std::vector<BoatRace>& series, Real6 first_place_points) {
  std::vector<Real6> out;
  out.reserve(series.size());
  for (size_t k = 0; k < series.size(); ++k) {
    const std::optional<Real6> average =
        HasAverageRedress(series[k]) ? RedressAverage(series, k, first_place_points) : std::nullopt;
    // Averages are taken from the unchanged series, not from out, so the order of the races has no
    // effect.
    out.push_back(AdjustBoatRace(series[k], first_place_points, average));
  }
  return out;
}

std::vector<RaceAdjustment> AdjustmentsOf(const std::vector<ScoreAdjustment>& records,
                                          std::string_view racer, int race) {
  std::vector<RaceAdjustment> out;
  // Keeps the order of the records, which decides between several redresses.
  for (const ScoreAdjustment& a : records)
    if (a.Race == race && a.RacerName.View() == racer) out.push_back({a.Code, a.Value, a.Average});
  return out;
}

}  // namespace kx
