// What a user can mistype, one row each: the keys, and what the real screen does with them. A
// value that cannot be right is refused where it is typed, with a message naming the field, and
// the cursor stays there; what the screen cannot take is refused with the error tone.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "app/start_screen.hpp"
#include "base/record_file.hpp"
#include "entry/entry_fixture.hpp"
#include "entry/entry_screens.hpp"
#include "entry/finish_screens.hpp"
#include "entry/race_prompt.hpp"
#include "entry/start_times_screen.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

using test::MakeRegatta;
using test::ReadEntries;
using test::ReadEvent;
using test::RunScreen;
using test::Session;

enum class Where { StartData, FinishGrid, SailForm, RacePrompt };

struct BadInput {
  const char* what;
  Where where;
  const char* keys;
  const char* message;  // a line on the screen after the keys; "" when none is shown
  int row, field;       // where the cursor is after the keys (-1: not a grid)
  int tones;
};

// A regatta with a timed class and a class scored by finish position; the finish screens show
// ALBATROSS (sail 100, timed) first and CORMORANT (sail 300, by position) second.
class BadInputs : public testing::TestWithParam<BadInput> {
 protected:
  BadInputs() {
    MakeRegatta(s, {{1, "PHRF", "H"}, {2, "Lasers", "F"}},
                {{"ALBATROSS", 1, "100", "150"}, {"CORMORANT", 2, "300"}});
  }
  // Runs the screen on the keys; false when the keys ran out first.
  bool Run(Where where, std::string_view keys) {
    s.Keys(keys);
    return RunScreen([&] {
      switch (where) {
        case Where::StartData:
          return StartDataScreen(s.p(), g, 2);
        case Where::FinishGrid:
          return FinishGridScreen(s.p(), g, 1);
        case Where::SailForm:
          return SailNumberScreen(s.p(), g, 1);
        case Where::RacePrompt:
          race = RacePrompt(s.p());
          return;
      }
    });
  }
  bool OnScreen(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
  }

  Session s;
  GridState g;
  int race = 0;
};

TEST_P(BadInputs, AreRefusedWhereTheyAreTyped) {
  const BadInput& c = GetParam();
  SCOPED_TRACE(c.what);
  Run(c.where, c.keys);
  if (*c.message != '\0')
    EXPECT_TRUE(OnScreen(c.message)) << c.message;
  else
    EXPECT_FALSE(OnScreen("is not a") || OnScreen("is neither"));
  if (c.row >= 0) {
    EXPECT_EQ(g.editor.CurrentRow, c.row);
    EXPECT_EQ(g.editor.CurrentField, c.field);
  }
  EXPECT_EQ(s.terminal().Tones(), c.tones);
}

