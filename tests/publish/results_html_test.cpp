// The results page and the .html and .csv ASCII files: the page of a fixture regatta against its
// golden file, the chart's positions against the standings, the interactive program's files
// against the score command's, and the text printouts' page.
#include "publish/results_html.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/score_command.hpp"
#include "publish/results_pages.hpp"
#include "scoring/scoring_menu.hpp"
#include "scoring/scoring_run.hpp"
#include "scoring/standings.hpp"
#include "shell/program.hpp"
#include "shell/report_sink.hpp"
#include "shell/score_adjustments.hpp"
#include "shell/settings.hpp"
#include "support/golden_regattas.hpp"
#include "support/regatta_fixture.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

const std::filesystem::path kGoldenResults = std::filesystem::path(KELMORIX_GOLDEN_DIR) / "results";

// The regatta "golden" with the fixture's settings, written and chosen.
void WriteRegatta(Session& s, const test::GoldenRegatta& f,
                  ScoringRules rules = ScoringRules::Classic) {
  s.p().settings.RulesByte = static_cast<uint8_t>(rules);
  s.p().settings.ClockMode = f.clock_mode;
  s.p().settings.FirstPlaceMode = f.first_place_mode;
  SaveSettings(s.p());
  test::RegattaTable regatta = f.regatta;
  regatta.name = "golden";
  regatta.selected_class = 1;
  test::MakeRegatta(s, regatta);
}

// Under the Appendix A rules, redress for the first entry in race 2 as the average of her other
// races: the chart must work it out again from races 1..k, as a run of k races does.
void GiveRedress(Session& s, const test::GoldenRegatta& f, ScoringRules rules) {
  if (rules != ScoringRules::AppendixA || f.races < 2) return;
  ScoreAdjustment a;
  a.RacerName = f.regatta.entries.front().racer;
  a.Race = 2;
  a.Code = AdjustmentCode::RDG;
  a.Average = true;
  ASSERT_TRUE(SaveAdjustments(s.p(), {a}));
}

// A run's printouts to a text file, as a headless run needs: output to the screen alone would
// wait for keys.
void PrintToFile(Session& s) {
  ASSERT_TRUE(OpenAsciiFile(s.p(), s.dir() / "run.asc"));
  s.p().report.AsciiFileOn = true;
}

// The phrf fixture with texts that need escaping: the title, a racer with each of & < > " ',
// a racer with a CP437 letter.
test::GoldenRegatta EscapingPhrf() {
  test::GoldenRegatta f = test::GoldenRegattaNamed("phrf");
  f.regatta.title = "Harbour Cup 2026 & <Bay>";
  f.regatta.entries[3].racer = "D'ARC & \"<B>\"";
  f.regatta.entries[1].racer = "BL\x9A HERON";  // U with diaeresis
  return f;
}

