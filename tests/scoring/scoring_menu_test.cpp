// The scoring menu and its dialogs, driven by key scripts over a small regatta on disk.
#include "scoring/scoring_menu.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/errors.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "support/fleet.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

using Boat = test::FleetBoat;

// Class 1 "PHRF A" is timed (three races), class 2 "Lasers" is scored by finish position (two
// races), class 3 and above are not in use. The entries go to the entries file; the model is
// left as regatta selection leaves it, with no entries loaded.
void WriteRegatta(Program& p, std::vector<Boat> boats = {}, const char* letter_1 = "H") {
  // Called before each menu run. The arguments replace the whole fleet or the scoring letter of
  // class 1; the rest of the regatta stays the same.
  auto& m = p.model;
  // The files on disk carry this name: the tests read fleet.fin to see whether the regatta was
  // rewritten.
  m.RegattaName = "fleet";
  ResetEvent(p);
  m.ClassName[1] = "PHRF A";
  m.ClassSystem[1] = letter_1;
  m.ClassName[2] = "Lasers";
  m.ClassSystem[2] = "F";
  // Only class 1 gets start times and distances, since class 2 goes by places. Races after the
  // third are left without a start.
  for (int race = 1; race <= 3; ++race) {
    m.StartTime[1][race] = "01:00:00";
    m.RaceDistance[1][race] = "5";
  }
  // An empty list means the standard fleet, so a test cannot ask for a regatta with no boats
  // through this argument.
  if (boats.empty()) {
    boats = {{1, "Alpha", "120", {"020000", "015820", "015920"}},
             {1, "Bravo", "150", {"020140", "DNS", "020050"}},
             {1, "Charlie", "180", {"020320", "020000", "020500"}},
             {2, "Dinghy", "", {"1", "2"}},
             {2, "Echo", "", {"2", "1"}}};
  }
  // A failed ASSERT leaves only this function. The calling test goes on, with the failure
  // recorded.
  ASSERT_TRUE(test::SaveFleet(p, boats));
  // Nothing loaded, and a mark no run leaves: a run that happened shows.
  ResetEntries(m);
  m.EntryCount = 0;
  // NothingScored looks for this mark, so a test that calls it must not touch slot 1 itself.
  m.Entries[1].RaceMark[1] = '?';
  m.LoadAllClasses = false;
}

// Both signs are needed: the count shows that no entries were loaded, and the planted mark shows
// that slot 1 was not overwritten.
bool NothingScored(const Program& p) {
  return p.model.EntryCount == 0 && p.model.Entries[1].RaceMark[1] == '?';
}

bool OnScreen(const Program& p, const std::string& text) {
  // Screen rows are numbered from 1, and each is searched by itself, so a text that runs over two
  // rows is not found.
  for (int row = 1; row <= 25; ++row)
    if (p.screen.Row(row).find(text) != std::string::npos) return true;
  return false;
}

// The races of entry i that got points (a race not scored keeps 0).
std::vector<int> ScoredRaces(const Program& p, int i) {
  // The entry is taken by slot, and after a run the slots are in standings order, so slot 1 is the
  // leader and not the first boat in the file. A race scored with 0 points could not be told from
  // one not scored.
  std::vector<int> races;
  for (int r = 1; r <= MaxRaces; ++r)
    if (p.model.Entries[i].RaceScore[r] != Real6()) races.push_back(r);
  return races;
}

// Keys up to the destination: item 1, class 1 (the chooser's second line), the races offered,
// no throw-outs.
constexpr const char* kItemOneToDestination = "{Enter}{Down}{Enter}Y{Enter}";
// The output menu's ASCII file under its default name. Output that goes to the screen alone
// stops for keys every few lines; a file takes it all at once.
constexpr const char* kToFile = "{Down}{Down}{Enter}{Enter}";

// --- The races, race number and throw-out dialogs ---------------------------------------------

struct RacesCase {
  const char* name;
  // The race count the dialog offers for a plain "Yes".
  int apparent;
  const char* keys;
  int races;
  // One tone is expected for each refused answer.
  int tones = 0;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const RacesCase& c, std::ostream* out) {
  *out << c.name;
}

