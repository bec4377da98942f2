#include "scoring/scoring_menu.hpp"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.hpp"
#include "scoring/scoring_menu_prompts.hpp"
#include "scoring/scoring_run.hpp"
#include "screen/boxes.hpp"
#include "screen/choosers.hpp"
#include "screen/line_input.hpp"
#include "screen/menus.hpp"
#include "screen/message_box.hpp"
#include "screen/placed_text.hpp"
#include "shell/output_menu.hpp"
#include "shell/program.hpp"
#include "shell/regatta_selection.hpp"
#include "shell/report_sink.hpp"

namespace kx {

namespace {

// Room for any sensible answer; a longer one sounds the tone.
constexpr int kNumberLength = 8;

const BarMenuSpec& ScoringMenuSpec() {
  static const BarMenuSpec spec = [] {
    BarMenuSpec s;
    s.column = 15;
    s.rows = {12, 13, 14, 15, 17};
    s.texts = {
        "1. Score the ENTIRE REGATTA - Class by class. ",
        "2. Score only a SINGLE RACE.",
        "3. Print out FINAL STANDINGS -- not individual races.",
        "4. Score the entire regatta - all classes, all races",
        " X. QUIT. ",
    };
    s.hash_text = VersionLine;
    s.draw_fixed = [](ScreenContext& c) {
      c.screen.ClrScr();
      WriteTexts(c.screen,
                 {
                     {3, 1, "             Do you wish to score a single race, or"},
                     {4, 1, "            do you wish to score the entire regatta?"},
                     {6, 1,
                      "Please note:  The option to score a single race is not available for "
                      "level"},
                     {7, 1,
                      "one-design  (non-handicap) scoring.  To see the results of level "
                      "one-design"},
                     {8, 1, "races in which you are not using handicap formulas, choose #1 below."},
                     {21, 3, "         Move the SELECTION BAR with the up and down arrows, then"},
                     {22, 3, "                       Press Enter to process: "},
                 });
    };
    return s;
  }();
  return spec;
}

// A number typed by the user: blanks around it are allowed, a sign or anything else is not.
// Large values saturate; the caller bounds them anyway.
bool ReadTypedNumber(std::string_view text, int& value) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  value = 0;
  for (size_t i = first; i <= last; ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') return false;
    value = std::min(value * 10 + (ch - '0'), 1000);
  }
  return true;
}

// The run did not finish: the user is told why, no later step of the visit adds to it, and the
// printer job holds what was printed so far.
void AbandonRun(Program& p, const std::vector<std::string>& lines) {
  auto& r = p.report;
  r.FullPrintout = false;
  r.KeyAfterOutput = false;  // the message has had its key
  if (r.PrinterOn) {
    p.printer.EndJob();
    r.PrinterOn = false;
  }
  ShowMessage(p, lines);
}

// The page of what was scored, to an .html or .csv file; the lines that tell of a failure, or
// none.
std::vector<std::string> WriteResultsPage(Program& p, const ResultsPublisher& pages) {
  try {
    WriteFilePage(p, pages.PageFor(p, p.report.AsciiKind));
  } catch (const OutputFailed& e) {
    return {e.message};
  }
  return {};
}

// Runs the engine; a printout that cannot be written or a result that is not a known code ends
// the run with a message instead of the program. The scoring stops are ProgramExit and pass.
// An .html or .csv file gets no text lines: the results are collected while the run goes and
// written as one page when it ends, however it ends, so the page holds what was scored as a
// text file holds what was printed.
template <typename Run>
void RunEngine(Program& p, const ResultsPublisherFactory& publisher, Run run) {
  auto& r = p.report;
  std::unique_ptr<ResultsPublisher> made;
  if (r.AsciiFileOn && r.AsciiFile && r.AsciiKind != AsciiFileKind::Text && publisher)
    made = publisher();
  const bool page = made != nullptr;
  ScreenScoringPrompts prompts(p, made.get());
  struct Release {
    bool& hold;
    ~Release() { hold = false; }
  } release{r.HoldFileText};
  r.HoldFileText = page;
  std::vector<std::string> lines;  // why the run did not finish, or why the page is missing
  try {
    run(prompts);
  } catch (const UnknownPenaltyCode& e) {
    lines = e.MessageLines();
  } catch (const OutputFailed& e) {
    lines = {e.message, "The regatta's files were not changed."};
  } catch (const ProgramExit&) {
    if (page) {
      if (const auto failed = WriteResultsPage(p, *made); !failed.empty()) ShowMessage(p, failed);
    }
    throw;
  }
  if (page) {
    const auto failed = WriteResultsPage(p, *made);
    lines.insert(lines.end(), failed.begin(), failed.end());
    if (!failed.empty() && lines.size() == failed.size())
      lines.push_back("The regatta's files were not changed.");
  }
  if (!lines.empty()) AbandonRun(p, lines);
}

void ShowPositionClassRefusal(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  for (const char* line : {
           "Sorry, but this option is not available for level one-design",
           "races, since this option scores races by applying a handicap",
           "number to the time of finish",
           "",
           "Level one-design scoring does not use a time of finish, but",
           "uses the finish position.",
           "",
           "Use the Series or Regatta scoring selection to see the results",
           "for this class.",
           "",
           "Press any key to continue:",
       })
    s.WriteLine(line);
  GetKey(p);
}

}  // namespace

