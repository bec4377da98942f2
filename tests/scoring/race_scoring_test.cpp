// One race of one class, scored step by step on a model filled in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.hpp"
#include "scoring/corrected_times.hpp"
#include "scoring/points.hpp"
#include "scoring/race_times.hpp"
#include "scoring/scoring_menu_prompts.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Classes, races and entries are all indexed from 1 in these tests, so this names the first race
// and is not an offset.
constexpr int kRace = 1;

// Class 1 with one race set up, entries added one by one; the penalty rules are the defaults.
class OneRace {
 public:
  // The keys become the script of the session's terminal; a test that expects no screen to wait
  // leaves them empty. The event is reset before the class is filled in, so the values set below
  // stand whatever the reset leaves behind.
  explicit OneRace(char letter, std::string_view keys = {}) : s(keys) {
    auto& m = s.model();
    ResetEvent(s.p());
    m.ClassName[1] = "Fleet";
    m.ClassSystem[1] = std::string(1, letter);
    m.SelectedClass = 1;
    // Boat increments the count before using it, so starting from 0 puts the first boat in slot 1.
    m.EntryCount = 0;
    // A test that changes the penalty settings after construction has to call this again before it
    // scores, and those below do.
    CopyPenaltySettings(s.p());
    // Mode 2 is the 24-hour clock: times count as typed, so "110000" is 11:00:00 and no case has
    // to allow for a 12-hour shift.
    s.p().work.ClockMode = 2;
    st.Choices.ScoredRace = kRace;
  }
  // Writes to class 1, the class the constructor selects and Boat assigns. An empty wind is a
  // valid input and picks the third Portsmouth number.
  OneRace& Start(std::string start, std::string distance = "", std::string wind = "") {
    auto& m = s.model();
    m.StartTime[1][kRace] = start;
    m.RaceDistance[1][kRace] = distance;
    m.WindSpeed[1][kRace] = wind;
    return *this;
  }
  // The same number serves as PHRF, TCF and all five Portsmouth numbers.
  Entry& Boat(std::string name, std::string finish, std::string handicap = "") {
    auto& m = s.model();
    // The reference belongs to the slot, not to the boat. Once OrderRaceAndScore has moved the
    // entries, it may show another boat's values.
    Entry& e = m.Entries[++m.EntryCount];
    e.RacerName = name;
    e.EntryClass = 1;
    e.FinishEntry[kRace] = finish;
    e.PhrfNumber = handicap;
    e.TcfNumber = handicap;
    for (auto& n : e.PortsmouthNumbers) n = handicap;
    return e;
  }
  Program& p() { return s.p(); }
  // W and E both go by slot. Before ordering, slot i is the i-th boat added; after it, slot i is
  // the boat in the i-th place, in both arrays.
  EntryScoring& W(int i) { return st.Work[i]; }
  Entry& E(int i) { return s.model().Entries[i]; }
  double Score(int i) { return E(i).RaceScore[kRace].ToDouble(); }
  // Each name is followed by a blank, the last one too, so expected strings end in a blank.
  std::string Names() {
    std::string names;
    for (int i = 1; i <= s.model().EntryCount; ++i) names += E(i).RacerName.str() + " ";
    return names;
  }
  // The order is fixed: the first step fills elapsed times and penalty codes, the second turns
  // elapsed into corrected times, and the third sorts by those and writes points and marks into
  // the entries.
  void ScoreTimedRace() {
    ReadRaceTimes(p(), st, prompts);
    ComputeCorrectedTimes(p(), st, prompts);
    OrderRaceAndScore(p(), st, prompts);
  }
  // Finishers ordered by the given corrected times, straight into the ordering step.
  void ScoreCorrectedTimes(const std::vector<double>& times) {
    // Needs a fleet with no boats yet: vector index k becomes slot k + 1 and the name 'A' + k. The
    // finish "1" only makes the entry a finisher, since its corrected time is set directly.
    for (size_t k = 0; k < times.size(); ++k) {
      Boat(std::string(1, static_cast<char>('A' + k)), "1");
      W(static_cast<int>(k) + 1).CorrectedTime = times[k];
    }
    // The reading and correcting steps are skipped here, so the sort values of the penalties are
    // set explicitly before the ordering.
    SetPenaltySortValues(p(), st);
    OrderRaceAndScore(p(), st, prompts);
  }

