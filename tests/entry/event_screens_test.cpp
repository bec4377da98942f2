// The classes screen, the race prompt and the start data screen: what they show, how the cursor
// moves, and what reaches the event file.

#include <gtest/gtest.h>

#include <string>

#include "entry/classes_screen.hpp"
#include "entry/entry_fixture.hpp"
#include "entry/entry_screens.hpp"
#include "entry/race_prompt.hpp"
#include "entry/start_times_screen.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"

namespace kx {
namespace {

using test::ClassRow;
using test::MakeRegatta;
using test::ReadEvent;
using test::RunScreen;
using test::Session;

// ---- classes screen ----

TEST(ClassesScreen, StoresWhatWasTypedInTheEventFile) {
  // The first two Enters go from the title to the date and on to class 1's name. Each class then
  // takes its name, Enter and its letter, and another Enter leads to the next class.
  Session s("SPRING CUP{Enter}May 2026{Enter}Lasers{Enter}f{Enter}J24{Enter}h{F2}");
  MakeRegatta(s, {}, {});
  GridState g;
  ClassesScreen(s.p(), g);
  auto event = ReadEvent(s);
  EXPECT_EQ(event->EventTitle.str(), "SPRING CUP");
  EXPECT_EQ(event->EventDate.str(), "May 2026");
  EXPECT_EQ(event->ClassName[1].str(), "Lasers");
  EXPECT_EQ(event->ClassSystem[1].str(), "F");
  EXPECT_EQ(event->ClassName[2].str(), "J24");
  EXPECT_EQ(event->ClassSystem[2].str(), "H");
  // Untouched classes stay unused.
  EXPECT_EQ(event->ClassName[3].str(), "_");
  EXPECT_EQ(event->ClassSystem[3].str(), "-");
  EXPECT_EQ(s.terminal().Tones(), 0);
}

TEST(ClassesScreen, DrawsTheTemplateWithTheStoredTexts) {
  Session s;
  MakeRegatta(s, {{1, "PHRF A", "H"}, {11, "Lasers", "F"}}, {});
  GridState g;
  // With no keys scripted, the screen draws itself and ends at its first read by ScriptEnded, so
  // the drawn page is still there to check.
  EXPECT_FALSE(RunScreen([&] { ClassesScreen(s.p(), g); }));
  EXPECT_EQ(s.TrimmedRow(1), "              Establish Racing Classes and Handicap Method");
  EXPECT_EQ(s.TrimmedRow(8), "           1.         PHRF A____________         H");
  // Class n stands on screen row n + 7, so class 11 is on row 18. Its label is B and that of class
  // 12 is C, not a number.
  EXPECT_EQ(s.TrimmedRow(18), "           B.         Lasers____________         F");
  EXPECT_EQ(s.TrimmedRow(19), "           C.         " + std::string(18, '_') + "         -");
  EXPECT_EQ(s.TrimmedRow(25), "                   <CtrlEnter or F2: Process Data>");
  // The cursor starts on the event name, which is highlighted.
  EXPECT_EQ(s.p().screen.At(4, 2).attr, HighlightAttr);
  // At takes the row first, so At(4, 2) is the same cell as WhereX 2 (the column) and WhereY 4
  // (the row).
  EXPECT_EQ(s.p().screen.WhereX(), 2);
  EXPECT_EQ(s.p().screen.WhereY(), 4);
}

// The keys to type, then where the cursor must end and how many tones must have sounded. Row 0
// holds the event name and date as fields 1 and 2; rows 1 to 12 are the classes, with the name as
// field 1 and the letter as field 2.
struct ClassesMoveCase {
  const char* keys;
  int row, field;
  int tones;
};

class ClassesMoves : public testing::TestWithParam<ClassesMoveCase> {};

// No case has a key that leaves the screen, so RunScreen must return false. The grid state is
// owned by the test and outlives the exception, which is why the cursor can be read afterwards.
TEST_P(ClassesMoves, FollowThePlainRules) {
  const ClassesMoveCase& c = GetParam();
  Session s(c.keys);
  MakeRegatta(s, {}, {});
  GridState g;
  EXPECT_FALSE(RunScreen([&] { ClassesScreen(s.p(), g); }));
  EXPECT_EQ(g.editor.CurrentRow, c.row) << c.keys;
  EXPECT_EQ(g.editor.CurrentField, c.field) << c.keys;
  EXPECT_EQ(s.terminal().Tones(), c.tones) << c.keys;
}

// In the long case the first Down leaves row 0 for class 1, so twelve of them reach class 12. The
// first Enter goes to its letter; the second finds no next class, sounds the one tone and stays at
// 12, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassesMoves,
    testing::Values(ClassesMoveCase{"{Enter}", 0, 2, 0}, ClassesMoveCase{"{Enter}{Enter}", 1, 1, 0},
                    ClassesMoveCase{"{Down}", 1, 1, 0}, ClassesMoveCase{"{Enter}{Down}", 1, 2, 0},
                    // The event name and date are out of reach once the cursor is on the classes.
                    ClassesMoveCase{"{Down}{Up}", 1, 1, 1},
                    // Right ends at the letter; Enter there goes on to the next class.
                    ClassesMoveCase{"{Down}{Enter}{Right}", 1, 2, 1},
                    ClassesMoveCase{"{Down}{Enter}{Enter}", 2, 1, 0},
                    ClassesMoveCase{
                        "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                        "{Enter}{Enter}",
                        12, 2, 1},
                    // Only scoring letters go into a letter field.
                    ClassesMoveCase{"{Down}{Enter}X", 1, 2, 1}));

TEST(ClassesScreen, ASmallLetterIsShownAndStoredAsTheCapital) {
  Session s("{Down}{Enter}r");
  MakeRegatta(s, {}, {});
  GridState g;
  EXPECT_FALSE(RunScreen([&] { ClassesScreen(s.p(), g); }));
  EXPECT_EQ(s.p().screen.Text(8, 50, 1), "R");
  // The second visit starts on the event name again, so the way to class 1's letter is typed once
  // more, this time with F2 to save it.
  s.Keys("{Down}{Enter}r{F2}");
  ClassesScreen(s.p(), g);
  EXPECT_EQ(ReadEvent(s)->ClassSystem[1].str(), "R");
}

TEST(ClassesScreen, EscSavesAsF2Does) {
  Session s("Fall Series{Esc}");
  MakeRegatta(s, {}, {});
  GridState g;
  ClassesScreen(s.p(), g);
  EXPECT_EQ(ReadEvent(s)->EventTitle.str(), "Fall Series");
  EXPECT_EQ(s.TrimmedRow(1), "");  // Esc cleared the screen
}

TEST(ClassesScreen, ALongStoredNameIsShownWholeAndKeptUntilEdited) {
  const std::string name(50, 'N');
  Session s;
  MakeRegatta(s, {}, {});
  // The name goes into the file through the model, not by typing. The later Enter only passes over
  // the field, so the save after it must write back all 50 characters.
  s.p().model.EventTitle = name;
  SaveEventFile(s.p());
  GridState g;
  EXPECT_FALSE(RunScreen([&] { ClassesScreen(s.p(), g); }));
  EXPECT_EQ(s.p().screen.Text(4, 2, 50), name);
  s.Keys("{Enter}{F2}");
  ClassesScreen(s.p(), g);
  EXPECT_EQ(ReadEvent(s)->EventTitle.str(), name);
}

// ---- race prompt ----

TEST(RacePrompt, AsksAgainUntilARaceFrom1To24IsTyped) {
  // The answers 0, 25, x and an empty one are refused, with four tones in all. 24 is the highest
  // race accepted and ends the prompt.
  Session s("0{Enter}25{Enter}x{Enter}{Enter}24{Enter}");
  EXPECT_EQ(RacePrompt(s.p()), 24);
  EXPECT_EQ(s.terminal().Tones(), 4);
  EXPECT_EQ(s.TrimmedRow(10), "                   Which race do you wish to work with?");
  EXPECT_EQ(s.TrimmedRow(12), "                   Type the NUMBER of the RACE you");
  EXPECT_EQ(s.TrimmedRow(13), "                   wish to select and press Enter..: 24");
}

// ---- start data ----

class StartData : public testing::Test {
 protected:
  StartData() {
    MakeRegatta(s, {{1, "PHRF", "H"}, {2, "Lasers", "F"}, {12, "Big Boats", "C"}}, {});
  }
  // Runs the screen for race 2; false when the keys ran out first.
  bool Run(std::string_view keys) {
    s.Keys(keys);
    return RunScreen([&] { StartDataScreen(s.p(), g, 2); });
  }
  // One session and one grid state serve all the Run calls of a test, so the files and the model
  // carry over from one call to the next.
  Session s;
  GridState g;
};

// Here 13 fills the hours and 05 the minutes, which leaves the cursor in the seconds; Enter goes
// from there to the distance. In class 2 the 9 stays in the hours until Enter, and a second Enter
// passes over the distance to the wind speed.
TEST_F(StartData, StoresDateTimesDistanceAndWindOfTheRace) {
  // Two digits of hours and of minutes move on by themselves; a lone digit gets its zero.
  ASSERT_TRUE(Run("04/11/26{Enter}1305{Enter}5.5{Enter}12{Enter}9{Enter}{Enter}7{F2}"));
  auto event = ReadEvent(s);
  EXPECT_EQ(event->RaceDate[2].str(), "04/11/26");
  // The indexes are class, then race. The colons are stored even where nothing was typed: no
  // seconds gives "13:05:", and hours alone give "09::".
  EXPECT_EQ(event->StartTime[1][2].str(), "13:05:");
  EXPECT_EQ(event->RaceDistance[1][2].str(), "5.5");
  EXPECT_EQ(event->WindSpeed[1][2].str(), "12");
  EXPECT_EQ(event->StartTime[2][2].str(), "09::");
  EXPECT_EQ(event->WindSpeed[2][2].str(), "7");
  EXPECT_EQ(event->StartTime[1][1].str(), "");
  EXPECT_EQ(event->ClassName[1].str(), "PHRF");
  EXPECT_EQ(event->ClassName[12].str(), "Big Boats");
  EXPECT_EQ(s.terminal().Tones(), 0);
}

TEST_F(StartData, ALoneDigitShowsWithItsZeroWhenTheTimeIsLeft) {
  EXPECT_FALSE(Run("{Enter}9{Enter}"));
  EXPECT_EQ(s.p().screen.Text(7, 43, 8), "09:__:__");
  // Enter has moved the highlight on to the distance, so the hours are back in the normal
  // attribute.
  EXPECT_EQ(s.p().screen.At(7, 43).attr, NormalAttr);
}

TEST_F(StartData, NoHoursMeansNoStartTimeWhateverTheMinutes) {
  // The hours are two columns wide, so two Rights cross them untouched. 30 then lands in the
  // minutes and 15 in the seconds.
  ASSERT_TRUE(Run("{Enter}{Right}{Right}3015{F2}"));
  EXPECT_EQ(ReadEvent(s)->StartTime[1][2].str(), "");
}

TEST_F(StartData, ShowsTheStoredValuesOfTheRace) {
  s.p().model.StartTime[1][2] = "13:05:00";
  s.p().model.RaceDistance[1][2] = "5.5";
  s.p().model.RaceDate[2] = "04/11/26";
  // The values must be in the file, since the screen shows what is stored there. Here class n
  // stands on row n + 6, one higher than on the classes screen.
  SaveEventFile(s.p());
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(s.TrimmedRow(2), "                Race Number:  2     Race Date: 04/11/26");
  EXPECT_EQ(s.TrimmedRow(7),
            "    1    PHRF______________       H       13:05:00    5.5___      __");
  EXPECT_EQ(s.TrimmedRow(18),
            "    C    Big Boats_________       C       __:__:__    ______      __");
}

TEST_F(StartData, ScoringLettersAreStoredInCapitals) {
  // Down leads from the race date to class 1's hours, and Left from there to its scoring letter.
  ASSERT_TRUE(Run("{Down}{Left}t{F2}"));
  EXPECT_EQ(ReadEvent(s)->ClassSystem[1].str(), "T");
}

// Row 0 has the race date as its field 1. In a class row the fields are 1 name, 2 letter, 3 to 5
// hours, minutes and seconds, 6 distance and 7 wind speed.
struct StartMoveCase {
  const char* keys;
  int row, field;
  int tones;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one StartData already has.
class StartDataMoves : public StartData, public testing::WithParamInterface<StartMoveCase> {};

TEST_P(StartDataMoves, FollowTheStartTimeRules) {
  const StartMoveCase& c = GetParam();
  EXPECT_FALSE(Run(c.keys));
  EXPECT_EQ(g.editor.CurrentRow, c.row) << c.keys;
  EXPECT_EQ(g.editor.CurrentField, c.field) << c.keys;
  EXPECT_EQ(s.terminal().Tones(), c.tones) << c.keys;
}

// Enter treats the start time as one stop: from the hours it goes to the distance (6), the wind
// speed (7) and then the next class's hours. In the long cases Enter reaches class 1 and eleven
// Downs reach class 12; a twelfth Down is refused with a tone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartDataMoves,
    testing::Values(
        StartMoveCase{"{Enter}", 1, 3, 0},  // the race date leads to class 1's start time
        StartMoveCase{"{Up}", 0, 1, 1}, StartMoveCase{"{Enter}{Up}", 0, 1, 0},
        StartMoveCase{"{Down}", 1, 3, 0}, StartMoveCase{"{Enter}{Enter}{Enter}{Enter}", 2, 3, 0},
        StartMoveCase{"{Enter}{Left}{Left}{Left}", 1, 1, 0},
        StartMoveCase{"{Enter}{Enter}{Left}", 1, 3, 0},  // from the distance back to the hours
        StartMoveCase{"{Enter}12{Down}", 2, 3, 0},       // minutes go down as hours
        StartMoveCase{"{Enter}{Right}{Right}", 1, 4, 0},
        // Enter from class 12's wind speed sounds the tone and stays.
        StartMoveCase{"{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                      "{Enter}{Enter}{Enter}",
                      12, 7, 1},
        StartMoveCase{"{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                      "{Down}",
                      12, 3, 1},
        StartMoveCase{"{Enter}{Enter}{Enter}1{Right}{Right}", 2, 3, 0},
        // Only digits go into times and wind, digits and "." into the distance.
        StartMoveCase{"{Enter}x", 1, 3, 1}, StartMoveCase{"{Enter}{Enter}.", 1, 6, 0},
        StartMoveCase{"a", 0, 1, 1}));

TEST_F(StartData, MenuItemAsksForTheRaceAndClearsTheScreenAfter) {
  // 30 is refused, which accounts for the single tone, and 2 is taken. The empty Enter skips the
  // race date, and 1400 fills class 1's hours and minutes.
  s.Keys("30{Enter}2{Enter}{Enter}1400{F2}");
  StartDataItem(s.p(), g);
  EXPECT_EQ(ReadEvent(s)->StartTime[1][2].str(), "14:00:");
  EXPECT_EQ(s.TrimmedRow(10), "");
  EXPECT_EQ(s.terminal().Tones(), 1);
}

TEST(StartDataNewRegatta, AnEmptyEventFileShowsEverythingEmpty) {
  Session s;
  // No regatta is written by the fixture here, so the model is given its name by hand before
  // ResetEvent.
  s.p().model.RegattaName = test::kRegatta;
  ResetEvent(s.p());
  // These leftovers are set after the reset and only in the model. Row 7 comes out empty only if
  // the screen replaces them with what the file holds.
  s.p().model.ClassName[1] = "Left over";
  s.p().model.StartTime[1][3] = "10:00:00";
  GridState g;
  EXPECT_FALSE(RunScreen([&] { StartDataScreen(s.p(), g, 3); }));
  EXPECT_EQ(s.TrimmedRow(7),
            "    1    __________________       -       __:__:__    ______      __");
  s.Keys("{F2}");
  StartDataScreen(s.p(), g, 3);
  // The classes stay unused: their designations are empty over the unused mark.
  EXPECT_FALSE(ClassInUse(s.p().model, 2));
}

}  // namespace
}  // namespace kx