class RacesDialogKeys : public testing::TestWithParam<RacesCase> {};

TEST_P(RacesDialogKeys, SetTheRacesToScore) {
  const RacesCase& c = GetParam();
  Session s(c.keys);
  ScoringChoices choices;
  choices.ApparentRaceCount = c.apparent;
  // No case expects 99, so a dialog that returned without setting the count would fail every one
  // of them.
  choices.RacesToScore = 99;
  RacesDialog(s.p(), choices);
  EXPECT_EQ(choices.RacesToScore, c.races);
  EXPECT_EQ(s.terminal().Tones(), c.tones);
  // An empty script shows that the dialog took every key; a key left over would mean that it had
  // closed too early.
  EXPECT_TRUE(s.terminal().Empty());
}

// "Y" works without Enter, and Enter alone accepts the highlighted YES. A number above 24 is
// quietly cut to 24 with no tone, whereas text, a negative number, a fraction or an empty answer
// is refused and asked for again. Zero is a valid count.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RacesDialogKeys,
    testing::Values(RacesCase{"Yes", 3, "Y", 3}, RacesCase{"EnterIsYes", 3, "{Enter}", 3},
                    RacesCase{"NoneApparent", 0, "y", 0}, RacesCase{"Typed", 3, "N5{Enter}", 5},
                    RacesCase{"AboveTheLimitIsTheLimit", 3, "N30{Enter}", 24},
                    RacesCase{"HugeIsTheLimit", 3, "n99999999{Enter}", 24},
                    RacesCase{"Zero", 3, "N0{Enter}", 0},
                    RacesCase{"BlanksAround", 3, "N 7 {Enter}", 7},
                    RacesCase{"NotANumberAsksAgain", 3, "Nabc{Enter}2{Enter}", 2, 1},
                    RacesCase{"NegativeAsksAgain", 3, "N-3{Enter}4{Enter}", 4, 1},
                    RacesCase{"EmptyAsksAgain", 3, "N{Enter}1{Enter}", 1, 1},
                    RacesCase{"HalfANumberAsksAgain", 3, "N2x{Enter}2.5{Enter}6{Enter}", 6, 2}));

TEST(RacesDialog, OffersTheApparentCount) {
  Session s;
  ScoringChoices choices;
  choices.ApparentRaceCount = 7;
  // The session has no keys, so the dialog draws itself and throws at its first read. This leaves
  // the finished screen in place for the checks below.
  EXPECT_THROW(RacesDialog(s.p(), choices), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(2), "            SELECT THE RACES YOU WISH TO SCORE");
  EXPECT_EQ(s.TrimmedRow(5), "          There are apparently 7 races in this series.");
  EXPECT_EQ(s.TrimmedRow(7), "          To score 7 races, select \"Yes\" below.");
  EXPECT_EQ(s.TrimmedRow(11), "          Do you wish to score 7 races?  YES   NO");
}

TEST(RacesDialog, AsksAgainWithAHint) {
  Session s("N-3{Enter}");
  ScoringChoices choices;
  // The script ends at the second question, after "-3" has been refused, so the hint is on the
  // screen.
  EXPECT_THROW(RacesDialog(s.p(), choices), ScriptEnded);
  // The row ends with the question mark, so the refused "-3" has been wiped. The cursor is back
  // behind the question, at column 47, ready for the new answer.
  EXPECT_EQ(s.TrimmedRow(10), "         How many races do you wish to score?");
  EXPECT_EQ(s.TrimmedRow(12), "         Please type a number from 0 to 24.");
  EXPECT_EQ(s.p().screen.WhereX(), 47);
  EXPECT_EQ(s.p().screen.WhereY(), 10);
}

struct RaceNumberCase {
  const char* keys;
  // The smallest number accepted: with 1, an answer of 0 is asked for again; with 0, it is
  // returned.
  int lowest;
  int number;
};
void PrintTo(const RaceNumberCase& c, std::ostream* out) {
  *out << c.keys;
}

class WhichRace : public testing::TestWithParam<RaceNumberCase> {};

