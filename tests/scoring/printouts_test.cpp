// The race results and standings printouts on states set up directly, for the cases the golden
// regattas do not reach: field edge cases, DNC lines left out, screen pauses, the printer's page
// breaks, the ASCII file's end, failing outputs and the big-fleet tie.
#include "scoring/printouts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/scoring_run.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "shell/report_sink.hpp"
#include "support/regatta_fixture.hpp"
#include "support/scripted_prompts.hpp"
#include "support/session.hpp"

namespace kx {
namespace {

using test::Session;

// Splits at CR LF only, so a form feed stays inside its line. Text that ends in CR LF gives no
// extra empty line at the end, and empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // The form feed that ends a race printout has no line end after it; without this step it would
  // be lost, and the check for "\f" as the last line could not work.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// One race already scored, as the engine leaves it, for a class of `letter`.
struct RaceBoat {
  // A penalized boat carries its code twice, as the finish typed and as the code found; a boat
  // that finished has "" for the code.
  std::string racer, sail, finish, code;  // code: the penalty the engine found, or ""
  // Times are in seconds. A finish before the start gives negative ones, as -600 for a boat ten
  // minutes early.
  double handicap = 0, elapsed = 0, corrected = 0, points = 0;
};

// Fills race 1 of class 1 only. Nothing here sorts: the boats take entry numbers 1, 2, 3 in the
// order given, so a caller lists them in the order of their places.
void SetUpRace(Session& s, ScoringRunState& st, char letter, const std::vector<RaceBoat>& boats) {
  auto& m = s.model();
  m.SelectedClass = 1;
  m.ClassName[1] = "Test";
  st.System = DecodeScoringSystem(letter);
  st.Choices.ScoredRace = 1;
  // Starting from 0 with an increment before use makes the first boat entry 1; slot 0 stays
  // unused.
  m.EntryCount = 0;
  for (const RaceBoat& b : boats) {
    const int i = ++m.EntryCount;
    Entry& e = m.Entries[i];
    e.RacerName = b.racer;
    e.SailNumber = b.sail;
    e.FinishEntry[1] = b.finish;
    e.RaceScore[1] = b.points;
    // Work runs parallel to Entries: the same index i must serve both, or one boat's name would
    // print with another's times.
    st.Work[i].RacePenaltyCode = b.code;
    st.Work[i].HandicapUsed = b.handicap;
    st.Work[i].ElapsedTime = b.elapsed;
    st.Work[i].CorrectedTime = b.corrected;
  }
}

// Each case prints a single boat, so its line has a fixed place in the output. Rounding goes to
// the nearest second with halves up: 4474.6 becomes 4475 s, 01:14:35, and 5455.5 becomes 5456 s,
// 01:30:56. The penalty and one-design cases hold real numbers in their time fields on purpose, to
// show that the printout puts NA in their stead.
TEST(RaceResultsPrint, BriefLineFields) {
  struct Case {
    const char* what;
    char letter;
    RaceBoat boat;
    const char* line;
  } cases[] = {
      {"a morning finish loses its leading zero; corrected seconds are rounded",
       'H',
       {"BOAT", "1", "083015", "", 0, 5415, 4474.6, 0.75},
       "  1. BOAT         1              0    8:30:15  01:30:15   01:14:35    0.75"},
      {"a finish before the start: elapsed 00:00:00, corrected shown by its size after a minus",
       'C',
       {"EARLY", "2", "095000", "", 0.925, -600, -555, 0.75},
       "  1. EARLY        2         0.9250    9:50:00  00:00:00  -00:09:15    0.75"},
      {"Portsmouth numbers with one decimal; points from 10 on take one blank less",
       'R',
       {"DINGHY", "3", "113000", "", 83.6, 3600, 4306.2, 12.5},
       "  1. DINGHY       3           83.6   11:30:00  01:00:00   01:11:46   12.50"},
      {"one-design by time: no handicap, no elapsed or corrected time; 100 points and more",
       'T',
       {"LEVEL", "4", "120000", "", 1, 3600, 43200, 100},
       "  1. LEVEL        4          NA   12:00:00     NA         NA     100.00"},
      {"a penalty: its code for the finish, NA for the times, its handicap and its points",
       'H',
       {"LATE", "5", "DNF", "DNF", 204, 9999, 5007, 9},
       "  1. LATE         5            204     DNF        NA         NA       9.00"},
      {"names cut to 10 and sail numbers to 8",
       'H',
       {"NORTHERN LIGHTS", "CAN 77001", "114000", "", 99, 6000, 5455.5, 0.75},
       "  1. NORTHERN L   CAN 7700      99   11:40:00  01:40:00   01:30:56    0.75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    ScoringRunState st;
    SetUpRace(s, st, c.letter, {c.boat});
    s.p().report.PrinterOn = true;
    PrintRaceResults(s.p(), st);
    const auto lines = Lines(s.printer().text);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[6], c.line);
    EXPECT_EQ(lines[7], "");
  }
}

// The label is the first place of a run of equal points. With 0.75, 2.5, 2.5, 4, places 2 and 3
// are both numbered 2 and the next boat is 4, not 3: a tie uses up the numbers it covers.
TEST(RaceResultsPrint, EqualPointsShareTheBestPositionNumber) {
  struct Case {
    std::vector<double> points;
    std::vector<int> positions;
  } cases[] = {
      {{0.75, 2.5, 2.5, 4}, {1, 2, 2, 4}},
      {{1.375, 1.375, 3}, {1, 1, 3}},
      {{0.75, 2, 3, 4, 5, 6, 7, 8, 9, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},  // two DNFs at 9, 10
      {{3, 3, 3, 3, 3}, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int> positions;
    // Places count from 1, while the vector counts from 0; the lambda makes up the difference with
    // k - 1.
    for (int place = 1; place <= static_cast<int>(c.points.size()); ++place)
      positions.push_back(PositionLabel(place, [&](int k) { return Real6(c.points[k - 1]); }));
    EXPECT_EQ(positions, c.positions);
  }
}

TEST(RaceResultsPrint, DncLinesAreLeftOutWhenAskedAndNothingElseChanges) {
  Session s;
  ScoringRunState st;
  // ABSENT stands second in the order although its 4 points exceed SECOND's 2, so leaving it out
  // makes a gap in the middle of the numbering that the test can see.
  SetUpRace(s, st, 'H',
            {{"FIRST", "1", "110000", "", 150, 3600, 2700, 0.75},
             {"ABSENT", "2", "DNC", "DNC", 150, 0, 9000, 4},
             {"SECOND", "3", "111000", "", 150, 4200, 3300, 2}});
  s.p().report.PrinterOn = true;
  s.p().report.PrintDncs = false;
  PrintRaceResults(s.p(), st);
  const std::string& text = s.printer().text;
  EXPECT_EQ(text.find("ABSENT"), std::string::npos);
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 11u);  // six header lines, two entries of two lines, the form feed
  EXPECT_EQ(lines[6].substr(0, 10), "  1. FIRST");
  EXPECT_EQ(lines[8].substr(0, 11), "  3. SECOND");  // the DNC keeps its place number
  EXPECT_EQ(lines[10], "\f");
}

// The file and the printer get the same entry but end differently. In the file, five line ends
// follow the entry's text: its own, its empty line and the three after the race. On the printer
// the form feed comes straight after the empty line, with no line end behind it.
TEST(RaceResultsPrint, TheFileGetsThreeEmptyLinesAfterARaceAndThePrinterAFormFeed) {
  Session s;
  ScoringRunState st;
  SetUpRace(s, st, 'T', {{"ONLY", "1", "120000", "", 1, 3600, 43200, 0.75}});
  Program& p = s.p();
  ASSERT_TRUE(OpenAsciiFile(p, s.dir() / "race.txt"));
  p.report.AsciiFileOn = true;
  p.report.PrinterOn = true;
  PrintRaceResults(p, st);
  // Closed before it is read back, so that all of the output is in the file.
  CloseAsciiFile(p);
  const Bytes bytes = s.ReadFile("race.txt");
  const std::string file(bytes.begin(), bytes.end());
  const std::string entry =
      "  1. ONLY         1          NA   12:00:00     NA         NA       0.75";
  EXPECT_TRUE(file.ends_with(entry + "\r\n\r\n\r\n\r\n\r\n")) << file;
  EXPECT_TRUE(s.printer().text.ends_with(entry + "\r\n\r\n\f")) << s.printer().text;
}

// Corrected times rise by one second a boat (3001, 3002 and so on) and no points are equal, so
// boat i has place i and position number i.
std::vector<RaceBoat> Finishers(int n) {
  std::vector<RaceBoat> boats;
  for (int i = 1; i <= n; ++i)
    boats.push_back({"BOAT " + std::to_string(i), std::to_string(i), "120000", "", 150, 3600,
                     3000.0 + i, i == 1 ? 0.75 : i});
  return boats;
}

TEST(RaceResultsPrint, ScreenOnlyPausesAfterEveryFifthEntryAndAfterTheRace) {
  Session s;
  ScoringRunState st;
  SetUpRace(s, st, 'H', Finishers(12));
  // Three keys for twelve entries: one after the fifth, one after the tenth and one after the
  // race. A further pause would run out of script and throw ScriptEnded; one fewer would leave a
  // key behind, which the Empty check catches.
  s.Keys("abc");
  PrintRaceResults(s.p(), st);
  EXPECT_TRUE(s.terminal().Empty());

  // Without an answer the first pause waits, on row 25, with the fifth entry just above it.
  Session t;
  ScoringRunState st2;
  SetUpRace(t, st2, 'H', Finishers(12));
  // No keys are scripted, so the first pause throws and leaves the screen as it stood at that
  // moment, for the row checks below.
  EXPECT_THROW(PrintRaceResults(t.p(), st2), ScriptEnded);
  EXPECT_EQ(t.TrimmedRow(25), "Press Any key to continue:");
  EXPECT_EQ(t.Row(23).substr(0, 11), "  5. BOAT 5");
  EXPECT_EQ(t.Row(24).substr(0, 4), "    ");
}

TEST(RaceResultsPrint, APositionClassHasNoRaceResults) {
  Session s;
  ScoringRunState st;
  SetUpRace(s, st, 'F', Finishers(3));
  // The printer must be on here: with it off, its text would be empty for other reasons and the
  // check would prove nothing.
  s.p().report.PrinterOn = true;
  PrintRaceResults(s.p(), st);
  EXPECT_EQ(s.printer().text, "");
}

TEST(RaceResultsPrint, AnOutputThatFailsEndsThePrintout) {
  {
    SCOPED_TRACE("printer");
    Session s;
    ScoringRunState st;
    SetUpRace(s, st, 'H', Finishers(3));
    s.p().report.PrinterOn = true;
    s.printer().ready = false;
    EXPECT_THROW(PrintRaceResults(s.p(), st), OutputFailed);
  }
  {
    SCOPED_TRACE("a full disk");
    Session s;
    ScoringRunState st;
    SetUpRace(s, st, 'H', Finishers(3));
    // On Linux this device opens normally but refuses every write for lack of space, so opening
    // succeeds and the failure comes only with the output.
    ASSERT_TRUE(OpenAsciiFile(s.p(), "/dev/full"));
    s.p().report.AsciiFileOn = true;
    // The error has to come out of the printout itself; the file is never closed here, so one that
    // showed up only on closing would fail the test.
    EXPECT_THROW(PrintRaceResults(s.p(), st), OutputFailed);
  }
}

// A cell is six characters wide. Mark 'x' prints no letter and leaves room for two decimals;
// another mark takes the last column and costs a decimal, so 9 with 'f' is "  9.0f". A score of 0
// stands for a thrown-out race and prints T, with the mark after it if there is one. 1000 with two
// decimals would need seven characters, so it drops to one.
TEST(StandingsPrint, RaceCells) {
  struct Case {
    double score;
    char mark;
    const char* cell;
  } cases[] = {
      {2, 'x', "  2.00"},    {9, 'f', "  9.0f"},     {0, 'x', "   T  "},     {0, 'f', "   Tf "},
      {4.5, 'r', "  4.5r"},  {12.75, 'x', " 12.75"}, {1.375, 'x', "  1.38"}, {13, 'd', " 13.0d"},
      {1000, 'x', "1000.0"},  // a typed RCP score never widens the column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(RaceCell(c.score, c.mark), c.cell);
  }
}

// The row is 46 characters whatever the number of races: six cells of 6, one blank after the
// first, two between the others and one at the end, 36 + 1 + 8 + 1. The fixed width keeps the
// totals column in line.
TEST(StandingsPrint, RaceRowHasSixCellsWithBlanksAfterTheLastRace) {
  Entry e;
  for (int r = 1; r <= MaxRaces; ++r) {
    e.RaceScore[r] = r;
    e.RaceMark[r] = 'x';
  }
  e.RaceScore[8] = 0;
  e.RaceMark[8] = 's';
  EXPECT_EQ(RaceRow(e, 7, 8), "  7.00    Ts  " + std::string(32, ' '));
  EXPECT_EQ(RaceRow(e, 19, 24), " 19.00  20.00   21.00   22.00   23.00   24.00 ");
  // A last race below the first means no race to show, and the row is all blanks.
  EXPECT_EQ(RaceRow(e, 1, 0), std::string(46, ' '));
}

// Standings of `entries` boats over `races` races, every boat with a point per race more than
// the one above it, so no two share a position.
void SetUpStandings(Session& s, ScoringRunState& st, int entries, int races) {
  auto& m = s.model();
  m.SelectedClass = 1;
  m.EntryCount = entries;
  st.Choices.RacesToScore = races;
  for (int i = 1; i <= entries; ++i) {
    Entry& e = m.Entries[i];
    e.RacerName = "BOAT " + std::to_string(i);
    e.SailNumber = std::to_string(i);
    Real6 total;
    for (int r = 1; r <= races; ++r) {
      e.RaceScore[r] = i;
      e.RaceMark[r] = 'x';
      total += e.RaceScore[r];
    }
    // SeriesTotal and CountedTotal differ on purpose. One boat over 20 races has 1 in the first
    // and 20 in the second, and the printed 20.00 shows which of them reaches the paper.
    st.Work[i].SeriesTotal = Real6(i);
    st.Work[i].CountedTotal = total;
    st.Work[i].PrintLabel = "Yacht " + std::to_string(i);
  }
}

// Twenty races make four rows: 1 to 6, 7 to 12, 13 to 18, then 19 and 20 with blanks behind them.
// The total stands on the first row only. In the full layout the label and total have a line of
// their own, and the sail number leads the first row of races.
TEST(StandingsPrint, BlocksGrowARowEverySixRaces) {
  Session s;
  ScoringRunState st;
  SetUpStandings(s, st, 1, 20);
  s.p().report.PrinterOn = true;
  PrintStandings(s.p(), st);
  const auto lines = Lines(s.printer().text);
  ASSERT_GE(lines.size(), 16u);
  const std::string cells = "  1.00   1.00    1.00    1.00    1.00    1.00 ";
  EXPECT_EQ(lines[11], "  1. BOAT 1     1     " + cells + "   20.00");
  EXPECT_EQ(lines[12], std::string(22, ' ') + cells);
  EXPECT_EQ(lines[13], std::string(22, ' ') + cells);
  EXPECT_EQ(lines[14], std::string(22, ' ') + "  1.00   1.00 " + std::string(32, ' '));
  EXPECT_EQ(lines[15], "");

  Session full;
  ScoringRunState st2;
  SetUpStandings(full, st2, 1, 8);
  full.p().report.PrinterOn = true;
  full.p().report.FullPrintout = true;
  PrintStandings(full.p(), st2);
  const auto full_lines = Lines(full.printer().text);
  ASSERT_GE(full_lines.size(), 15u);
  EXPECT_EQ(full_lines[11], "  1. " + FitText("Yacht 1", 60) + "    8.00");
  EXPECT_EQ(full_lines[12], "     1" + std::string(14, ' ') + cells);
  EXPECT_EQ(full_lines[13], std::string(20, ' ') + "  1.00   1.00 " + std::string(32, ' '));
  EXPECT_EQ(full_lines[14], "");
  // PrintStandings writes to the state it is given: the seven characters of "Yacht 1" are padded
  // in place.
  EXPECT_EQ(st2.Work[1].PrintLabel.Length(), 60);  // the label itself is brought to 60
}

// The positions after which the printer text has a form feed, in order.
std::vector<int> PageBreaks(const std::string& printed) {
  std::vector<int> breaks;
  int position = 0;
  for (const std::string& line : Lines(printed)) {
    // Looked at before the position is updated, so a form feed counts for the boat printed above
    // it. Two breaks after one boat give its number twice, as in 15, 15.
    if (line.find('\f') != std::string::npos) breaks.push_back(position);
    // A boat's first line has its number right-aligned in three columns and then a point. Rows of
    // further races begin with blanks and fail the digit test, so they leave the position alone.
    if (line.size() > 4 && line[3] == '.' && line[2] >= '0' && line[2] <= '9')
      position = std::stoi(line.substr(0, 3));
  }
  return breaks;
}

// Rows per boat depend on the number of races, so the breaks move with it. Above six races two
// tables are at work, one for rows and one for blocks, and either can end the page.
TEST(StandingsPrint, PrinterPageBreaks) {
  struct Case {
    const char* what;
    bool full;
    int races, entries;
    std::vector<int> breaks;
  } cases[] = {
      {"brief, 10 races: the second-row table and the block table both break after 15",
       false,
       10,
       40,
       {15, 15, 32, 35}},
      {"full, 12 races", true, 12, 40, {12, 15, 25, 35, 38}},
      {"brief, up to 6 races: only the block table, after 40 and 80", false, 6, 85, {40, 80}},
      {"full, 18 races", true, 18, 25, {10, 15, 21}},
      {"brief, 18 races", false, 18, 40, {11, 15, 35, 37}},
      {"full, 24 races", true, 24, 20, {8, 15, 17}},
      {"brief, 24 races", false, 24, 20, {9, 15, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    ScoringRunState st;
    SetUpStandings(s, st, c.entries, c.races);
    s.p().report.PrinterOn = true;
    s.p().report.FullPrintout = c.full;
    PrintStandings(s.p(), st);
    EXPECT_EQ(PageBreaks(s.printer().text), c.breaks);
  }
}

TEST(StandingsPrint, PageBreakBytes) {
  Session s;
  ScoringRunState st;
  SetUpStandings(s, st, 15, 10);
  s.p().report.PrinterOn = true;
  PrintStandings(s.p(), st);
  const std::string& text = s.printer().text;
  // Position 15: its second row, the row table's break, the block's empty line, the block
  // table's break (two line ends, form feed, line end); then the end of the standings.
  const std::string second_row = std::string(22, ' ') + RaceRow(s.model().Entries[15], 7, 10);
  EXPECT_TRUE(text.ends_with(second_row + "\r\n\f\r\n\r\n\r\n\r\n\f\r\n\r\n\r\n")) << text;
}

// What counts is the size of the class, not the position passed: the run with 40 boats goes by
// positions 15 and 35 and must still have no form feed anywhere in its file.
TEST(StandingsPrint, TheFileEndsWithAFormFeedOnlyForSomeClassSizes) {
  struct Case {
    int entries;
    const char* end;  // after the last block's empty line
  } cases[] = {{15, "\f\r\n\r\n\r\n"}, {14, "\r\n\r\n"}, {35, "\f\r\n\r\n\r\n"}, {40, "\r\n\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    Session s;
    ScoringRunState st;
    SetUpStandings(s, st, c.entries, 3);
    Program& p = s.p();
    ASSERT_TRUE(OpenAsciiFile(p, s.dir() / "standings.txt"));
    p.report.AsciiFileOn = true;
    PrintStandings(p, st);
    CloseAsciiFile(p);
    const Bytes bytes = s.ReadFile("standings.txt");
    const std::string file(bytes.begin(), bytes.end());
    // The last block: three races of `entries` points each, its total, its empty line.
    const std::string total = std::to_string(3 * c.entries) + ".00";
    EXPECT_TRUE(file.ends_with(total + "\r\n\r\n" + c.end)) << file.substr(file.size() - 40);
    EXPECT_EQ(file.find('\f') != std::string::npos, c.end[0] == '\f');
  }
}

// Two keys for twelve positions, after the fifth and the tenth. Unlike the race results, the
// standings do not pause again at the end.
TEST(StandingsPrint, ScreenOnlyPausesAfterEveryFifthPosition) {
  Session s("ab");
  ScoringRunState st;
  SetUpStandings(s, st, 12, 3);
  PrintStandings(s.p(), st);
  EXPECT_TRUE(s.terminal().Empty());
}

// Sixty boats that came to no race (DNC: no competitors + 1 = 1 point each) are tied whatever the
// tie-break does: all 61 of its passes meet them still tied, so each boat prints the 1 point it
// scored, and all share position 1.
TEST(StandingsPrint, ABigFleetTiedThroughEveryPassPrintsItsCountedTotals) {
  Session s;
  Program& p = s.p();
  test::RegattaTable big{
      .name = "big", .classes = {{1, "Big fleet", "H", {"10:00:00"}}}, .selected_class = 1};
  // No finish is given for any boat, which is what makes each of them a DNC.
  for (int i = 1; i <= 60; ++i)
    big.entries.push_back(
        {.racer = "BOAT " + std::to_string(i), .sail = std::to_string(i), .handicap = "150"});
  test::MakeRegatta(s, big);
  ASSERT_TRUE(OpenAsciiFile(p, s.dir() / "big.txt"));
  p.report.AsciiFileOn = true;
  ScoringChoices choices;
  choices.RacesToScore = 1;
  // Race results lines also contain ". BOAT ", so they have to stay out of the file for the count
  // of 60 to hold.
  choices.StandingsOnly = true;
  test::ScriptedScoringPrompts prompts;
  const ScoringRunState st = ScoringRun(p, choices, prompts);
  CloseAsciiFile(p);
  ASSERT_EQ(st.Work[1].TieBreakCounts.size(), 61u);  // tied through every pass

  const Bytes bytes = s.ReadFile("big.txt");
  int blocks = 0;
  for (const std::string& line : Lines(std::string(bytes.begin(), bytes.end()))) {
    if (line.find(". BOAT ") == std::string::npos) continue;
    ++blocks;
    EXPECT_EQ(line.substr(0, 4), "  1.") << line;
    // The race cell also reads 1.00, but blanks fill its row up to the total, so what ends the
    // line is the total itself.
    EXPECT_TRUE(line.ends_with("   1.00")) << line;
  }
  // Guards the loop above, whose checks would pass unnoticed if no line matched.
  EXPECT_EQ(blocks, 60);
}

}  // namespace
}  // namespace kx