  Session s;
  ScoringRunState st;
  ScreenScoringPrompts prompts{s.p()};  // the screens the race committee sees
};

// On the 12-hour clock a start before 07:00 other than 00:00:00 moves to the afternoon, and a
// finish earlier than the resulting start moves by 12 hours. For 06:59:00 and 080000 the start
// becomes 18:59, 08:00 lies before that and becomes 20:00, which leaves 3660 seconds.
TEST(RaceTimes, ClockRulesGiveTheElapsedTime) {
  struct Case {
    // 1 is the 12-hour clock, 2 the 24-hour clock.
    int clock;
    const char* start;
    const char* finish;
    double elapsed;
  } cases[] = {
      {2, "13:00:00", "143015", 5415},
      {2, "01:30:00", "023000", 3600},  // the 24-hour clock moves nothing
      {1, "01:30:00", "023000", 3600},  // 13:30 to 14:30
      {1, "00:00:00", "013000", 5400},  // no start time: finish hours are never moved
      {1, "11:00:00", "120500", 3900},
      {1, "11:00:00", "013000", 9000},   // 13:30
      {1, "08:00:00", "085000", 3000},   // after the start as typed: a 50-minute race
      {1, "08:00:00", "075000", 42600},  // before the start as typed: 19:50
      {1, "07:00:00", "083000", 5400},   // 07:00 is a morning start
      {1, "06:59:00", "080000", 3660},   // 18:59 to 20:00
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.finish);
    // Each case gets its own model, so no time or count carries over from the case before.
    OneRace r('T');
    r.p().work.ClockMode = static_cast<uint8_t>(c.clock);
    r.Start(c.start);
    r.Boat("A", c.finish);
    ReadRaceTimes(r.p(), r.st, r.prompts);
    // Elapsed times are whole seconds and can be compared exactly. Corrected times go through
    // products and quotients, so those tests allow a tolerance.
    EXPECT_EQ(r.W(1).ElapsedTime, Real6(c.elapsed));
  }
}

// 01:30:00 is 5400 seconds, and 5400 + 43200 = 48600 on the 12-hour clock. Exactly 0 stands for no
// start time and stays 0, while one second later is already moved; 12:00:00 is noon and stays as
// it is.
TEST(RaceTimes, StartOnTheTwelveHourClock) {
  EXPECT_EQ(StartTimeSeconds("01:30:00", 1), Real6(48600));
  EXPECT_EQ(StartTimeSeconds("01:30:00", 2), Real6(5400));
  EXPECT_EQ(StartTimeSeconds("00:00:00", 1), Real6(0));
  EXPECT_EQ(StartTimeSeconds("00:00:01", 1), Real6(43201));
  EXPECT_EQ(StartTimeSeconds("12:00:00", 1), Real6(43200));
}

// The cases sit on the edges of the bands: 0 gives number 1, 1 to 3 give 2, 4 to 10 give 3, 11 to
// 16 give 4, and 17 up gives 5. An empty wind gives 3. "5a" gives 3 as well, which fits both its
// leading digit and the value for no wind.
TEST(RaceTimes, WindSpeedSelectsThePortsmouthNumber) {
  struct Case {
    const char* wind;
    int index;
  } cases[] = {{"", 3},   {"0", 1},  {"1", 2},  {"3", 2},  {"4", 3}, {"5a", 3},
               {"10", 3}, {"11", 4}, {"16", 4}, {"17", 5}, {"99", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wind);
    EXPECT_EQ(PortsmouthIndexForWind(c.wind), c.index);
  }
}

