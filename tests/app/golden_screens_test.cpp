// Every screen of the program, reached from the start the way the race committee reaches it and
// compared whole (characters, colours, cursor) with its golden file under tests/golden/screens/.
// Each golden file was read against the program's texts when it was written; see
// support/golden_screen.hpp for rewriting them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/start_screen.hpp"
#include "base/errors.hpp"
#include "entry/entry_fixture.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "support/golden_screen.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::EntryRow;
using test::Session;

// Race 1 of the club's regatta: a PHRF fleet large enough for two grid pages, a class scored by
// finish position, a TCF class and a one-design class scored by time.
const std::vector<test::ClassRow> kClasses = {
    {1, "PHRF A", "H"}, {2, "Lasers", "F"}, {3, "TCF Cruisers", "C"}, {4, "J/24", "T"}};

struct StartRow {
  int class_number;
  const char* start;
  const char* distance;
  const char* wind;
};
const std::vector<StartRow> kRaceOneStarts = {
    {1, "10:00:00", "7.5", "12"}, {3, "10:10:00", "", "12"}, {4, "10:20:00", "", "10"}};

const std::vector<EntryRow> kEntries = {
    {"ALBATROSS", 1, "101", "120", "", {"112015"}},
    {"BLUE HERON", 1, "102", "132", "", {"112244"}},
    {"CORMORANT", 1, "103", "144", "", {"DNF"}},
    {"DOLPHIN", 1, "104", "156", "", {"111830"}},
    {"EGRET", 1, "105", "168", "", {"112507"}},
    {"FALCON", 1, "106", "120", "", {"112111"}},
    {"GANNET", 1, "107", "132", "", {"112359"}},
    {"HALCYON", 1, "108", "144", "", {"112642"}},
    {"IBIS", 1, "109", "156", "", {"111955"}},
    {"JACANA", 1, "110", "168", "", {"112833"}},
    {"KESTREL", 1, "111", "120", "", {"112100"}},
    {"LOON", 1, "112", "132", "", {"DNS"}},
    {"MERLIN", 1, "113", "144", "", {"112420"}},
    {"NIGHTJAR", 1, "114", "156", "", {"112748"}},
    {"OSPREY", 1, "115", "168", "", {"112205"}},
    {"PETREL", 1, "116", "120", "", {"112930"}},
    {"QUAIL", 1, "117", "132", "", {"112318"}},
    {"RAVEN", 1, "118", "144", "", {"112552"}},
    {"SHEARWATER", 1, "119", "156", "", {"112014"}},
    {"TERN", 1, "120", "168", "", {"113105"}},
    {"URUBU", 1, "121", "120", "", {"112640"}},
    {"VIREO", 1, "122", "132", "", {""}},
    {"WHIMBREL", 2, "201", "", "", {"2"}},
    {"XENOPS", 2, "202", "", "", {"1"}},
    {"YELLOWLEGS", 2, "203", "", "", {"3"}},
    {"ZEPHYR", 3, "301", "", "0.985", {"113512"}},
    {"ARGO", 3, "302", "", "1.020", {"113340"}},
    {"BOREAS", 3, "303", "", "0.940", {"114101"}},
    {"CALYPSO", 4, "401", "", "", {"112950"}},
    {"DELPHINE", 4, "402", "", "", {"113002"}},
};

// The club directory: the regatta above, and a second one so that the choice is a list.
void MakeClub(Session& s) {
  test::MakeRegatta(s, kClasses, kEntries);
  RegattaModel& m = s.model();
  m.EventTitle = "Harbour Series";
  m.EventDate = "June 2025";
  m.RaceDate[1] = "06/14/25";
  for (const StartRow& row : kRaceOneStarts) {
    m.StartTime[row.class_number][1] = row.start;
    m.RaceDistance[row.class_number][1] = row.distance;
    m.WindSpeed[row.class_number][1] = row.wind;
  }
  SaveEventFile(s.p());
  s.WriteFile("AUTUMN.rac", {});
  s.WriteFile("AUTUMN.fin", {});
}

// Past the start screen and the regatta choice ("RE" brings the bar to REGATTA).
const std::string kMenu = "{Enter}RE{Enter}";
const std::string kFinishChoice = kMenu + "4{Enter}1{Enter}";
const std::string kScoring = kMenu + "5{Enter}";
// Scoring item 1 for class 1, all the races there are, no throw-outs.
const std::string kClassOne = kScoring + "{Enter}{Down}{Enter}";

struct GoldenCase {
  const char* name;  // of the golden file, tests/golden/screens/NAME.screen
  std::string keys;  // from the start of the program; the screen is the one left waiting
};
void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << c.name << ": " << c.keys;
}

class GoldenScreen : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenScreen, MatchesItsGoldenFile) {
  Session s;
  MakeClub(s);
  s.Keys(GetParam().keys);
  bool waiting = false;
  try {
    RunProgram(s.p());
  } catch (const ScriptEnded&) {
    waiting = true;
  } catch (const ProgramExit& e) {
    FAIL() << "the program ended with code " << e.code << " before the keys ran out";
  }
  ASSERT_TRUE(waiting);
  // Every key of the way was taken: a refused one would leave the screen somewhere else.
  EXPECT_EQ(s.terminal().Tones(), 0);
  test::ExpectScreenMatchesGolden(s.p().screen, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    GoldenScreens, GoldenScreen,
    testing::Values(
        GoldenCase{"start_screen", ""}, GoldenCase{"regatta_list", "{Enter}"},
        GoldenCase{"new_regatta_name", "{Enter}{Down}{Enter}Spring25"},
        GoldenCase{"main_menu", kMenu}, GoldenCase{"classes", kMenu + "1{Enter}"},
        GoldenCase{"race_prompt", kMenu + "3{Enter}"},
        GoldenCase{"start_data", kMenu + "3{Enter}1{Enter}"},
        GoldenCase{"finish_choice", kFinishChoice},
        GoldenCase{"finish_grid_page_1", kFinishChoice + "n"},
        GoldenCase{"finish_grid_page_2", kFinishChoice + "n{PgDn}"},
        GoldenCase{"finish_sail_number_list", kFinishChoice + "y"},
        // The bar on the typed sail number, then its finisher in the form.
        GoldenCase{"finish_sail_number_typed", kFinishChoice + "y30"},
        GoldenCase{"finish_sail_number_form", kFinishChoice + "y302{Enter}"},
        GoldenCase{"scoring_menu", kScoring}, GoldenCase{"class_chooser", kScoring + "{Enter}"},
        GoldenCase{"races_dialog", kClassOne}, GoldenCase{"throw_outs", kClassOne + "Y"},
        GoldenCase{"output_menu", kClassOne + "Y{Enter}"},
        // Race 1 of the TCF class, to the screen: three boats, so the run stops at its end.
        GoldenCase{"race_result",
                   kScoring + "{Down}{Enter}{Down}{Down}{Down}{Enter}1{Enter}{Enter}"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