constexpr const char* kTimeRule = "(hours 0-23, minutes and seconds 0-59).";

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputs,
    testing::Values(
        // The race prompt asks again, with the tone, until a race from 1 to 24 is typed.
        BadInput{"race 0", Where::RacePrompt, "0{Enter}", "", -1, -1, 1},
        BadInput{"race 25", Where::RacePrompt, "25{Enter}", "", -1, -1, 1},
        BadInput{"race in letters", Where::RacePrompt, "x{Enter}", "", -1, -1, 1},
        // Start data: dates of no calendar day, start times of no time of day.
        BadInput{"month 13", Where::StartData, "13/11/26{Enter}",
                 "Race 2 date: \"13/11/26\" is not a date.", 0, 1, 0},
        BadInput{"April 31", Where::StartData, "04/31/26{Enter}",
                 "Race 2 date: \"04/31/26\" is not a date.", 0, 1, 0},
        BadInput{"February 29 of 2025", Where::StartData, "02/29/25{Down}",
                 "(February 29 only when yy is divisible by 4), or leave it empty.", 0, 1, 0},
        BadInput{"February 29 of 2024", Where::StartData, "02/29/24{Enter}", "", 1, 3, 0},
        BadInput{"a date without its year", Where::StartData, "04/11{F2}",
                 "Race 2 date: \"04/11\" is not a date.", 0, 1, 0},
        BadInput{"hour 25", Where::StartData, "{Enter}2510{Enter}",
                 "Race 2, class 1 start time: 25:10:__ is not a time of day", 1, 5, 0},
        BadInput{"minute 60", Where::StartData, "{Enter}1260{Down}", kTimeRule, 1, 5, 0},
        BadInput{"second 99 at F2", Where::StartData, "{Enter}121099{F2}",
                 "Race 2, class 1 start time: 12:10:99 is not a time of day", 1, 5, 0},
        BadInput{"letters in a time", Where::StartData, "{Enter}x", "", 1, 3, 1},
        // The finish grid: no time of day, no position, no penalty code.
        BadInput{"finish hour 25", Where::FinishGrid, "2510{Down}",
                 "Race 1, finish of ALBATROSS: 25:10:__ is not a time of day", 1, 7, 0},
        BadInput{"finish minute 60", Where::FinishGrid, "126000{Enter}", kTimeRule, 1, 7, 0},
        BadInput{"finish of letters", Where::FinishGrid, "C13958{Down}",
                 "Race 1, finish of ALBATROSS: \"C1:39:58\" is neither a time of day", 1, 7, 0},
        BadInput{"a letter in the minutes", Where::FinishGrid, "14E{F2}",
                 "\"14:E_:__\" is neither a time of day", 1, 6, 0},
        BadInput{"a position with a point", Where::FinishGrid, "{Down}1.5{Up}",
                 "Race 1, finish of CORMORANT: \"1.5\" is neither a finish position", 2, 5, 0},
        BadInput{"a letter as a position", Where::FinishGrid, "{Down}C{F10}",
                 "(a whole number) nor a penalty: DNF DSQ DNS DNC DND DNE PMS RET RCP.", 2, 5, 0},
        BadInput{"a time at Esc", Where::FinishGrid, "2510{Esc}",
                 "Race 1, finish of ALBATROSS: 25:10:__ is not a time of day", 1, 7, 0},
        // The special handicap takes a number only: "9E37" was read as one too large to score.
        BadInput{"special handicap 9E37", Where::FinishGrid, "{Left}{Left}9E37", "", 1, 3, 1},
        // The one-line form: refused at F2 and Enter; Esc abandons the changes, so nothing is.
        BadInput{"one-line finish hour 24", Where::SailForm, "1{Enter}2400{F2}",
                 "Race 1, finish of ALBATROSS: 24:00:__ is not a time of day", 16, 7, 0},
        BadInput{"one-line finish of letters", Where::SailForm, "1{Enter}CE{Enter}",
                 "\"CE:__:__\" is neither a time of day", 16, 6, 0},
        BadInput{"one-line finish abandoned", Where::SailForm, "1{Enter}2400{Esc}", "", 16, 7, 0}));

// After the message the field is there to be corrected, and only the corrected value is stored.
TEST_F(BadInputs, TheRefusedFieldCanBeCorrectedAndOnlyTheCorrectionIsStored) {
  ASSERT_TRUE(Run(Where::StartData,
                  "02/30/26{Enter} {Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}"
                  "03/01/26{Enter}2510{Enter} {Left}{Left}15{F2}"));
  const auto event = ReadEvent(s);
  EXPECT_EQ(event->RaceDate[2].str(), "03/01/26");
  EXPECT_EQ(event->StartTime[1][2].str(), "15:10:");

  ASSERT_TRUE(Run(Where::FinishGrid, "2510{Down} {Left}{Left}14{F2}"));
  EXPECT_EQ(ReadEntries(s).at(0).FinishEntry[1].str(), "1410");
}

// A finish the file already held that is no finish (as the grid once let "abc" become "C13958")
// is kept out of a save: the user is told, and the file keeps what it had.
TEST_F(BadInputs, AStoredFinishThatIsNoFinishIsNotStoredAgain) {
  // On the second line, so the cursor never stands on it.
  MakeRegatta(s, {{1, "PHRF", "H"}},
              {{"ALBATROSS", 1, "100", "150"}, {"BITTERN", 1, "300", "150", "", {"C13958"}}});
  EXPECT_FALSE(Run(Where::FinishGrid, "{F2}"));
  EXPECT_EQ(s.TrimmedRow(10), "OOPS --- That finish could not be stored.");
  EXPECT_TRUE(OnScreen("Race 1, finish of BITTERN: \"C1:39:58\" is neither a time of day"));
  ASSERT_TRUE(Run(Where::FinishGrid, "{F2} "));
  EXPECT_EQ(ReadEntries(s).at(1).FinishEntry[1].str(), "C13958");
}

TEST(RaceDates, FollowTheCalendar) {
  for (const char* date : {"", "01/01/00", "1/5/26", "12/31/99", "02/29/00", "02/29/96"})
    EXPECT_TRUE(IsRaceDate(date)) << date;
  for (const char* date : {"00/10/26", "13/01/26", "06/31/26", "02/30/24", "02/29/26", "04/00/26",
                           "04/11", "04/11/2026", "/11/26", "04//26", "4/11/6", "041126"})
    EXPECT_FALSE(IsRaceDate(date)) << date;
}