// A race handicap replaces the class's own number whatever the letter, even for 'T', which
// otherwise uses 1. For 'R' the wind picks the number: "12" falls in the fourth band, hence 94.
TEST(RaceTimes, HandicapUsedByLetterAndRaceHandicapOverride) {
  Entry e;
  e.PhrfNumber = "270";
  e.TcfNumber = "0.925";
  // The blank at index 0 keeps the list in step with PortsmouthNumbers, which is used from 1 to 5.
  const char* portsmouth[] = {"", "91", "92", "93", "94", "95"};
  for (int k = 1; k <= 5; ++k) e.PortsmouthNumbers[k] = portsmouth[k];
  // Only race 2 has an override; races 1 and 3 of the same entry show that it does not spread to
  // its neighbours.
  e.RaceHandicap[2] = "276";
  struct Case {
    char letter;
    int race;
    const char* wind;
    double handicap;
  } cases[] = {
      {'H', 1, "", 270},   {'H', 2, "", 276},  {'H', 3, "", 270},  // race 2 only
      {'C', 1, "", 0.925}, {'T', 1, "", 1},    {'T', 2, "", 276},
      {'R', 1, "0", 91},   {'R', 1, "2", 92},  {'R', 1, "", 93},
      {'R', 1, "12", 94},  {'R', 1, "20", 95}, {'R', 2, "20", 276},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " race " + std::to_string(c.race) + " wind " + c.wind);
    EXPECT_EQ(ChooseHandicapUsed(e, c.race, DecodeScoringSystem(c.letter), c.wind),
              Real6(c.handicap));
  }
}

// The error does not stop the scoring. 09:50:00 less 10:00:00 is -600 seconds, which sorts ahead
// of LATER's 1800, so EARLY takes the 0.75 points of first place.
TEST(RaceTimes, FinishBeforeTheStartShowsTheErrorAndIsScoredFirst) {
  OneRace r('H', "x");  // no PHRF numbers: corrected time is elapsed time
  r.Start("10:00:00");
  r.Boat("EARLY", "095000");
  r.Boat("LATER", "103000");
  r.ScoreTimedRace();
  EXPECT_EQ(r.s.TrimmedRow(10), "we have an error --");
  EXPECT_EQ(r.s.TrimmedRow(11), "Racer.....: EARLY");
  EXPECT_EQ(r.s.TrimmedRow(12), "finishtime: 095000");
  EXPECT_EQ(r.s.TrimmedRow(13), "starttime.: 10:00:00");
  EXPECT_EQ(r.s.TrimmedRow(14), "press any key to exit:");
  EXPECT_TRUE(r.s.terminal().Empty());  // one key, for the one bad entry
  EXPECT_EQ(r.Names(), "EARLY LATER ");
  EXPECT_EQ(r.W(1).ElapsedTime, Real6(-600));
  EXPECT_EQ(r.Score(1), 0.75);
}

// This class needs no start time: a finish is a place, and it goes straight into CorrectedTime as
// the value to sort by. A penalty code gets its sort value there instead, and an empty finish is
// rewritten as "DNC" in the entry itself.
TEST(RaceTimes, PositionsOfAOneDesignByPositionClass) {
  OneRace r('F');
  r.Boat("A", "3");
  r.Boat("B", "DNF");
  r.Boat("C", "");
  ReadRacePositions(r.p(), r.st);
  EXPECT_EQ(r.W(1).CorrectedTime, Real6(3));
  EXPECT_EQ(r.W(2).RacePenaltyCode.View(), "DNF");
  EXPECT_EQ(r.W(2).CorrectedTime, r.st.SortValue(PenaltyCode::DNF));
  EXPECT_EQ(r.E(3).FinishEntry[kRace].View(), "DNC");
  // Counted before the empty finish became "DNC", and it counts as one all the same.
  EXPECT_EQ(r.st.Counts.CompetitorCount, 2);
}

TEST(RaceTimes, AResultThatIsNoCodeStopsTheRunNamingRacerAndRace) {
  // Near misses of real codes: a wrong last letter, a code cut short, and a lone lower-case
  // letter. A matching beginning must not be enough to accept them.
  for (const char* finish : {"DXX", "DN", "Rxy", "PMX", "r"}) {
    SCOPED_TRACE(finish);
    OneRace r('T');
    r.Start("10:00:00");
    // A good entry comes first, so the name in the exception must be that of the failing entry and
    // not simply of slot 1.
    r.Boat("GOOD", "110000");
    r.Boat("TYPO", finish);
    try {
      ReadRaceTimes(r.p(), r.st, r.prompts);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << "no UnknownPenaltyCode";
    } catch (const UnknownPenaltyCode& u) {
      EXPECT_EQ(u.RacerName, "TYPO");
      EXPECT_EQ(u.Race, kRace);
      EXPECT_EQ(u.Finish, finish);
      EXPECT_NE(u.MessageLines().at(0).find("Race 1, TYPO"), std::string::npos);
    }
  }
}