TEST_P(WhichRace, IsAskedUntilItIsARace) {
  Session s(GetParam().keys);
  // The call returns only with a usable number; had it asked once too often, the script would run
  // out and ScriptEnded would fail the test.
  EXPECT_EQ(AskRaceNumber(s.p(), "Which race do you wish to score? ", GetParam().lowest),
            GetParam().number);
  EXPECT_TRUE(s.terminal().Empty());
}

// The two ends are treated differently: a number below the lowest is asked for again, while 25 is
// taken as 24.
INSTANTIATE_TEST_SUITE_P(Scripts, WhichRace,
                         testing::Values(RaceNumberCase{"3{Enter}", 1, 3},
                                         RaceNumberCase{"0{Enter}3{Enter}", 1, 3},
                                         RaceNumberCase{"-1{Enter}x{Enter}24{Enter}", 1, 24},
                                         RaceNumberCase{"25{Enter}", 1, 24},
                                         RaceNumberCase{"0{Enter}", 0, 0}));

struct ThrowOutCase {
  const char* keys;
  // False when the dialog is left by Quit; the count then has to stay as it was.
  bool chosen;
  int throw_outs;
};
void PrintTo(const ThrowOutCase& c, std::ostream* out) {
  *out << c.keys;
}

class ThrowOutKeys : public testing::TestWithParam<ThrowOutCase> {};

TEST_P(ThrowOutKeys, SetTheCountOrCancel) {
  const ThrowOutCase& c = GetParam();
  Session s(c.keys);
  ScoringChoices choices;
  // No case chooses 5, so finding 5 afterwards means that the dialog did not write the count.
  choices.ThrowOutCount = 5;
  EXPECT_EQ(ThrowOutDialog(s.p(), choices), c.chosen);
  // The return value and the menu's cancel flag must always agree, each the opposite of the other.
  EXPECT_EQ(s.p().menus.CancelFlag, !c.chosen);
  EXPECT_EQ(choices.ThrowOutCount, c.throw_outs);
  EXPECT_TRUE(s.terminal().Empty());
}

// The list starts on 0 and wraps: one Up lands on Quit and a second on 11. "X" jumps to Quit but
// still needs Enter. In the last case the blank is the key that closes the version display.
INSTANTIATE_TEST_SUITE_P(Scripts, ThrowOutKeys,
                         testing::Values(ThrowOutCase{"{Enter}", true, 0},
                                         ThrowOutCase{"{Down}{Down}{Enter}", true, 2},
                                         ThrowOutCase{"{Up}{Up}{Enter}", true, 11},
                                         ThrowOutCase{"{Up}{Enter}", false, 5},
                                         ThrowOutCase{"X{Enter}", false, 5},
                                         // "#" shows the version and asks again.
                                         ThrowOutCase{"# {Down}{Enter}", true, 1}));

TEST(ThrowOutDialog, ListsTwelveChoicesAndQuit) {
  Session s;
  ScoringChoices choices;
  EXPECT_THROW(ThrowOutDialog(s.p(), choices), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(2), "     THIRD: HOW MANY THROW-OUT RACES IN THIS REGATTA");
  // The counts 0 to 11 take rows 5 to 16, one row each, and Quit stands apart on row 18. Checking
  // both ends fixes the rows between them.
  EXPECT_EQ(s.p().screen.Text(5, 52, 5), "  0  ");
  EXPECT_EQ(s.p().screen.Text(16, 52, 5), " 11  ");
  EXPECT_EQ(s.p().screen.Text(18, 52, 4), "Quit");
}

// --- The menu and its runs ---------------------------------------------------------------------

TEST(ScoringMenu, DrawsItsItems) {
  Session s;
  EXPECT_THROW(ScoringMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(3), "             Do you wish to score a single race, or");
  EXPECT_EQ(s.TrimmedRow(12),
            std::string(14, ' ') + "1. Score the ENTIRE REGATTA - Class by class.");
  EXPECT_EQ(s.TrimmedRow(17), std::string(14, ' ') + " X. QUIT.");
  // The highlight starts on item 1, which is why the scripts for the whole regatta begin with a
  // bare Enter and the others with one Down for each item passed.
  EXPECT_EQ(s.p().screen.At(12, 15).attr, HighlightAttr);
}

