// Whole-regatta runs of one small class per scoring method, written to an ASCII file and compared
// byte for byte (CR LF and form feeds included) with the files under tests/golden/. Each golden
// file was checked by hand, line by line, as the comment above its test says; a run that differs
// leaves what it wrote as NAME.actual in the working directory, for a diff.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scoring/scoring_menu_prompts.hpp"
#include "scoring/scoring_run.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/report_sink.hpp"
#include "support/golden_regattas.hpp"
#include "support/regatta_fixture.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

using Fixture = test::GoldenRegatta;

// Written to disk and chosen, as regatta selection leaves it; the run loads the entries.
void WriteRegatta(Session& s, const Fixture& f) {
  s.p().settings.ClockMode = f.clock_mode;
  s.p().settings.FirstPlaceMode = f.first_place_mode;
  test::RegattaTable regatta = f.regatta;
  regatta.name = "golden";
  regatta.selected_class = 1;
  test::MakeRegatta(s, regatta);
}

std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::filesystem::path(KELMORIX_GOLDEN_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first line (CR LF ended) where two outputs part, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  size_t line = 1, start = 0;
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    if (expected[i] != actual[i]) break;
    if (expected[i] == '\n') ++line, start = i + 1;
  }
  auto line_at = [&](const std::string& text) {
    const size_t end = text.find('\n', start);
    return "\"" + text.substr(start, end == std::string::npos ? end : end - start + 1) + "\"";
  };
  std::ostringstream out;
  out << "line " << line << ": expected " << line_at(expected) << ", got " << line_at(actual)
      << " (" << expected.size() << " bytes expected, " << actual.size() << " written)";
  return out.str();
}

// Scores the fixture as "score the entire regatta" does, with the output to an ASCII file, and
// compares the file with its golden copy: once answered on the screen, as the scoring menu
// does, and once through the engine alone, with scripted answers and no terminal at all.
void ExpectGoldenRun(const Fixture& f, bool full, bool headless) {
  const std::string name = f.golden + (full ? "_full.asc" : "_brief.asc");
  SCOPED_TRACE(name + (headless ? " without a terminal" : " on the screen"));
  // The committee answers the one RCP question of a regatta that has it: typed, or scripted.
  const std::string keys = f.rcp_points.empty() ? "" : f.rcp_points + "{Enter}";
  const std::vector<double> answers =
      f.rcp_points.empty() ? std::vector<double>{} : std::vector<double>{std::stod(f.rcp_points)};
  std::optional<Session> session;
  if (headless)
    session.emplace(test::Headless{});
  else
    session.emplace(keys);
  Session& s = *session;
  WriteRegatta(s, f);
  Program& p = s.p();
  p.report.FullPrintout = full;
  ASSERT_TRUE(OpenAsciiFile(p, s.dir() / "Results.ASC"));
  p.report.AsciiFileOn = true;
  ScoringChoices choices;
  choices.RacesToScore = f.races;
  choices.ThrowOutCount = f.throw_outs;
  test::ScriptedScoringPrompts scripted(answers);
  ScreenScoringPrompts screens(p);
  ScoringRun(p, choices, headless ? static_cast<ScoringPrompts&>(scripted) : screens);
  CloseAsciiFile(p);
  if (headless) {
    EXPECT_EQ(scripted.rcp_asked.size(), answers.size());
    EXPECT_TRUE(scripted.elapsed_errors.empty());
  } else {
    EXPECT_TRUE(s.terminal().Empty()) << "the run asked for fewer answers than the fixture has";
  }

  const Bytes bytes = s.ReadFile("Results.ASC");
  const std::string actual(bytes.begin(), bytes.end());
  const std::string expected = ReadGolden(name);
  if (actual != expected) {
    std::ofstream(name + ".actual", std::ios::binary) << actual;
    ADD_FAILURE() << FirstDifference(expected, actual) << "; written to "
                  << (std::filesystem::current_path() / (name + ".actual")).string();
  }
}

void ExpectGolden(const Fixture& f, bool full) {
  ExpectGoldenRun(f, full, false);
  ExpectGoldenRun(f, full, true);
}

// PHRF time on distance, 12-hour clock, starts 10:00:00, distances 5.5, 6 and 4.25, one
// throw-out. Checked by hand: every elapsed time as finish minus start; every corrected time as
// elapsed - distance x PHRF (race 1 WINDSONG 6312 - 940.5 = 5371.5, printed rounded up to
// 01:29:32; race 3 MISTRAL 3900 - 535.5 = 3364.5 -> 00:56:05); BLUE HERON and MISTRAL equal on
// 5175 s in race 1, so both score (0.75 + 2) / 2 = 1.375, printed 1.38, both numbered 1.
// NORTHERN LIGHTS sails race 2 on its special handicap 105 (printed, and 5400 - 630 = 4770).
// Penalty points from the counts: race 1 DNF = 5 starters + 1; race 2 DSQ = 4 starters + 1 and
// DNC = 4 competitors + 1, both 5, so both numbered 4. Throw-outs: the worst result, the earliest
// of equal ones (WINDSONG's race 1 three, not race 3). MISTRAL and BLUE HERON stay tied on
// 2.125 through every tie-break pass (one first place each, nothing else equal to a place):
// both numbered 1, both printed 2.13, their counted sum.
// Columns counted against the layouts: brief result lines 74 characters, full 70 under the
// label (NORTHERN LIGHTS' label cut at 75, at 60 in the standings), names cut to 10, sails to 8
// and 6; three empty lines after each race, two after the standings.
TEST(GoldenPrintouts, PhrfTimeOnDistance) {
  const test::GoldenRegatta f = test::GoldenRegattaNamed("phrf");
  ExpectGolden(f, false);
  ExpectGolden(f, true);
}

