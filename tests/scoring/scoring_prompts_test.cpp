// The engine's steps on a session without any terminal: whatever needs the race committee goes
// to the prompts it is given, and a stop ends the run with ScoringStopped, not the program.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "scoring/corrected_times.hpp"
#include "scoring/points.hpp"
#include "scoring/race_times.hpp"
#include "shell/program.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

// Class 1, race 1 started at 10:00:00 on the 24-hour clock, one entry per (name, finish, number).
struct HeadlessRace {
  // Entries are filled from index 1 in list order. The one number goes into both the TCF and the
  // Portsmouth fields, so the same list works whichever scoring letter is given.
  HeadlessRace(char letter, std::initializer_list<std::array<const char*, 3>> boats)
      : s(test::Headless{}) {
    auto& m = s.model();
    ResetEvent(s.p());
    m.ClassName[1] = "Fleet";
    m.ClassSystem[1] = std::string(1, letter);
    m.SelectedClass = 1;
    m.StartTime[1][1] = "10:00:00";
    CopyPenaltySettings(s.p());
    s.p().work.ClockMode = 2;
    st.Choices.ScoredRace = 1;
    for (const auto& [name, finish, number] : boats) {
      Entry& e = m.Entries[++m.EntryCount];
      e.RacerName = name;
      e.EntryClass = 1;
      e.FinishEntry[1] = finish;
      e.TcfNumber = number;
      for (auto& n : e.PortsmouthNumbers) n = number;
    }
  }
  // The steps share the session, st and prompts, and run in this order. A ScoringStopped thrown by
  // one leaves the later ones unrun and passes to the caller.
  void Score() {
    ReadRaceTimes(s.p(), st, prompts);
    ComputeCorrectedTimes(s.p(), st, prompts);
    OrderRaceAndScore(s.p(), st, prompts);
  }
  test::Session s;
  ScoringRunState st;
  // 2.5 is the scripted answer when points for an RCP result are asked.
  test::ScriptedScoringPrompts prompts{{2.5}};
};

TEST(HeadlessScoring, StopsEndTheRunAndSayWhy) {
  const struct {
    char letter;
    const char* number;
    ScoringStopKind kind;
    const char* number_kind;
  } cases[] = {
      {'R', "", ScoringStopKind::MissingHandicap, "Portsmouth"},
      {'C', "0", ScoringStopKind::MissingHandicap, "TCF"},
      {'-', "100", ScoringStopKind::NoScoringSystem, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    // The finish is one hour after the start, so only the number or the letter can cause the stop.
    HeadlessRace r(c.letter, {{"SLOOP", "110000", c.number}});
    try {
      r.Score();
      ADD_FAILURE() << "the run went on";
    } catch (const ScoringStopped& stop) {
      EXPECT_EQ(stop.Kind, c.kind);
      EXPECT_EQ(stop.NumberKind, c.number_kind);
    }
    // The stop must reach the prompts exactly once as well as being thrown. ASSERT ends the test
    // here if the list is empty, before stops[0] is read.
    ASSERT_EQ(r.prompts.stops.size(), 1u);
    EXPECT_EQ(r.prompts.stops[0].Kind, c.kind);
    if (c.kind == ScoringStopKind::MissingHandicap) {
      EXPECT_EQ(r.prompts.stops[0].RacerName, "SLOOP");
    }
  }
}

TEST(HeadlessScoring, AFinishBeforeTheStartIsToldAndTheRCPPointsAreAsked) {
  // 09:30:00 is half an hour before the start, yet it is only reported: Score returns normally.
  // Letter T also accepts the empty numbers that stop a class R run.
  HeadlessRace r('T', {{"EARLY", "093000", ""}, {"ON TIME", "110000", ""}, {"ASKED", "RCP", ""}});
  r.Score();
  EXPECT_EQ(r.prompts.elapsed_errors, (std::vector<std::string>{"EARLY 093000 10:00:00"}));
  EXPECT_EQ(r.prompts.rcp_asked, (std::vector<std::string>{"1 ASKED"}));
  auto& m = r.s.model();
  EXPECT_EQ(m.Entries[3].RacerName.View(), "ASKED");  // ordered after the finishers
  EXPECT_EQ(m.Entries[3].RaceScore[1], Real6(2.5));
  EXPECT_EQ(m.Entries[3].RaceMark[1], 'r');
}

}  // namespace
}  // namespace kx