TEST(ScoringMenu, WholeRegattaScoresTheRacesChosen) {
  Session s(std::string(kItemOneToDestination) + kToFile);
  WriteRegatta(s.p());
  // Both flags are set before the run to show that the menu clears them: the full printout because
  // it holds for one run, the printer because this run goes to a file.
  s.p().report.FullPrintout = true;
  s.p().report.PrinterOn = true;  // left on by an earlier visit
  ScoringMenu(s.p());
  EXPECT_FALSE(s.p().menus.CancelFlag);
  EXPECT_TRUE(s.p().report.KeyAfterOutput);
  EXPECT_FALSE(s.p().report.FullPrintout);  // lasts for one run
  EXPECT_FALSE(s.p().report.PrinterOn);
  EXPECT_TRUE(s.p().report.AsciiFileOn);  // the main menu closes it at the end of the visit
  // The menu leaves the file open, so it is closed here before its contents are read back.
  CloseAsciiFile(s.p());
  EXPECT_FALSE(s.ReadFile("Results.ASC").empty());
  // The file holds five boats, two of them in class 2. The test stops here if the count is wrong,
  // since slot 1 is read next.
  ASSERT_EQ(s.model().EntryCount, 3);  // class 1 only
  EXPECT_EQ(ScoredRaces(s.p(), 1), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(s.terminal().Empty());
}

struct RunCase {
  const char* name;
  const char* keys;        // up to the destination
  std::vector<int> races;  // scored for the first entry in the standings
  // Whether the run leaves KeyAfterOutput set; the single-race run does not.
  bool key_after = true;
};
void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.name;
}

class ScoringRuns : public testing::TestWithParam<RunCase> {};

TEST_P(ScoringRuns, ScoreWhatWasChosen) {
  const RunCase& c = GetParam();
  // The case gives the keys up to the destination and the file choice is added here, so no run
  // pauses between screenfuls and asks for keys the script lacks.
  Session s(std::string(c.keys) + kToFile);
  WriteRegatta(s.p());
  ScoringMenu(s.p());
  EXPECT_FALSE(s.p().menus.CancelFlag);
  EXPECT_EQ(s.p().report.KeyAfterOutput, c.key_after);
  // Without this a run that loaded nothing could pass the zero-race case, which expects an empty
  // list.
  ASSERT_GT(s.model().EntryCount, 0);
  EXPECT_EQ(ScoredRaces(s.p(), 1), c.races);
  EXPECT_TRUE(s.terminal().Empty());
}

// For the case that asks for 30 races: the count is cut to the limit, so every race up to MaxRaces
// is scored.
std::vector<int> AllRaces() {
  std::vector<int> races;
  for (int r = 1; r <= MaxRaces; ++r) races.push_back(r);
  return races;
}

// "Final standings" prints no race results but still has to score the races, hence points in all
// three. Zero races loads the class and gives no points. In the single-race case race 0 is
// refused, and only race 2 is scored.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScoringRuns,
    testing::Values(
        // Races 4 to 24 hold DNC for everyone, so they get points once they are scored.
        RunCase{"ThirtyRacesScoreTwentyFour", "{Enter}{Down}{Enter}N30{Enter}{Enter}", AllRaces()},
        RunCase{"ZeroRacesScoreNone", "{Enter}{Down}{Enter}N0{Enter}{Enter}", {}},
        RunCase{"TypedAfterABadAnswer",
                "{Enter}{Down}{Enter}Nabc{Enter}-3{Enter}2{Enter}{Enter}",
                {1, 2}},
        RunCase{"FinalStandingsOnly", "{Down}{Down}{Enter}{Down}{Enter}Y{Enter}", {1, 2, 3}},
        RunCase{
            "SingleRaceAfterRaceZero", "{Down}{Enter}{Down}{Enter}0{Enter}2{Enter}", {2}, false}));

