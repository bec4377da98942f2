// The arithmetic of DPI, SCP, ZFP and RDG on race points. The fleet has 10 entered boats, so the
// DNF score is 11 and a 20% scoring penalty is 2.2, that is 2 places.

#include "scoring/adjustments.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.hpp"

namespace kx {
namespace {

constexpr double kDnf = 11;

ScoreAdjustment Record(std::string_view racer, int race, AdjustmentCode code, double value,
                       bool average = false) {
  return {StrN<15>(racer), race, code, value, average};
}

RaceAdjustment Dpi(double points) {
  return {AdjustmentCode::DPI, points, false};
}
RaceAdjustment Scp(double percent = 20) {
  return {AdjustmentCode::SCP, percent, false};
}
RaceAdjustment Zfp() {
  return {AdjustmentCode::ZFP, 20, false};
}
RaceAdjustment Rdg(double points) {
  return {AdjustmentCode::RDG, points, false};
}
RaceAdjustment RdgAverage() {
  return {AdjustmentCode::RDG, 0, true};
}

BoatRace Finished(double points, std::vector<RaceAdjustment> adjustments = {}) {
  return {points, true, kDnf, std::move(adjustments)};
}
BoatRace NotFinished(double points, std::vector<RaceAdjustment> adjustments = {}) {
  return {points, false, kDnf, std::move(adjustments)};
}

TEST(ScoringPenaltyPlaces, ArePercentOfTheDnfScoreRoundedHalfUp) {
  const struct {
    double percent, dnf;
    int places;
  } cases[] = {
      {20, 11, 2},    // 2.2
      {20, 13, 3},    // 2.6
      {20, 12.5, 3},  // 2.5: a half goes up
      {30, 15, 5},    // 4.5
      {10, 15, 2},    // 1.5
      {45, 11, 5},    // 4.95
      {20, 2, 0},     // 0.4: a fleet of one moves nobody
      {100, 11, 11},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScoringPenaltyPlaces(c.percent, c.dnf), c.places) << c.percent << "% of " << c.dnf;
}

TEST(AdjustBoatRace, EachCodeInAFleetOfTen) {
  const struct {
    const char* what;
    BoatRace race;
    double points;
  } cases[] = {
      {"DPI adds its points", Finished(3, {Dpi(2)}), 5},
      {"DPI adds to a penalty score too", NotFinished(kDnf, {Dpi(1.5)}), 12.5},
      {"ZFP: 4th is scored as 6th", Finished(4, {Zfp()}), 6},
      {"ZFP up to the DNF score exactly", Finished(9, {Zfp()}), 11},
      {"ZFP never worse than DNF", Finished(10, {Zfp()}), 11},
      {"SCP without a percentage is 20%", Finished(1, {Scp()}), 3},
      {"SCP 30%: 3.3 gives 3 places", Finished(5, {Scp(30)}), 8},
      {"SCP 50%: 5.5 gives 6 places", Finished(2, {Scp(50)}), 8},
      {"SCP 100% stops at DNF", Finished(1, {Scp(100)}), 11},
      {"a shared place moves as it is", Finished(2.5, {Zfp()}), 4.5},
      {"ZFP on a DNF changes nothing", NotFinished(kDnf, {Zfp()}), 11},
      {"SCP on a penalty score changes nothing", NotFinished(7, {Scp(40)}), 7},
      {"RDG gives its points to a finisher", Finished(8, {Rdg(3.5)}), 3.5},
      {"RDG gives its points to a DNF", NotFinished(kDnf, {Rdg(4)}), 4},
      {"no adjustment", Finished(6), 6},
  };
  for (const auto& c : cases) EXPECT_EQ(AdjustBoatRace(c.race, 1), Real6(c.points)) << c.what;
}

TEST(AdjustBoatRace, AFirstPlaceOfThreeQuartersMovesFromPlaceOne) {
  // The third place scores 3 whatever a first place scores.
  EXPECT_EQ(AdjustBoatRace(Finished(0.75, {Zfp()}), 0.75), Real6(3));
}

TEST(AdjustBoatRace, TwoAdjustmentsOnOneBoatCombine) {
  const struct {
    const char* what;
    BoatRace race;
    double points;
  } cases[] = {
      {"ZFP then DPI: 4 + 2 places + 3 points", Finished(4, {Dpi(3), Zfp()}), 9},
      {"SCP and ZFP add their places", Finished(4, {Scp(), Zfp()}), 8},
      {"their places are capped together", Finished(7, {Scp(30), Zfp()}), 11},
      {"DPI goes beyond the DNF cap", Finished(10, {Zfp(), Dpi(2)}), 13},
      {"RDG then DPI", Finished(7, {Dpi(2), Rdg(3)}), 5},
      {"RDG then ZFP, as she finished", Finished(7, {Zfp(), Rdg(3)}), 5},
  };
  for (const auto& c : cases) EXPECT_EQ(AdjustBoatRace(c.race, 1), Real6(c.points)) << c.what;
}

TEST(AdjustRace, ChangesOnlyTheBoatsAdjusted) {
  // Places 1..5; the 2nd gets a ZFP and shares 4th's score; the others stay as they were.
  std::vector<BoatRace> race = {Finished(1), Finished(2, {Zfp()}), Finished(3), Finished(4),
                                Finished(5)};
  const std::vector<Real6> points = AdjustRace(race, 1);
  EXPECT_EQ(points, (std::vector<Real6>{1, 4, 3, 4, 5}));
}

TEST(AdjustRace, LeavesAnRdgAverageToTheSeries) {
  EXPECT_EQ(AdjustRace({NotFinished(kDnf, {RdgAverage(), Dpi(1)})}, 1), (std::vector<Real6>{12}));
}

TEST(AdjustSeries, RdgAverageIsOfHerOtherRacesToTheTenth) {
  const struct {
    const char* what;
    std::vector<BoatRace> series;
    std::vector<double> points;
  } cases[] = {
      // The 11 of race 4 will be thrown out of the series, but a race is excluded only after
      // every race is scored: the average counts it, (2 + 4 + 11 + 1) / 4 = 4.5, not 7 / 3.
      {"excluded races count",
       {Finished(2), Finished(4), NotFinished(kDnf, {RdgAverage()}), NotFinished(kDnf),
        Finished(1)},
       {2, 4, 4.5, 11, 1}},
      {"17 / 3 rounds to 5.7",
       {Finished(2), Finished(4), NotFinished(kDnf), Finished(9, {RdgAverage()})},
       {2, 4, 11, 5.7}},
      // (0.75 + 2 + 2.5 + 4 + 3) / 5 = 2.45: the .05 goes up.
      {"a twentieth rounds up",
       {Finished(0.75), Finished(2), Finished(2.5), Finished(4), Finished(3),
        NotFinished(kDnf, {RdgAverage()})},
       {0.75, 2, 2.5, 4, 3, 2.5}},
      // Her other races as adjusted: the 3 with a DPI of 2 counts 5; (1 + 5) / 2 = 3, then a
      // DPI of 1 in the race itself.
      {"other races as adjusted, then this race's DPI",
       {Finished(1), Finished(3, {Dpi(2)}), NotFinished(kDnf, {RdgAverage(), Dpi(1)})},
       {1, 5, 4}},
      {"other RDG averages are left out",
       {NotFinished(kDnf, {RdgAverage()}), Finished(3), NotFinished(kDnf, {RdgAverage()}),
        Finished(5)},
       {4, 3, 4, 5}},
      {"no other race: the race keeps its score", {NotFinished(kDnf, {RdgAverage()})}, {11}},
      {"stated RDG", {Finished(6, {Rdg(2)}), Finished(4)}, {2, 4}},
  };
  for (const auto& c : cases) {
    // The tenths are decimal fractions: compare them as the program prints them.
    const std::vector<Real6> got = AdjustSeries(c.series, 0.75);
    ASSERT_EQ(got.size(), c.points.size()) << c.what;
    for (size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(NumberToText(got[k], 0, 3), NumberToText(c.points[k], 0, 3))
          << c.what << ", race " << k + 1;
  }
}

TEST(AdjustmentsOf, MatchesTheRacerAndRaceExactly) {
  const std::vector<ScoreAdjustment> records = {
      Record("Woods", 1, AdjustmentCode::DPI, 2, false),
      Record("Woods", 2, AdjustmentCode::ZFP, 20, false),
      Record("WOODS", 1, AdjustmentCode::SCP, 30, false),
      Record("Woods", 1, AdjustmentCode::RDG, 0, true),
  };
  const std::vector<RaceAdjustment> got = AdjustmentsOf(records, "Woods", 1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Code, AdjustmentCode::DPI);
  EXPECT_EQ(got[1].Code, AdjustmentCode::RDG);
  EXPECT_TRUE(got[1].Average);
}

}  // namespace
}  // namespace kx