// 'H' subtracts distance times rating from the elapsed time, so a rating of -30 over 4 miles adds
// 120 seconds. 'C' multiplies by the number, and 'R' divides by a hundredth of it. 'T' does not
// use elapsed time at all: 11:00:00 is 39600 seconds since midnight.
TEST(CorrectedTimes, EachMethodsFormula) {
  struct Case {
    char letter;
    const char* distance;
    const char* handicap;
    const char* finish;  // start 10:00:00
    double corrected;
  } cases[] = {
      {'H', "5.5", "171", "110000", 2659.5},  // 3600 - 5.5 x 171
      {'H', "5.5", "", "110000", 3600},       // no PHRF number: elapsed time
      {'H', "4", "-30", "110000", 3720},      // a negative rating gives time
      {'C', "", "0.925", "110640", 3700},     // 4000 x 0.925
      {'R', "", "90", "110000", 4000},        // 3600 / 0.90
      {'T', "", "", "110000", 39600},         // time of day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " " + c.handicap);
    OneRace r(c.letter);
    r.Start("10:00:00", c.distance);
    r.Boat("A", c.finish, c.handicap);
    ReadRaceTimes(r.p(), r.st, r.prompts);
    ComputeCorrectedTimes(r.p(), r.st, r.prompts);
    // Factors such as 0.925 and 0.90 have no exact binary form, so the result is compared within a
    // tolerance.
    EXPECT_NEAR(r.W(1).CorrectedTime.ToDouble(), c.corrected, 1e-6);
  }
}