int AskRaceNumber(Program& p, std::string_view prompt, int lowest) {
  Screen& s = p.screen;
  bool again = false;
  for (;;) {
    s.ClrScr();
    s.WriteAt(prompt, 10, 10, NormalAttr);
    if (again) {
      const std::string hint = "Please type a number from " + std::to_string(lowest) + " to " +
                               std::to_string(MaxRaces) + ".";
      s.WriteAt(hint, 12, 10, NormalAttr);
    }
    s.GotoXY(10 + static_cast<int>(prompt.size()), 10);
    int value = 0;
    if (ReadTypedNumber(ReadLine(p, kNumberLength), value) && value >= lowest)
      return std::min(value, MaxRaces);
    Beep(p);
    again = true;
  }
}

bool ChooseScoringClass(Program& p) {
  Screen& s = p.screen;
  s.ClrScr();
  DrawWideBox(p);
  WriteTexts(s, {
                    {2, 4, "         FIRST: SELECT THE CLASS TO BE SCORED"},
                    {5, 7, "Choose the class you wish to score"},
                    {6, 7, "From the current classes listed at"},
                    {7, 7, "The right side of the screen: "},
                    {10, 7, "Use the up and down arrows to select"},
                    {11, 7, "the class to be scored."},
                    {14, 7, "Press Enter to process: "},
                });
  p.menus.ClassChooserLine = 1;
  ClassChooser(p);
  return !p.menus.CancelFlag;
}

void RacesDialog(Program& p, ScoringChoices& choices) {
  Screen& s = p.screen;
  const std::string n = std::to_string(choices.ApparentRaceCount);
  s.ClrScr();
  s.WriteAt("            SELECT THE RACES YOU WISH TO SCORE", 2, 1, NormalAttr);
  s.GotoXY(1, 5);
  s.WriteLine("          There are apparently " + n + " races in this series.");
  s.WriteLine();
  s.WriteLine("          To score " + n + " races, select \"Yes\" below.");
  s.WriteLine("          If you select \"No\", you will be given the option");
  s.WriteLine("          of selecting the number of races to be scored.");
  s.WriteLine();
  s.Write("          Do you wish to score " + n + " races? ");
  if (YesNoChooser(p)) {
    choices.RacesToScore = std::clamp(choices.ApparentRaceCount, 0, MaxRaces);
  } else {
    choices.RacesToScore = AskRaceNumber(p, "How many races do you wish to score? ", 0);
  }
}