// PHRF time on time, 24-hour clock, 1 point for first place, one throw-out. Checked by hand:
// corrected = elapsed x TCF (race 1 BRIGANTINE 4120 x 0.925 = 3811 -> 01:03:31), handicaps with
// four decimals; DOLPHIN's special handicap 0.850 in race 2 makes 4200 s into 3570 (third, where
// 0.880 would have given 3696 and fourth). EIDER's PMS and CORMORANT's RET score 5 starters + 1;
// CORMORANT's RCP gets the 4.5 points typed at the prompt and shows as "4.5r". After the
// throw-outs DOLPHIN and ALBATROSS have 4, EIDER and BRIGANTINE 5: the first tie-break pass puts
// the one with a first place (1 point) ahead in each pair, so the positions are 1, 2, 3, 4 while
// each pair prints the same counted total.
TEST(GoldenPrintouts, TcfTimeOnTime) {
  const test::GoldenRegatta f = test::GoldenRegattaNamed("tcf");
  ExpectGolden(f, false);
  ExpectGolden(f, true);
}

// Portsmouth, wind-adjusted numbers, 12-hour clock, one throw-out. Checked by hand: the number
// by wind (race 1 "12" knots: heavy, SUNFISH ONE 98.9; race 2 no wind given: medium, 101.2;
// race 3 "0": the default 100.6); corrected = elapsed / (number / 100), e.g. race 1 THISTLE
// 3300 / 0.836 = 3947.4 -> 01:05:47. The three lasers tie in race 1 at places 2 to 4 and all score
// 3, numbered 2; LASER B's special handicap 89 in race 2 parts it from LASER A. DNE scores like
// DNC (6 competitors + 1 = 7) but is ordered with the starters' penalties; race 2 DNF (5
// starters + 1) and DNC (5 competitors + 1) share 6 points and number 5. In the standings the
// lasers A and B stay tied on 5 (shared position 3), while LASER C and FLYING JUNIOR, both on 8,
// are parted in the third pass by LASER C's third place.
TEST(GoldenPrintouts, PortsmouthByWind) {
  const test::GoldenRegatta f = test::GoldenRegattaNamed("portsmouth");
  ExpectGolden(f, false);
  ExpectGolden(f, true);
}

// One-design by time of finish, 12-hour clock with morning starts (08:00:00, 08:00:00,
// 09:00:00), one throw-out. Checked by hand: handicap " NA", elapsed and corrected "NA" for every
// entry, the finish as typed with its leading zero blanked (085500 -> " 8:55:00", not moved by 12
// hours since it is after the start). Equal finishes share places: 1.375 for a tie for first,
// 2.5 for places 2 and 3. PMS = 4 starters + 1, DNS = 3 starters + 1, DNC = 3 competitors + 1.
// CALYPSO's special handicap in race 2 changes nothing: the class sails level. Totals 2.125 and
// 3.875 print as 2.13 and 3.88. The end-to-end test scores the same regatta through the menus
// (without the special handicap) and compares its file with onedesign_time_brief.asc.
TEST(GoldenPrintouts, OneDesignByTime) {
  const test::GoldenRegatta f = test::GoldenRegattaNamed("onedesign_time");
  ExpectGolden(f, false);
  ExpectGolden(f, true);
}

// One-design by finish position, eight races, two throw-outs. Checked by hand: points by the
// place in the sorted order, not by the typed number (race 6: two boats typed 2 share 2.5, the
// boat typed 3 comes fourth and scores 4); DNS in race 3 = 4 starters + 1; DND in race 5 = 5
// starters + 1 under the DSQ rule and is never thrown out ("6.0d"); DNF in race 8 = 6, thrown out
// ("Tf"). Throw-outs: the two worst, the earliest of equal ones. LASER 4 and LASER 5 end on 23
// and share position 4: a position class is never tie-broken (LASER 5's second place would have
// parted them). No race results for this class; the standings' second row carries races 7 and
// 8, indented 22 (brief) or 20 (full).
TEST(GoldenPrintouts, OneDesignByPosition) {
  const test::GoldenRegatta f = test::GoldenRegattaNamed("onedesign_position");
  ExpectGolden(f, false);
  ExpectGolden(f, true);
}

}  // namespace
}  // namespace kx