// A Portsmouth number below 1 counts as missing, and a negative TCF number is refused like an
// empty one. The letters 'X' and '-' name no method, so for them the handicap of 100 does not
// matter. Each case checks one row of its stop screen.
TEST(CorrectedTimes, MissingNumbersAndAMissingMethodEndTheProgram) {
  struct Case {
    char letter;
    const char* handicap;
    int row;
    const char* line;
  } cases[] = {
      {'R', "", 11, "this race.  A Portsmouth handicap number"},
      {'R', "0.5", 12, "is missing for SLOOP."},
      {'C', "", 11, "this race.  A TCF handicap number"},
      {'C', "-1", 15, "the handicap number for SLOOP."},
      {'X', "100", 1, "The Scoring Protocol has not been entered correctly."},
      {'-', "100", 9, "Press Enter to Continue:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " " + c.handicap);
    OneRace r(c.letter, "x");
    r.Start("10:00:00");
    r.Boat("SLOOP", "110000", c.handicap);
    // Kept outside the try block: reading the times must succeed, so that a ProgramExit can only
    // come from the correcting step.
    ReadRaceTimes(r.p(), r.st, r.prompts);
    try {
      ComputeCorrectedTimes(r.p(), r.st, r.prompts);
      ADD_FAILURE() << "the program did not end";
    } catch (const ProgramExit& e) {
      // The stop ends the program with exit code 0, after its message has been shown and a key
      // taken.
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(r.s.TrimmedRow(c.row), c.line);
    EXPECT_TRUE(r.s.terminal().Empty());  // it waited for the key
  }
}

TEST(CorrectedTimes, PortsmouthNumberOfOneIsEnough) {
  // 100:00:00 is more than the results can show: the run says so (one key) and goes on.
  OneRace r('R', " ");
  r.Start("10:00:00");
  r.Boat("A", "110000", "1");
  ReadRaceTimes(r.p(), r.st, r.prompts);
  ComputeCorrectedTimes(r.p(), r.st, r.prompts);
  // 3600 / 0.01 = 360000. The tolerance is wider than for the other formulas because the rounding
  // error grows with the size of the value.
  EXPECT_NEAR(r.W(1).CorrectedTime.ToDouble(), 360000, 1e-3);
  EXPECT_TRUE(r.s.terminal().Empty());
}

// A distance or handicap number that puts a corrected time outside 00:00:00 to 99:59:59 is
// named, with the racer and the race, and the race is still scored.
TEST(CorrectedTimes, ATimeOutsideWhatTheResultsShowIsNamed) {
  // Stands in for the screens: each report is kept as text in the form "racer race seconds", so a
  // case needs no keys and can also show that nothing was reported.
  struct Recording : test::ScriptedScoringPrompts {
    void CorrectedTimeOutOfRange(std::string_view racer, int race, Real6 seconds) override {
      // The cast drops any fraction toward zero. The values reported in these cases are whole
      // seconds, so nothing is lost.
      told.push_back(std::string(racer) + " " + std::to_string(race) + " " +
                     std::to_string(static_cast<long>(seconds.ToDouble())));
    }
    std::vector<std::string> told;
  };
  struct Case {
    char letter;
    const char* distance;
    const char* handicap;
    const char* finish;  // start 10:00:00
    const char* told;    // "" when nothing is
  } cases[] = {
      {'H', "500", "171", "110000", "SLOOP 1 -81900"},  // 3600 - 500 x 171
      {'H', "22", "171", "110000", "SLOOP 1 -162"},     // just below zero
      {'H', "21", "171", "110000", ""},                 // 9 seconds
      {'C', "", "100", "110000", "SLOOP 1 360000"},     // a TCF typed without its point
      {'C', "", "99.9", "110000", ""},                  // 99:54:00 still shows
      {'R', "", "1", "105959", ""},                     // 3599 / 0.01: 99:58:20
      {'H', "", "", "095000", ""},                      // before the start: told otherwise
  };
  // The last case corrects to -600, outside the range too, but its elapsed time was already
  // negative and has been reported while reading the times; a second report would name the same
  // entry twice.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " " + c.distance + " " + c.handicap);
    OneRace r(c.letter);
    r.Start("10:00:00", c.distance);
    r.Boat("SLOOP", c.finish, c.handicap);
    Recording prompts;
    ReadRaceTimes(r.p(), r.st, prompts);
    ComputeCorrectedTimes(r.p(), r.st, prompts);
    // Tests for an empty expected string. The call to front() in the failure message runs only if
    // the expectation fails, that is, when the list has an element.
    if (*c.told == '\0')
      EXPECT_TRUE(prompts.told.empty()) << prompts.told.front();
    else
      EXPECT_EQ(prompts.told, std::vector<std::string>{c.told});
  }
}

// 3600 - 500 x 171 = -81900 seconds, which is 22 hours 45 minutes below zero. A negative time is
// written out with its sign, while one of 100 hours or more gets a fixed wording because the
// format has no room for it.
TEST(CorrectedTimes, TheScoringMenuShowsATimeOutOfRangeInABox) {
  OneRace r('H', " ");
  r.Start("10:00:00", "500");
  r.Boat("SLOOP", "110000", "171");
  ReadRaceTimes(r.p(), r.st, r.prompts);
  ComputeCorrectedTimes(r.p(), r.st, r.prompts);
  EXPECT_TRUE(r.s.terminal().Empty());  // it waited for the key
  const std::vector<std::string> lines = CorrectedTimeOutOfRangeLines("SLOOP", 1, -81900);
  EXPECT_EQ(lines.at(0), "Race 1, SLOOP: the corrected time comes to -22:45:00.");
  EXPECT_EQ(CorrectedTimeOutOfRangeLines("SLOOP", 3, 360000).at(0),
            "Race 3, SLOOP: the corrected time comes to more than 99:59:59.");
}

// Ten entries of which seven finish; default rules score DNF and DNS as starters + 1, DNC as
// competitors + 1.
TEST(Points, CountsAndPenaltyPointsWithTheDefaultRules) {
  OneRace r('T');
  r.Start("10:00:00");
  // Finishes run from 11:00:00 to 11:00:06 in entry order, so there are no ties and the ordering
  // should leave the boats where they are.
  for (int k = 0; k < 7; ++k) r.Boat("F" + std::to_string(k), "11000" + std::to_string(k));
  r.Boat("NF", "DNF");
  r.Boat("NS", "DNS");
  r.Boat("NC", "DNC");
  r.ScoreTimedRace();
  // The three counts nest: 7 finishers, the DNF makes 8 starters, the DNS makes 9 competitors, and
  // the DNC is in none of them. Hence 8 + 1 = 9 points for DNF and DNS, and 9 + 1 = 10 for DNC.
  EXPECT_EQ(r.st.Counts.FinisherCount, 7);
  EXPECT_EQ(r.st.Counts.StarterCount, 8);
  EXPECT_EQ(r.st.Counts.CompetitorCount, 9);
  EXPECT_EQ(r.Names(), "F0 F1 F2 F3 F4 F5 F6 NF NS NC ");
  const double expected[] = {0.75, 2, 3, 4, 5, 6, 7, 9, 9, 10};
  // A finisher is marked 'x', a penalty by a letter of its code.
  const char marks[] = "xxxxxxxfsc";
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.Score(i), expected[i - 1]);
    EXPECT_EQ(r.E(i).RaceMark[kRace], marks[i - 1]);
  }
  EXPECT_EQ(r.W(8).RacePenaltyCode.View(), "DNF");
  EXPECT_TRUE(r.W(1).RacePenaltyCode.Empty());
}