namespace {

int AskThrowOuts(Program& p, bool& left_by_hash) {
  Screen& s = p.screen;
  s.ClrScr();
  DrawNarrowBox(p);
  WriteTexts(s, {
                    {2, 1, "     THIRD: HOW MANY THROW-OUT RACES IN THIS REGATTA"},
                    {5, 7, "Select the Number of THROW-OUT"},
                    {6, 7, "races for this regatta. "},
                    {9, 7, "Use the up and down arrows to select"},
                    {10, 7, "the number of throw-out races."},
                    {13, 7, "Press Enter to process: "},
                });
  static constexpr const char* kChoices[] = {"  0  ", "  1  ", "  2  ", "  3  ", "  4  ", "  5  ",
                                             "  6  ", "  7  ", "  8  ", "  9  ", " 10  ", " 11  "};
  for (auto& item : p.menus.MenuItems) item.Clear();
  int k = 0;
  for (const char* text : kChoices) p.menus.MenuItems[++k] = text;
  p.menus.CancelFlag = false;
  return NumberChooser(p, k, &left_by_hash);
}

}  // namespace

bool ThrowOutDialog(Program& p, ScoringChoices& choices) {
  // "#" only shows the version: it is no choice of 11 throw-outs, so the question comes again.
  for (;;) {
    bool left_by_hash = false;
    const int line = AskThrowOuts(p, left_by_hash);
    if (p.menus.CancelFlag) return false;
    if (left_by_hash) continue;
    choices.ThrowOutCount = line - 1;
    return true;
  }
}

bool ScoringDestination(Program& p) {
  p.screen.ClrScr();
  if (!OutputMenu(p)) return false;
  ShowWorking(p);
  return true;
}

void ScoreClassByClass(Program& p, bool standings_only, const ResultsPublisherFactory& publisher) {
  p.report.AsciiFileOn = false;
  p.report.PrinterOn = false;
  if (!ChooseScoringClass(p)) return;
  p.screen.ClrScr();
  ScoringChoices choices;
  choices.StandingsOnly = standings_only;
  choices.ApparentRaceCount = ApparentRaceCount(p);
  RacesDialog(p, choices);
  if (!ThrowOutDialog(p, choices) || !ScoringDestination(p)) return;
  RunEngine(p, publisher, [&](ScoringPrompts& prompts) { ScoringRun(p, choices, prompts); });
  p.report.FullPrintout = false;
}

void ScoreSingleRace(Program& p, const ResultsPublisherFactory& publisher) {
  p.menus.CancelFlag = false;
  p.report.AsciiFileOn = false;
  p.report.PrinterOn = false;
  if (!ChooseScoringClass(p)) return;
  if (ScoredByPosition(SelectedClassSystem(p))) {
    ShowPositionClassRefusal(p);
    return;
  }
  ScoringChoices choices;
  choices.ScoredRace = AskRaceNumber(p, "Which race do you wish to score? ", 1);
  choices.ThrowOutCount = 0;
  if (!ScoringDestination(p)) return;
  RunEngine(p, publisher, [&](ScoringPrompts& prompts) { SingleRaceRun(p, choices, prompts); });
  p.report.FullPrintout = false;
}

void ScoreAllClasses(Program& p, const ResultsPublisherFactory& publisher) {
  p.report.AsciiFileOn = false;  // the printer keeps its setting until the output menu
  ScoringChoices choices;
  choices.ApparentRaceCount = ApparentRaceCount(p);
  RacesDialog(p, choices);
  if (!ThrowOutDialog(p, choices) || !ScoringDestination(p)) return;
  // Full printouts stay chosen when the series stops at a class without a scoring method.
  RunEngine(p, publisher, [&](ScoringPrompts& prompts) { AllClassesRun(p, choices, prompts); });
}

void ScoringMenu(Program& p, const ResultsPublisherFactory& publisher) {
  switch (BarMenu(p, ScoringMenuSpec())) {
    case 1:
      p.report.KeyAfterOutput = true;
      ScoreClassByClass(p, false, publisher);
      break;
    case 2:
      ScoreSingleRace(p, publisher);
      break;
    case 3:
      p.report.KeyAfterOutput = true;
      ScoreClassByClass(p, true, publisher);
      break;
    case 4:
      ScoreAllClasses(p, publisher);
      break;
    default:
      // The quit item has set CancelFlag. "#" ran nothing either, so the visit has nothing to
      // close: without the flag the main menu would eject a page on a printer left on from an
      // earlier visit.
      p.menus.CancelFlag = true;
      break;
  }
}

}  // namespace kx