struct QuitCase {
  const char* name;
  const char* keys;
  // Set to false only for the case that chooses the printer while it is off and then gives up with
  // "q".
  bool printer_ready = true;
};
void PrintTo(const QuitCase& c, std::ostream* out) {
  *out << c.name;
}

class QuittingADialog : public testing::TestWithParam<QuitCase> {};

// Wherever the user quits, the outcome has to be the same: cancel flag set, no entries loaded,
// nothing printed, and the entries file unchanged byte for byte.
TEST_P(QuittingADialog, ScoresNothingAndSetsCancel) {
  Session s(GetParam().keys);
  // Has to be set before the menu runs, because readiness is tested when the printer is chosen.
  s.printer().ready = GetParam().printer_ready;
  WriteRegatta(s.p());
  const Bytes before = s.ReadFile("fleet.fin");
  ScoringMenu(s.p());
  EXPECT_TRUE(s.p().menus.CancelFlag);
  EXPECT_TRUE(NothingScored(s.p()));
  EXPECT_EQ(s.printer().text, "");
  EXPECT_EQ(s.ReadFile("fleet.fin"), before);
  EXPECT_TRUE(s.terminal().Empty());
}

// The first line of the class chooser is not a class, so Enter on it quits. "#" at the main menu
// shows the version, takes a key and leaves with cancel set, unlike in the throw-out dialog, which
// asks again.
INSTANTIATE_TEST_SUITE_P(
    Scripts, QuittingADialog,
    testing::Values(QuitCase{"Menu", "X{Enter}"}, QuitCase{"MenuUpWraps", "{Up}{Enter}"},
                    QuitCase{"MenuHash", "#a"}, QuitCase{"WholeRegattaClass", "{Enter}{Enter}"},
                    QuitCase{"WholeRegattaThrowOuts", "{Enter}{Down}{Enter}Y{Up}{Enter}"},
                    QuitCase{"WholeRegattaDestination", "{Enter}{Down}{Enter}Y{Enter}X{Enter}"},
                    QuitCase{"StandingsClass", "{Down}{Down}{Enter}X{Enter}"},
                    QuitCase{"SingleRaceClass", "{Down}{Enter}{Enter}"},
                    QuitCase{"SingleRaceDestination", "{Down}{Enter}{Down}{Enter}2{Enter}X{Enter}"},
                    QuitCase{"AllClassesThrowOuts", "{Down}{Down}{Down}{Enter}Y{Up}{Enter}"},
                    QuitCase{"AllClassesDestination", "{Down}{Down}{Down}{Enter}Y{Enter}X{Enter}"},
                    QuitCase{"PrinterOffAtTheDestination",
                             "{Enter}{Down}{Enter}Y{Enter}{Down}{Enter}q", false}));

// "Final standings" prints what "the entire regatta" prints after its race results, byte for
// byte, and nothing of the races.
TEST(ScoringMenu, FinalStandingsAreTheWholeRegattasStandingsWithoutTheRaces) {
  Session s(std::string(kItemOneToDestination) + "{Down}{Down}{Enter}one.txt{Enter}");
  WriteRegatta(s.p());
  ScoringMenu(s.p());
  CloseAsciiFile(s.p());
  // The second run uses the same session and regatta and differs only in the menu item and file
  // name, so any difference in the output comes from the item.
  s.Keys("{Down}{Down}{Enter}{Down}{Enter}Y{Enter}{Down}{Down}{Enter}three.txt{Enter}");
  ScoringMenu(s.p());
  CloseAsciiFile(s.p());
  EXPECT_TRUE(s.terminal().Empty());

  const Bytes one_bytes = s.ReadFile("one.txt"), three_bytes = s.ReadFile("three.txt");
  const std::string one(one_bytes.begin(), one_bytes.end());
  const std::string three(three_bytes.begin(), three_bytes.end());
  EXPECT_NE(one.find("TIMES"), std::string::npos);
  EXPECT_EQ(three.find("TIMES"), std::string::npos);
  // Any text ends with an empty one, so the comparison below would pass for an empty file.
  // Requiring the heading first rules that out.
  ASSERT_NE(three.find("STANDINGS"), std::string::npos);
  EXPECT_TRUE(one.ends_with(three)) << one << "\n----\n" << three;
}