// Bases 1, 2 and 3 add the extra to the finishers, starters or competitors. Basis 5, and a value
// outside the known ones, adds it to the fixed number: 12 + 3 = 15. In the PMS case there are 4
// finishers, so 4 + 1 = 5.
TEST(Points, PenaltyCodesByRuleAndCounting) {
  // Four finishers, then the entry under test; basis and extra for the code's rule.
  struct Case {
    const char* name;
    const char* code;
    // The rule whose settings are changed, which need not carry the name of the code: DND is
    // scored by the DSQ rule and DNE by the DNC rule.
    Penalty rule;
    int basis, extra, number;
    // 1 counts a DSQ among the finishers, 2 only among the starters.
    int dsq_count_mode;
    double points;
    char mark;
    int finishers, starters, competitors;
  } cases[] = {
      {"DSQ counts as a finisher", "DSQ", Penalty::DSQ, 2, 1, 1, 1, 6, 'q', 5, 5, 5},
      {"DSQ counted as DNF", "DSQ", Penalty::DSQ, 2, 1, 1, 2, 6, 'q', 4, 5, 5},
      {"DSQ on finishers", "DSQ", Penalty::DSQ, 1, 1, 1, 1, 6, 'q', 5, 5, 5},
      {"DND takes the DSQ rule", "DND", Penalty::DSQ, 4, 2, 1, 1, 7, 'd', 5, 5, 5},
      {"PMS did not finish", "PMS", Penalty::PMS, 1, 1, 1, 1, 5, 'p', 4, 5, 5},
      {"RET finished", "RET", Penalty::RET, 1, 0, 1, 1, 5, 't', 5, 5, 5},
      {"DNE like DNC by default", "DNE", Penalty::DNC, 3, 1, 1, 1, 6, 'e', 5, 5, 5},
      {"lower case is the same code", "dnf", Penalty::DNF, 2, 1, 1, 1, 6, 'f', 4, 5, 5},
      {"basis 5", "DNF", Penalty::DNF, 5, 3, 12, 1, 15, 'f', 4, 5, 5},
      {"basis 0 scored as basis 5", "DNF", Penalty::DNF, 0, 3, 12, 1, 15, 'f', 4, 5, 5},
      {"basis 9 scored as basis 5", "DNS", Penalty::DNS, 9, 0, 7, 1, 7, 's', 4, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneRace r('T');
    r.Start("10:00:00");
    for (int k = 0; k < 4; ++k) r.Boat("F" + std::to_string(k), "11000" + std::to_string(k));
    r.Boat("PEN", c.code);
    auto& settings = r.p().settings;
    settings.Basis(c.rule) = static_cast<uint8_t>(c.basis);
    settings.Extra(c.rule) = static_cast<uint8_t>(c.extra);
    settings.Number(c.rule) = static_cast<uint8_t>(c.number);
    settings.DsqCountMode = static_cast<uint8_t>(c.dsq_count_mode);
    // The constructor has already copied the default rules, so the changed ones have to be copied
    // again before scoring.
    CopyPenaltySettings(r.p());
    r.ScoreTimedRace();
    EXPECT_EQ(r.st.Counts.FinisherCount, c.finishers);
    EXPECT_EQ(r.st.Counts.StarterCount, c.starters);
    EXPECT_EQ(r.st.Counts.CompetitorCount, c.competitors);
    // The checks after this read slot 5, so the test stops here if another boat is in it.
    ASSERT_EQ(r.E(5).RacerName.View(), "PEN");  // ordered after every finisher
    EXPECT_EQ(r.Score(5), c.points);
    EXPECT_EQ(r.E(5).RaceMark[kRace], c.mark);
  }
}

TEST(Points, DneScoresLikeDncButIsOrderedWithDns) {
  OneRace r('T');
  r.Start("10:00:00");
  r.Boat("FIN", "110000");
  r.Boat("NC", "DNC");
  r.Boat("NE", "DNE");
  r.Boat("NS", "DNS");
  r.ScoreTimedRace();
  // A DNE finished: 2 finishers and starters, 3 competitors. Sort values: DNS and DNE
  // starters + 1 above the floor, DNC competitors + 1.
  EXPECT_EQ(r.Names(), "FIN NS NE NC ");  // DNE before the DNC it scores like
  // NE was entered before NS yet comes out after it, so the expected names also fix how the
  // ordering treats equal sort values.
  EXPECT_EQ(r.W(2).CorrectedTime, r.W(3).CorrectedTime);
  EXPECT_LT(r.W(3).CorrectedTime, r.W(4).CorrectedTime);
  // Equal sort values do not make a shared place for penalties: each takes the points of its own
  // rule, 3 and 4, with no mean between them.
  EXPECT_EQ(r.Score(2), 3);  // DNS: starters 2 + 1
  EXPECT_EQ(r.Score(3), 4);  // DNE: competitors 3 + 1, as the DNC
  EXPECT_EQ(r.Score(4), 4);
}

// Extra comes from the DNC rule but the fixed number from the DNS rule: 20 + 2 = 22, where the DNC
// number would have given 32.
TEST(Points, DneTakesTheDnsNumberWithBasisFive) {
  OneRace r('T');
  r.Start("10:00:00");
  r.Boat("FIN", "110000");
  r.Boat("NE", "DNE");
  auto& settings = r.p().settings;
  settings.Basis(Penalty::DNC) = 5;
  settings.Extra(Penalty::DNC) = 2;
  settings.Number(Penalty::DNC) = 30;
  settings.Number(Penalty::DNS) = 20;
  CopyPenaltySettings(r.p());
  r.ScoreTimedRace();
  EXPECT_EQ(r.Score(2), 22);
}

// Every finish is empty, so the race has no finisher. First place brings no 0.75 here, because a
// penalty takes its points from its rule and not from its place.
TEST(Points, EveryEntryDnc) {
  OneRace r('T');
  r.Start("10:00:00");
  for (const char* name : {"A", "B", "C"}) r.Boat(name, "");
  r.ScoreTimedRace();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.Score(i), 1);  // 0 competitors + 1, also at first place
    EXPECT_EQ(r.E(i).RaceMark[kRace], 'c');
    EXPECT_EQ(r.E(i).FinishEntry[kRace].View(), "DNC");
  }
}

