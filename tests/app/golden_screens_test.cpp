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
#include "handicaps/handicap_fixture.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "skippers/registration_fixture.hpp"
#include "support/golden_screen.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Race 1 of the club's regatta: a PHRF fleet large enough for two grid pages, a class scored by
// finish position, a TCF class and a one-design class scored by time.
const test::RegattaTable kClub = {
    .title = "Harbour Series",
    .date = "June 2025",
    .race_dates = {"06/14/25"},
    .classes = {{1, "PHRF A", "H", {"10:00:00"}, {"7.5"}, {"12"}},
                {2, "Lasers", "F"},
                {3, "TCF Cruisers", "C", {"10:10:00"}, {}, {"12"}},
                {4, "J/24", "T", {"10:20:00"}, {}, {"10"}}},
    .entries =
        {
            {.racer = "ALBATROSS", .sail = "101", .handicap = "120", .finishes = {"112015"}},
            {.racer = "BLUE HERON", .sail = "102", .handicap = "132", .finishes = {"112244"}},
            {.racer = "CORMORANT", .sail = "103", .handicap = "144", .finishes = {"DNF"}},
            {.racer = "DOLPHIN", .sail = "104", .handicap = "156", .finishes = {"111830"}},
            {.racer = "EGRET", .sail = "105", .handicap = "168", .finishes = {"112507"}},
            {.racer = "FALCON", .sail = "106", .handicap = "120", .finishes = {"112111"}},
            {.racer = "GANNET", .sail = "107", .handicap = "132", .finishes = {"112359"}},
            {.racer = "HALCYON", .sail = "108", .handicap = "144", .finishes = {"112642"}},
            {.racer = "IBIS", .sail = "109", .handicap = "156", .finishes = {"111955"}},
            {.racer = "JACANA", .sail = "110", .handicap = "168", .finishes = {"112833"}},
            {.racer = "KESTREL", .sail = "111", .handicap = "120", .finishes = {"112100"}},
            {.racer = "LOON", .sail = "112", .handicap = "132", .finishes = {"DNS"}},
            {.racer = "MERLIN", .sail = "113", .handicap = "144", .finishes = {"112420"}},
            {.racer = "NIGHTJAR", .sail = "114", .handicap = "156", .finishes = {"112748"}},
            {.racer = "OSPREY", .sail = "115", .handicap = "168", .finishes = {"112205"}},
            {.racer = "PETREL", .sail = "116", .handicap = "120", .finishes = {"112930"}},
            {.racer = "QUAIL", .sail = "117", .handicap = "132", .finishes = {"112318"}},
            {.racer = "RAVEN", .sail = "118", .handicap = "144", .finishes = {"112552"}},
            {.racer = "SHEARWATER", .sail = "119", .handicap = "156", .finishes = {"112014"}},
            {.racer = "TERN", .sail = "120", .handicap = "168", .finishes = {"113105"}},
            {.racer = "URUBU", .sail = "121", .handicap = "120", .finishes = {"112640"}},
            {.racer = "VIREO", .sail = "122", .handicap = "132", .finishes = {""}},
            {.racer = "WHIMBREL", .cls = 2, .sail = "201", .finishes = {"2"}},
            {.racer = "XENOPS", .cls = 2, .sail = "202", .finishes = {"1"}},
            {.racer = "YELLOWLEGS", .cls = 2, .sail = "203", .finishes = {"3"}},
            {.racer = "ZEPHYR",
             .cls = 3,
             .sail = "301",
             .handicap = "0.985",
             .finishes = {"113512"}},
            {.racer = "ARGO", .cls = 3, .sail = "302", .handicap = "1.020", .finishes = {"113340"}},
            {.racer = "BOREAS",
             .cls = 3,
             .sail = "303",
             .handicap = "0.940",
             .finishes = {"114101"}},
            {.racer = "CALYPSO", .cls = 4, .sail = "401", .finishes = {"112950"}},
            {.racer = "DELPHINE", .cls = 4, .sail = "402", .finishes = {"113002"}},
        },
};