TEST(ScoringMenu, SingleRaceRefusesAPositionClass) {
  // Class 2 is the third line of the chooser, hence two Downs. The script stops there, so the
  // refusal can be read while it waits for its key.
  Session s("{Down}{Enter}{Down}{Down}{Enter}");
  WriteRegatta(s.p());
  EXPECT_THROW(ScoringMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(1), "Sorry, but this option is not available for level one-design");
  EXPECT_EQ(s.TrimmedRow(6), "uses the finish position.");
  EXPECT_EQ(s.TrimmedRow(11), "Press any key to continue:");

  s.Keys("{Down}{Enter}{Down}{Down}{Enter}a");
  ScoringMenu(s.p());
  // A refusal is not a cancel: the menu returns normally with the flag clear, although nothing was
  // loaded or scored.
  EXPECT_FALSE(s.p().menus.CancelFlag);
  EXPECT_TRUE(NothingScored(s.p()));
  EXPECT_TRUE(s.terminal().Empty());
}

TEST(ScoringMenu, AllClassesPromptsAfterEachClassInUse) {
  Session s(std::string("{Down}{Down}{Down}{Enter}Y{Enter}") + kToFile);
  WriteRegatta(s.p());
  s.p().report.FullPrintout = true;
  // The script has no key for the prompt after the first class, so the run stops there with class
  // 1 still selected.
  EXPECT_THROW(ScoringMenu(s.p()), ScriptEnded);
  EXPECT_EQ(s.TrimmedRow(24), "Press any key to continue:");
  EXPECT_EQ(s.model().SelectedClass, 1);

  // The second run finds the file left by the first, so "Y" answers the question about replacing
  // it. The "a" and "b" that follow answer one prompt for each of the two classes in use.
  s.Keys(std::string("{Down}{Down}{Down}{Enter}Y{Enter}") + kToFile +
         "Yab");  // Y replaces the file
  ScoringMenu(s.p());
  EXPECT_FALSE(s.p().menus.CancelFlag);
  // The prompt after the last class has already waited for a key, so no further one is asked for.
  EXPECT_FALSE(s.p().report.KeyAfterOutput);
  EXPECT_EQ(s.model().SelectedClass, 2);          // the last class in use
  EXPECT_EQ(s.model().Entries[1].EntryClass, 2);  // the "F" class was loaded last
  EXPECT_FALSE(s.p().report.FullPrintout);
  EXPECT_TRUE(s.terminal().Empty());
}

TEST(ScoringMenu, AnUnknownResultCodeEndsTheRunWithAMessage) {
  // The bad code is in race 2 of the first boat, so the message has to name that race and not the
  // first one read.
  const std::vector<Boat> boats = {{1, "Alpha", "120", {"020000", "DNQ", "015920"}},
                                   {1, "Bravo", "150", {"020140", "020050", "020050"}}};
  Session s(kItemOneToDestination);
  WriteRegatta(s.p(), boats);
  s.Keys("{Down}{Enter}");  // to the printer
  // The script ends while the message waits for a key, which leaves it on the screen to be
  // checked.
  EXPECT_THROW(ScoringMenu(s.p()), ScriptEnded);
  EXPECT_TRUE(OnScreen(s.p(), "Race 2, Alpha: the result \"DNQ\" is not a result code."));

  const Bytes before = s.ReadFile("fleet.fin");
  s.Keys(std::string(kItemOneToDestination) + "{Down}{Enter}a");
  ScoringMenu(s.p());
  EXPECT_FALSE(s.p().menus.CancelFlag);
  EXPECT_FALSE(s.p().report.KeyAfterOutput);  // the message has had its key
  EXPECT_FALSE(s.p().report.PrinterOn);       // the visit adds no page to an empty job
  // The printer was chosen as the destination, yet nothing reached it: the bad code is found
  // before any output.
  EXPECT_EQ(s.printer().text, "");
  EXPECT_EQ(s.ReadFile("fleet.fin"), before);
  EXPECT_TRUE(s.terminal().Empty());
}

