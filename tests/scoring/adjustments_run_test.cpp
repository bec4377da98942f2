// The scoring adjustments in a scoring run: the points the race results and the standings print,
// the letters beside the race cells, the standings' order, and that the classic rules never
// read the file while a damaged one is told of and left out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/score_command.hpp"
#include "publish/results_csv.hpp"
#include "publish/results_html.hpp"
#include "scoring/scoring_run.hpp"
#include "scoring/standings.hpp"
#include "shell/program.hpp"
#include "shell/report_sink.hpp"
#include "shell/score_adjustments.hpp"
#include "support/regatta_fixture.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

class NoticedPrompts : public test::ScriptedScoringPrompts {
 public:
  void AdjustmentsNotice(const FileNotice& notice) override {
    adjustment_notices.push_back(notice);
  }
  std::vector<FileNotice> adjustment_notices;
};

// Six boats of a one-design class scored by time, three races, one point for first place, so
// a DNF scores 7 (entries plus one). They finish a minute apart in the orders below.
void MakeFleet(Session& s, ScoringRules rules) {
  s.p().settings.RulesByte = static_cast<uint8_t>(rules);
  s.p().settings.FirstPlaceMode = "2";
  const std::vector<std::vector<std::string>> orders = {{"A", "B", "C", "D", "E", "F"},
                                                        {"B", "C", "D", "E", "F", "A"},
                                                        {"C", "D", "E", "F", "A", "B"}};
  test::RegattaTable t{.name = "fleet",
                       .title = "Autumn Series",
                       .date = "10/03/26",
                       .classes = {{1, "Lasers", "T", {"10:00:00", "10:00:00", "10:00:00"}}},
                       .selected_class = 1};
  for (const std::string& name : orders[0]) {
    test::RegattaEntry e{.racer = name, .sail = "1" + name};
    for (const auto& order : orders) {
      int place = 1;
      while (order[static_cast<size_t>(place - 1)] != name) ++place;
      e.finishes.push_back("10" + std::to_string(10 + place) + "00");
    }
    t.entries.push_back(e);
  }
  test::MakeRegatta(s, t);
}

ScoreAdjustment Adjustment(std::string racer, int race, AdjustmentCode code, double value = 0,
                           bool average = false) {
  ScoreAdjustment a;
  a.RacerName = racer;
  a.Race = race;
  a.Code = code;
  a.Value = Real6(value);
  a.Average = average;
  return a;
}

// A's DPI of 2 points in race 1; D's ZFP in race 2 (20% of 7 is one place: third becomes
// fourth, beside E's fourth); F's RDG average in race 3 (her 6 and 5 of races 1 and 2).
void SaveFleetAdjustments(Session& s) {
  ASSERT_TRUE(SaveAdjustments(s.p(), {Adjustment("A", 1, AdjustmentCode::DPI, 2),
                                      Adjustment("D", 2, AdjustmentCode::ZFP, 20),
                                      Adjustment("F", 3, AdjustmentCode::RDG, 0, true)}));
}

struct ScoredRun {
  ScoringRunState state;
  std::string file;  // what the ASCII file got
};

ScoredRun ScoreFleet(Session& s, NoticedPrompts& prompts) {
  Program& p = s.p();
  EXPECT_TRUE(OpenAsciiFile(p, s.dir() / "run.asc"));
  p.report.AsciiFileOn = true;
  ScoringChoices choices;
  choices.RacesToScore = 3;
  ScoredRun run{ScoringRun(p, choices, prompts), ""};
  CloseAsciiFile(p);
  const Bytes bytes = s.ReadFile("run.asc");
  run.file.assign(bytes.begin(), bytes.end());
  return run;
}

ScoredRun ScoreFleet(Session& s) {
  NoticedPrompts prompts;
  return ScoreFleet(s, prompts);
}