// A tie that includes first place averages in the first-place points: (0.75 + 2) / 2 = 1.375, or
// (1 + 2) / 2 = 1.5 when first counts a full point. Three boats give (0.75 + 2 + 3) / 3. The boat
// after a tie keeps its own place, so 9 in {5, 5, 9} scores 3.
TEST(Points, TiesShareTheMeanOfTheirPlaces) {
  struct Case {
    const char* name;
    std::vector<double> times;
    // Held as text in the settings: "1" gives 3/4 point for first, "2" gives one point.
    const char* first_place_mode;
    std::vector<double> scores;
  } cases[] = {
      {"3/4 point for first", {10, 20, 30}, "1", {0.75, 2, 3}},
      {"1 point for first", {10, 20, 30}, "2", {1, 2, 3}},
      {"two at places 2 and 3", {10, 20, 20, 30}, "1", {0.75, 2.5, 2.5, 4}},
      {"three at places 4 to 6", {1, 2, 3, 4, 4, 4, 5}, "1", {0.75, 2, 3, 5, 5, 5, 7}},
      {"four at places 2 to 5", {1, 2, 2, 2, 2}, "1", {0.75, 3.5, 3.5, 3.5, 3.5}},
      {"five at places 2 to 6",
       {1, 2, 2, 2, 2, 2, 3},
       "1",
       {0.75, 3.5, 4.125, 4.125, 4.125, 4.125, 7}},
      {"two for first, 3/4 point", {5, 5, 9}, "1", {1.375, 1.375, 3}},
      {"two for first, 1 point", {5, 5, 9}, "2", {1.5, 1.5, 3}},
      {"three for first", {5, 5, 5}, "1", {1.916666666667, 1.916666666667, 1.916666666667}},
      {"equal negative times", {-60, -60, 7}, "1", {1.375, 1.375, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneRace r('T');
    r.p().settings.FirstPlaceMode = c.first_place_mode;
    CopyPenaltySettings(r.p());
    // The times are listed in rising order, so after the ordering slot k + 1 still belongs to
    // times[k].
    r.ScoreCorrectedTimes(c.times);
    for (size_t k = 0; k < c.scores.size(); ++k)
      EXPECT_NEAR(r.Score(static_cast<int>(k) + 1), c.scores[k], 1e-9) << "place " << k + 1;
  }
}

// Corrected times are 5400 - 200 = 5200 for SLOW, 3600 - 300 = 3300 for FAST and 4200 - 180 = 4020
// for MID. Entries and work records are separate arrays, and both have to be moved together or a
// boat would get another's handicap or elapsed time.
TEST(Points, OrderingMovesEveryValueWithItsEntry) {
  OneRace r('H');
  r.Start("10:00:00", "2");
  r.Boat("SLOW", "113000", "100");
  r.Boat("OUT", "DNF", "120");
  r.Boat("FAST", "110000", "150");
  r.Boat("MID", "111000", "90");
  r.ScoreTimedRace();
  EXPECT_EQ(r.Names(), "FAST MID SLOW OUT ");
  const double handicaps[] = {150, 90, 100, 120};
  const double elapsed[] = {3600, 4200, 5400};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.W(i).HandicapUsed, Real6(handicaps[i - 1]));
    EXPECT_EQ(r.W(i).SortKey, r.W(i).CorrectedTime);
    // The fourth boat has a DNF and so no finish time; its elapsed time is not checked.
    if (i <= 3) {
      EXPECT_EQ(r.W(i).ElapsedTime, Real6(elapsed[i - 1]));
    }
  }
  EXPECT_EQ(r.W(4).RacePenaltyCode.View(), "DNF");
}