// ---- Beyond the entry screens: the whole program from its start, one row per input.

struct ProgramInput {
  const char* what;
  std::function<void(Session&)> setup;  // what the club directory holds besides REGATTA
  std::string keys;                     // from the start screen on
  const char* message;                  // a line of the message or prompt that answers them
};

void PrintTo(const ProgramInput& c, std::ostream* out) {
  *out << c.what;
}

void NoSetup(Session&) {}

Bytes Records(size_t count, size_t size) {
  Bytes bytes(count * size, 0);
  for (size_t k = 0; k < count; ++k) bytes[k * size] = 1, bytes[k * size + 1] = 'A';
  return bytes;
}

const std::string kMenu = "{Enter}RE{Enter}";  // past the start screen, REGATTA chosen
const std::string kNewName = "{Enter}{Down}{Enter}";
// Scoring item 1 for class 1, then NO to the races offered.
const std::string kRacesAsked = kMenu + "5{Enter}{Enter}{Down}{Enter}{Right}{Enter}";
const std::string kFileName = kRacesAsked + "1{Enter}{Enter}{Down}{Down}{Enter}";

class ProgramInputs : public testing::TestWithParam<ProgramInput> {};

TEST_P(ProgramInputs, AreAnsweredWithAMessage) {
  const ProgramInput& c = GetParam();
  Session s;
  MakeRegatta(s, {{1, "PHRF", "H"}, {2, "Lasers", "F"}},
              {{"ALBATROSS", 1, "100", "150", "", {"120000"}}, {"CORMORANT", 2, "300"}});
  c.setup(s);
  s.Keys(c.keys);
  try {
    RunProgram(s.p());
  } catch (const ScriptEnded&) {
  }
  bool shown = false;
  for (int row = 1; row <= 25 && !shown; ++row)
    shown = s.Row(row).find(c.message) != std::string::npos;
  EXPECT_TRUE(shown) << c.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramInputs,
    testing::Values(
        // Names of a new regatta.
        ProgramInput{"a regatta name with a dot", NoSetup, kNewName + "club.rac{Enter}",
                     "The name may not contain a dot: the program adds the extensions itself."},
        ProgramInput{"a regatta name with a space", NoSetup, kNewName + "my club{Enter}",
                     "The name may not contain spaces."},
        ProgramInput{"a regatta name of signs", NoSetup, kNewName + "a*b{Enter}",
                     "The name may hold only letters, digits, \"-\" and \"_\"."},
        ProgramInput{"the name of a regatta that is there", NoSetup, kNewName + "regatta{Enter}",
                     "There is already a regatta named regatta."},
        // Counts: the number of races to score.
        ProgramInput{"races in letters", NoSetup, kRacesAsked + "x{Enter}",
                     "Please type a number from 0 to 24."},
        ProgramInput{"a negative number of races", NoSetup, kRacesAsked + "-2{Enter}",
                     "Please type a number from 0 to 24."},
        // File names of an ASCII printout.
        ProgramInput{"a printout over a regatta's file", NoSetup, kFileName + "REGATTA.FIN{Enter}",
                     "Names ending in .RAC or .FIN are the regattas' own files."},
        ProgramInput{"a printout over the skipper file", NoSetup, kFileName + "Skippers.prm{Enter}",
                     "That name is one of the program's own data files."},
        ProgramInput{"a printout in another directory", NoSetup, kFileName + "../out.txt{Enter}",
                     "The file is written beside the regatta's files:"},
        // Capacities and file sizes.
        ProgramInput{"a 261st yacht type",
                     [](Session& s) { s.WriteFile("Handicap.prm", Records(260, 65)); },
                     kMenu + "8{Enter}{Enter}", "The handicap file holds at most 260 yacht types,"},
        ProgramInput{"an entries file ending in part of a record",
                     [](Session& s) {
                       Bytes fin = s.ReadFile("REGATTA.fin");
                       fin.resize(fin.size() + 5, 0);
                       s.WriteFile("REGATTA.fin", fin);
                     },
                     kMenu + "2{Enter}", "ends in a partial record of 5 bytes."},
        ProgramInput{"a short event file",
                     [](Session& s) { s.WriteFile("REGATTA.rac", Bytes(100, 0)); },
                     "{Enter}RE{Enter}", "has 100 bytes, less than one record of 6636."}),
    [](const testing::TestParamInfo<ProgramInput>& info) {
      std::string name;
      for (const char* ch = info.param.what; *ch; ++ch)
        name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
      return name;
    });

}  // namespace
}  // namespace kx