std::string Score(const Session& s, std::vector<std::string> args) {
  args.insert(args.begin(), {"score", "--dir", s.dir().string()});
  std::ostringstream out, err;
  EXPECT_EQ(RunCommand(args, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  return out.str();
}

std::string FileText(const Session& s, std::string_view name) {
  const Bytes bytes = s.ReadFile(name);
  return std::string(bytes.begin(), bytes.end());
}

// Compares with tests/golden/results/NAME, or writes it when KELMORIX_UPDATE_GOLDEN=1 (read
// every changed file before it is kept).
void ExpectGoldenFile(const std::string& name, const std::string& actual) {
  const auto path = kGoldenResults / name;
  if (const char* update = std::getenv("KELMORIX_UPDATE_GOLDEN"); update && *update == '1') {
    std::filesystem::create_directories(kGoldenResults);
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path << " is missing; KELMORIX_UPDATE_GOLDEN=1 writes it";
  const std::string expected(std::istreambuf_iterator<char>(in), {});
  if (actual != expected) {
    std::ofstream(name + ".actual", std::ios::binary) << actual;
    ADD_FAILURE() << name << " differs; written to "
                  << (std::filesystem::current_path() / (name + ".actual")).string();
  }
}

// phrf_brief.html: the values of tests/golden/phrf_brief.asc (checked by hand there) in the
// same order: BLUE HERON and D'ARC (MISTRAL renamed) tied on 1.38 in race 1, both numbered 1; the
// DSQ and DNC of race 2 both 5.00, both numbered 4; the standings' shared first place on 2.13 and
// the throw-outs "T", "Tq", "Tc", "Tf". Its chart, worked out by hand: after race 1 the one
// throw-out discards every result, so all five stand level on 1; after race 2 BLUE HERON keeps
// 0.75, D'ARC 1.375, WINDSONG 2, NORTHERN LIGHTS 3, SEA WOLF 4 (positions 1 to 5 in that
// order); after race 3 the standings. Every text escaped, the U with diaeresis as UTF-8.
// onedesign_position_full.html: tests/golden/onedesign_position_full.asc's standings (no race
// results for a class scored by position), with the yacht, skipper and crew columns.
TEST(ResultsPage, MatchesTheGoldenPages) {
  struct Case {
    std::string golden;
    test::GoldenRegatta fixture;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"phrf_brief.html", EscapingPhrf(), {"--class", "1", "--races", "3", "--throwouts", "1"}},
      {"onedesign_position_full.html",
       test::GoldenRegattaNamed("onedesign_position"),
       {"--class", "1", "--races", "8", "--throwouts", "2", "--full"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Session s{test::Headless{}};
    WriteRegatta(s, c.fixture);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--format", "html"});
    const std::string page = Score(s, args);
    ExpectGoldenFile(c.golden, page);
    // Escaped everywhere; no script, no style sheet or font fetched from elsewhere.
    for (const char* absent :
         {"D'ARC", "<B>", "& <Bay>", "<script", "http:", "https:", "@import", "url(", "\r"})
      EXPECT_EQ(page.find(absent), std::string::npos) << absent;
  }
}

// The chart's last point of every boat is its position in the standings, for every scoring
// system, throw-out count and rule set (under Appendix A with an RDG average); and the
// positions after race k are those a run of k races prints.
TEST(ResultsPage, ChartPositionsAreTheStandingsAfterEachRace) {
  bool decided_somewhere = false, redressed_somewhere = false;
  for (const test::GoldenRegatta& f : test::GoldenRegattas()) {
    for (const auto& [throw_outs, rules] :
         {std::pair{0, ScoringRules::Classic}, std::pair{f.throw_outs, ScoringRules::Classic},
          std::pair{f.throw_outs, ScoringRules::AppendixA}}) {
      SCOPED_TRACE(f.golden + " with " + std::to_string(throw_outs) + " throw-outs" +
                   (rules == ScoringRules::AppendixA ? ", Appendix A" : ""));
      Session s{test::Headless{}};
      WriteRegatta(s, f, rules);
      GiveRedress(s, f, rules);
      PrintToFile(s);
      Program& p = s.p();
      const std::vector<double> rcp = f.rcp_points.empty()
                                          ? std::vector<double>{}
                                          : std::vector<double>{std::stod(f.rcp_points)};
      ResultsHtml html;
      test::ScriptedScoringPrompts prompts(rcp);
      ScoringChoices choices{.RacesToScore = f.races, .ThrowOutCount = throw_outs};
      const ScoringRunState final_state = ScoringRun(p, choices, prompts);
      const auto positions = html.PositionsAfterEachRace(p, final_state);
      ASSERT_EQ(static_cast<int>(positions.size()), p.model.EntryCount);
      // The ties the Appendix A tie-break decided are named under the standings, as printed.
      bool decided = false;
      for (int pos = 1; pos <= p.model.EntryCount; ++pos)
        decided |= final_state.Work[pos].TieBreak != TieBreakRule::None;
      for (int pos = 1; pos <= p.model.EntryCount; ++pos)
        redressed_somewhere |=
            (final_state.Work[pos].AdjustedBy[2] & AdjustmentBit(AdjustmentCode::RDG)) != 0;
      html.AddStandings(p, final_state);
      EXPECT_EQ(html.Page(p).find("Ties broken under Appendix A") != std::string::npos, decided);
      decided_somewhere |= decided;

      // The standings of each shorter run, by racer.
      std::vector<std::vector<std::pair<std::string, int>>> by_race;
      for (int k = 1; k <= f.races; ++k) {
        Session t{test::Headless{}};
        WriteRegatta(t, f, rules);
        GiveRedress(t, f, rules);
        PrintToFile(t);
        test::ScriptedScoringPrompts quiet(rcp);
        ScoringChoices shorter{.RacesToScore = k, .ThrowOutCount = throw_outs};
        const ScoringRunState state = ScoringRun(t.p(), shorter, quiet);
        std::vector<std::pair<std::string, int>> standing;
        for (int pos = 1; pos <= t.p().model.EntryCount; ++pos)
          standing.push_back(
              {t.p().model.Entries[pos].RacerName.str(), StandingsPosition(state, pos)});
        by_race.push_back(standing);
      }
      for (int row = 1; row <= p.model.EntryCount; ++row) {
        const std::string racer = p.model.Entries[row].RacerName.str();
        ASSERT_EQ(positions[row - 1].size(), static_cast<size_t>(f.races));
        EXPECT_EQ(positions[row - 1].back(), StandingsPosition(final_state, row)) << racer;
        for (int k = 1; k <= f.races; ++k) {
          for (const auto& [name, position] : by_race[k - 1]) {
            if (name == racer) {
              EXPECT_EQ(positions[row - 1][k - 1], position) << racer << " after race " << k;
            }
          }
        }
      }
    }
  }
  EXPECT_TRUE(decided_somewhere);  // so the line above was tested both ways
  EXPECT_TRUE(redressed_somewhere);
}

TEST(ResultsPage, EscapesEveryText) {
  struct Case {
    std::string text, html;
  };
  const Case cases[] = {
      {"A&B <C> \"D\" 'E'", "A&amp;B &lt;C&gt; &quot;D&quot; &#39;E&#39;"},
      {"M\x81LLER", "M\xC3\xBCLLER"},            // CP437 u-umlaut
      {"\x01\x7F", "\xE2\x98\xBA\xE2\x8C\x82"},  // control bytes as the screen's glyphs
      {std::string("a\0b", 3), "a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(HtmlText(c.text), c.html);
  }
}

TEST(ResultsFile, KindComesFromTheName) {
  struct Case {
    const char* name;
    AsciiFileKind kind;
  };
  const Case cases[] = {
      {"results.html", AsciiFileKind::Html}, {"RESULTS.HTM", AsciiFileKind::Html},
      {"r.Csv", AsciiFileKind::Csv},         {"Results.ASC", AsciiFileKind::Text},
      {"html", AsciiFileKind::Text},         {"r.html.txt", AsciiFileKind::Text},
      {"r.xhtml", AsciiFileKind::Text},      {"r.csvx", AsciiFileKind::Text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AsciiFileKindOf(c.name), c.kind);
  }
}

// Keys of the scoring menu up to the file name: item 1 with class 1, the races offered and one
// throw-out; item 4 the same for every class; then "3. ... ASCII file".
constexpr const char* kClassOne = "{Enter}{Down}{Enter}Y{Down}{Enter}";
constexpr const char* kAllClasses = "{Down}{Down}{Down}{Enter}Y{Down}{Enter}";
constexpr const char* kToAsciiFile = "{Down}{Down}{Enter}";

// Scoring to a file named .html or .csv writes what the score command writes for the same
// choices, byte for byte; the screen still shows the text printouts.
TEST(ResultsFile, TheInteractiveFilesAreTheCommandsPages) {
  struct Case {
    std::string menu_keys, file, after, format;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {kClassOne, "Results.HTML", "", "html", {"--class", "1"}},
      {kClassOne, "r.htm", "", "html", {"--class", "1"}},
      {kAllClasses, "results.csv", "a", "csv", {"--all"}},
      {kAllClasses, "all.html", "a", "html", {"--all"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Session s(c.menu_keys + kToAsciiFile + c.file + "{Enter}" + c.after);
    WriteRegatta(s, EscapingPhrf());
    s.model().LoadAllClasses = false;  // as the scoring visit sets it
    ScoringMenu(s.p(), ResultsPages::Factory());
    EXPECT_TRUE(s.terminal().Empty());
    EXPECT_FALSE(s.p().report.HoldFileText);
    CloseAsciiFile(s.p());  // as the main menu does at the end of the visit
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--races", "3", "--throwouts", "1", "--format", c.format});
    const std::string expected = Score(s, args);
    EXPECT_EQ(FileText(s, c.file), expected);
  }
}

// The page of a run that stops part way holds what was scored before the stop: here class 1
// of an all-classes run, when class 2 has a boat without its TCF number. The stop still ends
// the program.
TEST(ResultsFile, AStoppedRunWritesWhatWasScored) {
  Session s(std::string(kAllClasses) + kToAsciiFile + "r.html{Enter}" + "a" + "a");
  test::GoldenRegatta f = test::GoldenRegattaNamed("phrf");
  f.regatta.classes.push_back({2, "Cruising TCF", "C", {"14:00:00"}});
  f.regatta.entries.push_back({"NO NUMBER", 2, "99", "0", "Last", "First", "", "", {"150000"}});
  WriteRegatta(s, f);
  s.model().LoadAllClasses = false;
  EXPECT_THROW(ScoringMenu(s.p(), ResultsPages::Factory()), ProgramExit);
  CloseAsciiFile(s.p());
  const std::string page = FileText(s, "r.html");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page;
  EXPECT_TRUE(page.ends_with("</html>\n"));
  EXPECT_NE(page.find("<h2>PHRF Spinnaker</h2>"), std::string::npos);
  EXPECT_NE(page.find("<h3>Standings</h3>"), std::string::npos);
  EXPECT_EQ(page.find("Cruising TCF"), std::string::npos);
}

// A page that cannot be written is told (the message waits for its key here).
TEST(ResultsFile, APageThatCannotBeWrittenIsTold) {
  Session s(std::string(kClassOne) + kToAsciiFile + "full.html{Enter}");
  WriteRegatta(s, test::GoldenRegattaNamed("phrf"));
  s.model().LoadAllClasses = false;
  std::filesystem::create_symlink("/dev/full", s.dir() / "full.html");
  EXPECT_THROW(ScoringMenu(s.p(), ResultsPages::Factory()), ScriptEnded);
  bool told = false;
  for (int row = 1; row <= 25; ++row)
    told |= s.Row(row).find("full.html could not be written") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_FALSE(s.p().report.HoldFileText);
  CloseAsciiFile(s.p());
}

// Every other printout to an .html file is its text in a <pre> page (escaped, a form feed a new
// printed page); to a .csv file it is the text as it is.
TEST(ResultsFile, TextPrintoutsToAPageFile) {
  struct Case {
    std::string file, starts, contains, ends;
  };
  const Case cases[] = {
      {"list.html", "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n",
       "<title>Harbour Cup 2026</title>",
       "<body>\n<pre>A &amp; B &lt;1&gt; M\xC3\xBCLLER\n</pre>\n<pre class=\"page\">\nnext "
       "page\n</pre>\n</body>\n</html>\n"},
      {"list.csv", "A & B <1> M\x81LLER\r\n\f\r\nnext page\r\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Session s{test::Headless{}};
    Program& p = s.p();
    p.model.EventTitle = "Harbour Cup 2026";
    ASSERT_TRUE(OpenAsciiFile(p, s.dir() / c.file));
    p.report.AsciiFileOn = true;
    p.report.ReportLine = "A & B <1> M\x81LLER";
    EmitLine(p);
    EmitToFile(p, "\f\r\n");
    p.report.ReportLine = "next page";
    EmitLine(p);
    CloseAsciiFile(p);
    const std::string text = FileText(s, c.file);
    EXPECT_TRUE(text.starts_with(c.starts)) << text;
    EXPECT_NE(text.find(c.contains), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(c.ends)) << text;
    if (c.ends.empty()) {
      EXPECT_EQ(text, c.starts);
    }
  }
}

}  // namespace
}  // namespace kx