TEST(Points, PenaltiesAreOrderedAfterEveryFinisherWhateverTheirTimes) {
  OneRace r('H');
  r.Start("10:00:00", "1");
  r.Boat("PEN", "DSQ");
  r.Boat("SLOW", "235959", "0");
  r.W(1).CorrectedTime = -100000;  // left from an earlier race
  r.ScoreTimedRace();
  EXPECT_EQ(r.Names(), "SLOW PEN ");
  // The floor is the slowest finisher's corrected time plus 1000. From 10:00:00 to 23:59:59 is
  // 50399 seconds, and the leftover -100000 must neither enter this sum nor put PEN first.
  EXPECT_EQ(r.st.PenaltyFloor, Real6(50399 + 1000));
}

// "abc", "-1" and an empty answer are each refused with one tone, and 4.5 is then taken, fraction
// included. The screen rows are those left standing after the accepted answer.
TEST(Points, RcpAsksForThePointsUntilTheyAreANumber) {
  OneRace r('T', "abc{Enter}-1{Enter}{Enter}4.5{Enter}");
  r.Start("10:00:00");
  r.Boat("FIN", "110000");
  r.Boat("COMMITTEE", "RCP");
  r.ScoreTimedRace();
  EXPECT_EQ(r.Score(2), 4.5);
  EXPECT_EQ(r.E(2).RaceMark[kRace], 'r');
  EXPECT_EQ(r.W(2).RacePenaltyCode.View(), "RCP");
  EXPECT_EQ(r.s.terminal().Tones(), 3);
  EXPECT_EQ(r.s.TrimmedRow(10), "The scoring designation for this race indicates");
  EXPECT_EQ(r.s.TrimmedRow(16), "Race: 1        Skipper: COMMITTEE");
  EXPECT_EQ(r.s.TrimmedRow(18), "Points to be allocated: 4.5");
  EXPECT_EQ(r.s.TrimmedRow(20), "Type in the points to be allocated and press Enter.");
}

// A typed 0 differs from an empty answer, which is refused. The boat is alone and so in first
// place, yet keeps the 0 it was given.
TEST(Points, RcpOfZeroPointsIsAccepted) {
  OneRace r('T', "0{Enter}");
  r.Start("10:00:00");
  r.Boat("COMMITTEE", "RCP");
  r.ScoreTimedRace();
  EXPECT_EQ(r.Score(1), 0);
  EXPECT_TRUE(r.s.terminal().Empty());
}

}  // namespace
}  // namespace kx