// A printer that answers the readiness test and then takes no output, as one that jams or runs
// out of paper half-way.
class JammingPrinter : public MemoryPrinter {
 public:
  // Only writing fails. The readiness test is inherited, so the destination menu accepts this
  // printer and the failure comes in the middle of the run.
  bool Write(std::string_view) override { return false; }
};

struct JammedSession {
  test::TempDir dir;
  ScriptTerminal terminal;
  JammingPrinter printer;
  // Members are built in the order they are declared, and this one is built from the three above
  // it, so it has to stay last. It is also the first to be destroyed.
  Program p{terminal, printer, dir.path()};
};

TEST(ScoringMenu, APrinterThatFailsEndsThePrintoutWithAMessage) {
  JammedSession s;
  WriteRegatta(s.p);
  s.terminal.Push(kItemOneToDestination);
  s.terminal.Push("{Down}{Enter}");
  // The first run has no key for the message and stops on it; the second, below, adds that key and
  // shows the state the menu leaves behind.
  EXPECT_THROW(ScoringMenu(s.p), ScriptEnded);
  EXPECT_TRUE(OnScreen(s.p, "The printer stopped accepting output"));
  EXPECT_TRUE(OnScreen(s.p, "The regatta's files were not changed."));

  const Bytes before = ReadWholeFile(s.dir.path() / "fleet.fin", "test");
  s.terminal.Push(kItemOneToDestination);
  s.terminal.Push("{Down}{Enter}a");
  ScoringMenu(s.p);
  EXPECT_FALSE(s.p.menus.CancelFlag);
  EXPECT_FALSE(s.p.report.PrinterOn);  // the main menu sends nothing more to it
  EXPECT_FALSE(s.p.report.FullPrintout);
  // Two runs share this printer, so the test asks for at least one ended job and not an exact
  // number.
  EXPECT_GE(s.printer.jobs, 1);  // the job was ended
  EXPECT_EQ(ReadWholeFile(s.dir.path() / "fleet.fin", "test"), before);
  EXPECT_TRUE(s.terminal.Empty());
}

TEST(ScoringMenu, AFileThatFailsEndsThePrintoutWithAMessage) {
  Session s(std::string(kItemOneToDestination) + "{Down}{Down}{Enter}full.txt{Enter}");
  // On Linux this device can be opened like a file, but writing to it fails with "no space left".
  // Where it does not exist the test is skipped, not failed.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WriteRegatta(s.p());
  // The link carries the name typed in the script, so the menu opens what looks like an ordinary
  // file in the regatta's directory.
  std::filesystem::create_symlink("/dev/full", s.dir() / "full.txt");  // a disk that is full
  const Bytes before = s.ReadFile("fleet.fin");
  EXPECT_THROW(ScoringMenu(s.p()), ScriptEnded);
  EXPECT_TRUE(OnScreen(s.p(), "The file full.txt could not be written"));

  s.Keys(std::string(kItemOneToDestination) + "{Down}{Down}{Enter}full.txt{Enter}a");
  ScoringMenu(s.p());
  EXPECT_FALSE(s.p().menus.CancelFlag);
  // The message has already waited for a key, so the caller is not told to wait for another.
  EXPECT_FALSE(s.p().report.KeyAfterOutput);
  EXPECT_EQ(s.ReadFile("fleet.fin"), before);
  EXPECT_TRUE(s.terminal().Empty());
}

// The scoring stops end the program; the menu does not swallow them.
TEST(ScoringMenu, AScoringStopPassesThrough) {
  // "Z" is none of the method letters used in these tests, so the scoring shows its stop message,
  // takes the final "a" and throws ProgramExit. Bad result codes and failed output end as messages
  // in the menu, but this exception has to travel on to the caller.
  Session s(std::string(kItemOneToDestination) + kToFile + "a");
  WriteRegatta(s.p(), {{1, "Alpha", "", {"020000"}}}, "Z");
  EXPECT_THROW(ScoringMenu(s.p()), ProgramExit);
}

}  // namespace
}  // namespace kx