TEST(AdjustmentsRun, TheRaceResultsAndTheStandingsShowTheAdjustedPoints) {
  Session s{test::Headless{}};
  MakeFleet(s, ScoringRules::AppendixA);
  SaveFleetAdjustments(s);
  const ScoredRun run = ScoreFleet(s);
  const RegattaModel& m = s.model();

  // Race results: the adjusted points, and the line after the entry tells why.
  for (const char* line : {
           "  1. A            1A         NA   10:11:00     NA         NA       3.00\r\n"
           "      Adjusted by DPI: 1.00 as scored.\r\n",
           "  3. D            1D         NA   10:13:00     NA         NA       4.00\r\n"
           "      Adjusted by ZFP: 3.00 as scored.\r\n",
           "  3. E            1E         NA   10:14:00     NA         NA       4.00\r\n\r\n",
           "  4. F            1F         NA   10:14:00     NA         NA       4.00\r\n"
           "      RDG: the average of her other races, in the standings.\r\n",
       })
    EXPECT_NE(run.file.find(line), std::string::npos) << line << "\n" << run.file;

  // Standings: C 1+2+3... by total, the letters beside the cells and their legend.
  struct Row {
    std::string racer;
    double total;
    int position;
    std::string line;
  };
  const Row rows[] = {
      {"C", 6, 1, "  1. C          1C      3.00   2.00    1.00 "},
      {"B", 9, 2, "  2. B          1B      2.00   1.00    6.00 "},
      {"D", 10, 3, "  3. D          1D      4.00   4.0z    2.00 "},
      {"E", 12, 4, "  4. E          1E      5.00   4.00    3.00 "},
      {"A", 14, 5, "  5. A          1A      3.0i   6.00    5.00 "},
      {"F", 16.5, 6, "  6. F          1F      6.00   5.00    5.5g "},
  };
  ASSERT_EQ(m.EntryCount, 6);
  for (int pos = 1; pos <= 6; ++pos) {
    const Row& r = rows[pos - 1];
    SCOPED_TRACE(r.racer);
    EXPECT_EQ(m.Entries[pos].RacerName.str(), r.racer);
    EXPECT_EQ(run.state.Work[pos].CountedTotal, Real6(r.total));
    EXPECT_EQ(StandingsPosition(run.state, pos), r.position);
    EXPECT_NE(run.file.find(r.line), std::string::npos) << run.file;
  }
  EXPECT_NE(
      run.file.find("   o: OCS, u: UFD, b: BFD, n: NSC\r\n   i: DPI, k: SCP, z: ZFP, g: RDG\r\n"),
      std::string::npos);

  // The published forms show the same cells, letters and legend.
  ResultsCsv csv;
  csv.AddStandings(s.p(), run.state);
  for (const char* cell : {",3.00i,", ",4.00z,", ",5.50g\r\n"})
    EXPECT_NE(csv.Text().find(cell), std::string::npos) << cell << "\n" << csv.Text();
  ResultsHtml html;
  html.AddStandings(s.p(), run.state);
  const std::string page = html.Page(s.p());
  for (const char* text : {">3.00i<", ">4.00z<", ">5.50g<", "i: DPI, k: SCP, z: ZFP, g: RDG"})
    EXPECT_NE(page.find(text), std::string::npos) << text;
}

// Under the classic rules the file is never read, sound or damaged: the bytes are those of the
// regatta without it. Under Appendix A a damaged file is told of once and none of it is used,
// as it cannot be trusted: the run scores as without it.
TEST(AdjustmentsRun, TheClassicRulesIgnoreTheFileAndADamagedOneIsLeftOut) {
  struct Case {
    const char* name;
    ScoringRules rules;
    bool damaged;
    size_t notices;
  };
  const Case cases[] = {
      {"classic, sound file", ScoringRules::Classic, false, 0},
      {"classic, damaged file", ScoringRules::Classic, true, 0},
      {"Appendix A, damaged file", ScoringRules::AppendixA, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session without{test::Headless{}};
    MakeFleet(without, c.rules);
    const std::string expected = ScoreFleet(without).file;

    Session s{test::Headless{}};
    MakeFleet(s, c.rules);
    SaveFleetAdjustments(s);
    if (c.damaged) {
      Bytes bytes = s.ReadFile("fleet.adj");
      bytes.push_back(0);  // no longer whole records
      s.WriteFile("fleet.adj", bytes);
    }
    NoticedPrompts prompts;
    const ScoredRun run = ScoreFleet(s, prompts);
    EXPECT_EQ(run.file, expected);
    ASSERT_EQ(prompts.adjustment_notices.size(), c.notices);
    if (c.notices > 0) {
      const auto& lines = prompts.adjustment_notices.front().Lines;
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_NE(lines[0].find("fleet.adj is damaged"), std::string::npos) << lines[0];
      EXPECT_EQ(lines[1], "The regatta is scored without any of its adjustments.");
    }
  }
}

// The score command tells of a damaged file on standard error and scores as without it.
TEST(AdjustmentsRun, TheScoreCommandTellsOfADamagedFile) {
  Session s{test::Headless{}};
  MakeFleet(s, ScoringRules::AppendixA);
  auto score = [&](std::string& err) {
    std::ostringstream out, errors;
    EXPECT_EQ(RunCommand({"score", "--dir", s.dir().string(), "--class", "1", "--races", "3",
                          "--rules", "appendix-a"},
                         out, errors),
              0);
    err = errors.str();
    return out.str();
  };
  std::string err;
  const std::string expected = score(err);
  EXPECT_EQ(err, "");
  s.WriteFile("fleet.adj", Bytes(5, 1));
  EXPECT_EQ(score(err), expected);
  EXPECT_EQ(err,
            "kelmorix: regatta fleet: The adjustments file fleet.adj is damaged: its 5 bytes are "
            "not whole records of 32. The regatta is scored without any of its adjustments.\n");
}

// A single race is scored with its own adjustments; an RDG average, which needs the series,
// is left for the standings.
TEST(AdjustmentsRun, ASingleRaceTakesItsAdjustmentsButNoAverage) {
  Session s{test::Headless{}};
  MakeFleet(s, ScoringRules::AppendixA);
  SaveFleetAdjustments(s);
  NoticedPrompts prompts;
  s.p().report.PrinterOn = true;
  for (const auto& [race, racer, points] :
       {std::tuple{1, "A", 3.0}, std::tuple{2, "D", 4.0}, std::tuple{3, "F", 4.0}}) {
    SCOPED_TRACE(racer);
    ScoringChoices choices;
    choices.ScoredRace = race;
    SingleRaceRun(s.p(), choices, prompts);
    bool found = false;
    for (int i = 1; i <= s.model().EntryCount; ++i) {
      if (s.model().Entries[i].RacerName.str() != racer) continue;
      found = true;
      EXPECT_EQ(s.model().Entries[i].RaceScore[race], Real6(points));
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace kx