// The club directory: the regatta above, and a second one so that the choice is a list; three
// skippers and the handicap numbers of four yacht classes.
void MakeClub(Session& s) {
  test::MakeRegatta(s, kClub);
  s.WriteFile("AUTUMN.rac", {});
  s.WriteFile("AUTUMN.fin", {});
  test::WriteSkippers(s, {{"Harper", "Ellen", "WINDSONG", "USA 1234", "J/24", "171", "0.917"},
                          {"Okafor", "Daniel", "", "40211", "C&C 30", "150"},
                          {"Baker", "Tom", "", "55012", "SUNFISH", "", "", {"100.6", "103.3"}}});
  test::WriteHandicapFile(s, {{"C&C 30", "150", "0.962"},
                              {"J/24", "171", "0.917"},
                              {"LASER", "", "", {"91.1", "94.0", "91.1", "89.6", "91.1"}},
                              {"SUNFISH", "", "", {"100.6", "103.3", "100.6", "98.9"}}});
}

// Past the start screen and the regatta choice ("RE" brings the bar to REGATTA).
const std::string kMenu = "{Enter}RE{Enter}";
const std::string kFinishChoice = kMenu + "4{Enter}1{Enter}";
const std::string kScoring = kMenu + "5{Enter}";
// Scoring item 1 for class 1, all the races there are, no throw-outs.
const std::string kClassOne = kScoring + "{Enter}{Down}{Enter}";
const std::string kRegistration = kMenu + "2{Enter}";
const std::string kFullRegistration = kRegistration + "{Enter}{F1}{Down}{Enter}";
const std::string kHandicaps = kMenu + "8{Enter}";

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
                   kScoring + "{Down}{Enter}{Down}{Down}{Down}{Enter}1{Enter}{Enter}"},
        GoldenCase{"registration_grid", kRegistration},
        GoldenCase{"registration_class_list", kRegistration + "{F1}"},
        GoldenCase{"registration_skipper_list", kRegistration + "{Enter}{F1}"},
        GoldenCase{"registration_handicap_list", kRegistration + "{Enter}{Enter}{Enter}{F1}"},
        GoldenCase{"full_registration", kFullRegistration},
        // On the yacht class, with the hint about the handicap list.
        GoldenCase{"full_registration_yacht", kFullRegistration + "Adams{Enter}Anna" +
                                                  "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}" +
                                                  "{Enter}{Enter}{Enter}{Enter}"},
        GoldenCase{"handicap_menu", kHandicaps},
        GoldenCase{"handicap_record", kHandicaps + "{Enter}"},
        GoldenCase{"handicap_picker", kHandicaps + "{Down}{Enter}{Down}"},
        GoldenCase{"handicap_print_menu", kHandicaps + "{Down}{Down}{Enter}"},
        // Every record to the screen, paused after the last one.
        GoldenCase{"handicap_listing", kHandicaps + "{Down}{Down}{Enter}{Enter}{Enter}"},
        GoldenCase{"skipper_options", kMenu + "6{Enter}"},
        GoldenCase{"skipper_form", kMenu + "6{Enter}{Enter}{Down}{Enter}"},
        GoldenCase{"print_forms_menu", kMenu + "7{Enter}"},
        GoldenCase{"sort_menu", kMenu + "7{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}"},
        GoldenCase{"field_selection", kMenu + "7{Enter}{Down}{Down}{Down}{Down}{Down}{Enter}"},
        GoldenCase{"options_menu", kMenu + "C{Enter}"},
        GoldenCase{"penalty_configuration", kMenu + "C{Enter}1{Enter}"},
        GoldenCase{"clock_configuration", kMenu + "C{Enter}2{Enter}"},
        // After the first-place question, the rule set; then, with Appendix A chosen, item 1
        // shows its penalty points and asks for A5.2 or A5.3, then for the TCF formula's A.
        GoldenCase{"rules_configuration", kMenu + "C{Enter}4{Enter}{Enter}"},
        GoldenCase{"appendix_penalties", kMenu + "C{Enter}4{Enter}{Enter}nC{Enter}1{Enter}"},
        GoldenCase{"appendix_tcf_formula",
                   kMenu + "C{Enter}4{Enter}{Enter}nC{Enter}1{Enter}{Right}{Enter}"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
