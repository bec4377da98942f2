/*
 * Lets the user choose one configuration item per visit and runs its screen, most of which change
 * p.settings and then call SaveSettings. Penalties pass through a working copy in p.work: it is
 * filled from the settings, shown as text in the grid, checked, read back and stored in both
 * places. Which penalty screen appears depends on the scoring rules, and those are chosen in the
 * screen that follows the first place points.
 */
#include "app/options_menu.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/numbers.hpp"
#include "entry/penalty_table_mode.hpp"
#include "screen/choosers.hpp"
#include "screen/line_input.hpp"
#include "screen/menus.hpp"
#include "screen/placed_text.hpp"
#include "shell/output_menu.hpp"
#include "shell/program.hpp"
#include "shell/settings.hpp"
#include "skippers/sort_menu.hpp"

namespace kx {

namespace {

// The item texts are shared through p.menus, so the list is wiped before it is filled; otherwise
// the entries of a longer list would remain behind a shorter one.
void ClearMenuItems(Program& p) {
  for (auto& item : p.menus.MenuItems) item.Clear();
}

// ---- The menu ----------------------------------------------------------------------------

struct ConfigurationItem {
  int row;
  // Shown in the indicator only. The key tests in ConfigurationChoice are written out separately,
  // so a key changed here must be changed there too.
  char key;
  const char* text;
};

// X must stay the last item: the X key jumps to this number, and moving up from item 1 wraps to
// it.
constexpr int ConfigurationItems = 7;
constexpr std::array<ConfigurationItem, ConfigurationItems> kItems{{
    {7, '1', " 1. Configure Penalties for DNS, DSQ, DNF etc."},
    {8, '2', " 2. Configure for a 12 hour clock or a 24 hour clock"},
    {9, '3', " 3. Configure Final Results Printouts"},
    {10, '4', " 4. Change to \"1\" for first place rather than \"3/4\" "},
    {11, '5', " 5. Turn Automatic Tiebreaker Procedure ON or OFF"},
    {12, '6', " 6. Unused -- Reserved for expansion "},
    {14, 'X', " X. EXIT from the Configuration menu "},
}};
constexpr int MenuColumn = 7;
constexpr int IndicatorRow = 21, IndicatorColumn = 61;

// The configuration menu takes a key set of its own (F1 sounds the tone, "7" to "9" and "C" are
// read and ignored), so it runs its own bar loop. Returns the item chosen with Enter.
int ConfigurationChoice(Program& p) {
  Screen& s = p.screen;
  ClearMenuItems(p);
  // Menu items count from 1 and kItems from 0, hence the shift by one; item 7 takes its text from
  // kItems[6].
  for (int i = 1; i <= ConfigurationItems; ++i) p.menus.MenuItems[i] = kItems[i - 1].text;
  int current = 1;

  auto draw_item = [&](int i, uint8_t attr) {
    s.WriteAt(p.menus.MenuItems[i], kItems[static_cast<size_t>(i - 1)].row, MenuColumn, attr);
  };
  auto show_current = [&] {
    draw_item(current, HighlightAttr);
    const char key = kItems[static_cast<size_t>(current - 1)].key;
    s.WriteAt(std::string{' ', key, ' '}, IndicatorRow, IndicatorColumn, HighlightAttr);
    // GotoXY takes the column first, while WriteAt takes the row first. The cursor is left on the
    // indicator after every redraw.
    s.GotoXY(IndicatorColumn, IndicatorRow);
  };
  auto move_to = [&](int item) {
    // The old item is drawn in normal video before current changes; the other way round, its
    // highlight would stay on the screen.
    draw_item(current, NormalAttr);
    current = item;
    show_current();
  };
  auto draw_menu = [&] {
    s.NormalVideo();
    s.ClrScr();
    s.WriteAt("PROGRAM CONFIGURATION OPTIONS AND UTILITIES", 5, 20, NormalAttr);
    for (int i = 1; i <= ConfigurationItems; ++i) draw_item(i, NormalAttr);
    s.WriteAt("Option: ", 21, 52, NormalAttr);
    s.WriteAt("Press F1 for HELP.  Use arrow keys to move cursor and Press ENTER to select", 23, 1,
              NormalAttr);
    s.WriteAt("your choice.    Or Type in the number of the option chosen and press Enter: ", 24, 1,
              NormalAttr);
    show_current();
  };

  draw_menu();
  for (;;) {
    // Only the key code counts, so the plain letters "H" and "P" move like the arrows.
    const uint8_t code = GetKey(p).code;
    // Enter is the one way out of the loop. Digits and X only move the highlight, so a choice can
    // still be changed before it is confirmed.
    if (code == code::Enter) return current;
    if (code == scan::Up) {
      // The bar wraps at both ends: up from 1 goes to 7, and down from 7 goes to 1.
      move_to(current == 1 ? ConfigurationItems : current - 1);
    } else if (code == scan::Down) {
      move_to(current == ConfigurationItems ? 1 : current + 1);
    } else if (code >= '1' && code <= '6') {
      // The digit's code less that of '0' is the item number, so '4' gives 4. Only 1 to 6 come
      // here, because the seventh item answers to X.
      move_to(code - '0');
    } else if ((code >= '7' && code <= '9') || code == 'C' || code == 'c') {
      // Read and ignored.
    } else if (code == 'X' || code == 'x') {
      current = ConfigurationItems;
      // Unlike the other moves, this one redraws the whole screen, which also wipes a version line
      // written by '#'.
      draw_menu();
    } else if (code == '#') {
      s.WriteAt(VersionLine, 21, 1, NormalAttr);
    } else {
      Beep(p);
    }
  }
}

// ---- Penalties ---------------------------------------------------------------------------

// The table's rows, top to bottom.
constexpr std::array<Penalty, PenaltyTableMode::TableRows> kRowPenalty{
    Penalty::DNF, Penalty::DSQ, Penalty::DNS, Penalty::DNC, Penalty::PMS, Penalty::RET};

// These labels must keep the order of kRowPenalty, as both are indexed by table row. Each must
// also begin with its three-letter code, which ConfigurePenalties cuts out for its refusal
// message.
const std::array<std::string, PenaltyTableMode::TableRows> kPenaltyLabels{
    "DNF (Did Not Finish).........:  ", "DSQ (Disqualified)...........:  ",
    "DNS (Did Not Start)..........:  ", "DNC (Did Not Compete)........:  ",
    "PMS (PreMature Start)........:  ", "RET (Retired after Finishing):  "};

// Option 0 is no option: its blank description wipes the previous one while the row waits for
// a proper choice.
const std::array<std::string, 6> kOptionDescriptions{std::string(29, ' '),
                                                     "  Number of finishers   plus ",
                                                     "  Number of starters    plus ",
                                                     "  Number of competitors plus ",
                                                     "  Number of entries     plus ",
                                                     "  Arbitrary Number      plus "};

constexpr int FirstTableLine = 12;  // row r is on screen line r + 11
constexpr int FirstBasis = 1, LastBasis = 5;

// Scoring counts every basis outside 1..4 as the arbitrary number, so a stored value outside
// 1..5 is shown as option 5: the screen shows what will be scored.
int ShownBasis(int basis) {
  // A stored 3 stays 3, while a stored 0 or 9 becomes 5. Since the table is stored from what it
  // shows, ending the penalty screen also replaces such a value with 5 in the settings.
  return basis >= FirstBasis && basis <= LastBasis ? basis : PenaltyTableMode::ExtraOption;
}

// Limits the value before the cast, because the cast alone would wrap: 300 is stored as 255, where
// a bare cast would give 44. A negative value becomes 0.
uint8_t StoredByte(int value) {
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// Builds the grid's rows from p.work, so CopyPenaltySettings has to run first. For each row it
// declares the four fields with their line, column and width, then fills in their texts.
void LoadPenaltyTable(Program& p) {
  GridArea& grid = p.grid_state.grid;
  for (int r = 1; r <= PenaltyTableMode::TableRows; ++r) {
    const Penalty k = kRowPenalty[static_cast<size_t>(r - 1)];
    const int line = r + FirstTableLine - 1;
    grid.Declare(r, PenaltyTableMode::OptionField, line, 39, 1);
    grid.Declare(r, PenaltyTableMode::DescriptionField, line, 40, 29);
    // These two columns, 60 and 61, lie inside the description field, which covers 40 to 68. They
    // fall in the gap that the text of option 5 leaves before "plus".
    grid.Declare(r, PenaltyTableMode::ExtraField, line, 60, 2);
    grid.Declare(r, PenaltyTableMode::PointsField, line, 69, 2);
    // The shown basis is used for both the digit and the description, so the two agree even when
    // the stored value is out of range. It also keeps the index into kOptionDescriptions within 1
    // to 5.
    const int basis = ShownBasis(p.work.Basis(k));
    grid.Text(r, PenaltyTableMode::OptionField) = std::to_string(basis);
    grid.Text(r, PenaltyTableMode::DescriptionField) =
        kOptionDescriptions[static_cast<size_t>(basis)];
    grid.Text(r, PenaltyTableMode::ExtraField) = std::to_string(p.work.Number(k));
    grid.Text(r, PenaltyTableMode::PointsField) =
        PenaltyTableMode::PointsText(std::to_string(p.work.Extra(k)));
  }
}

void DrawPenaltyScreen(Program& p, PenaltyTableMode& mode) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.WriteAt("CONFIGURE PENALTIES. ", 1, 25, NormalAttr);
  s.WriteAt("Press the NUMBER of the basic penalty option you wish to select. ", 3, 7, NormalAttr);
  s.WriteAt("Then type the additional number for the penalty and press Enter. ", 4, 7, NormalAttr);
  static constexpr const char* kOptions[] = {
      "1 : Number of Finishers   ", "2 : Number of Starters    ", "3 : Number of Competitors ",
      "4 : Number of Entries     ", "5 : Arbitrary number      "};
  for (int i = 0; i < 5; ++i) s.WriteAt(kOptions[i], 6 + i, 24, NormalAttr);
  // This run serves only to show the rows; the editing is done later by RunGrid on the same grid
  // state.
  GridRun run(p, p.grid_state, mode);
  for (int r = 1; r <= PenaltyTableMode::TableRows; ++r)
    mode.Show(run, r, PenaltyTableMode::OptionField);
  s.WriteAt("1. Select the penalty you wish to change by using the ARROW keys.) ", 19, 1,
            NormalAttr);
  s.WriteAt("2. Press the NUMBER of the basic penalty option you wish to choose.", 21, 1,
            NormalAttr);
  s.WriteAt("3. Type the number of additional penalty points to be added and press ENTER.", 23, 1,
            NormalAttr);
  s.WriteAt("When you are finished, Press F2 to process your selections.", 24, 1, NormalAttr);
}

// The first row whose option is not 1..5 (an option typed as 0, or a field emptied with Del),
// or 0 when every row has one. Such a row would leave its penalty without a rule.
int RowWithoutBasis(const GridArea& grid) {
  for (int r = 1; r <= PenaltyTableMode::TableRows; ++r) {
    const int basis = PenaltyTableMode::OptionOf(grid, r);
    if (basis < FirstBasis || basis > LastBasis) return r;
  }
  return 0;
}

// ---- Appendix A ---------------------------------------------------------------------------

std::string AppendixVariantText(AppendixPenalties v) {
  return v == AppendixPenalties::CameToStartPlusOne
             ? "The current selection is A5.3 (came to the starting area plus 1)."
             : "The current selection is A5.2 (entries plus 1).                  ";
}

// A number for A or B of the TCF formula, typed on the cursor's line: Enter alone keeps the
// current one; anything but a whole number from 1 to 9999 is refused and asked again.
int AskFormulaNumber(Program& p, int row, const std::string& prompt, int current) {
  Screen& s = p.screen;
  for (;;) {
    // Wipes the whole line on every pass, so that a refused answer does not remain behind the new
    // prompt.
    s.WriteAt(std::string(80, ' '), row, 1, NormalAttr);
    s.GotoXY(10, row);
    s.Write(prompt + "(now " + std::to_string(current) + "): ");
    const std::optional<std::string> typed = ReadLineOrEsc(p, 4);
    // Esc gives no string and Enter alone an empty one; both keep the current number. The test for
    // empty must come before the digit check, which an empty string would pass.
    if (!typed || typed->empty()) return current;
    const bool digits =
        std::all_of(typed->begin(), typed->end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    // Text with anything but digits becomes 0, which the range check below refuses along with a
    // typed 0. So "12a" beeps and asks again, while "0550" is read as a number.
    const int value = digits ? ReadWholeNumber(*typed) : 0;
    if (value >= 1 && value <= 9999) return value;
    Beep(p);
  }
}

// In place of the penalty table when the rules are Appendix A: its points are fixed, so the
// screen shows them and asks only what a notice of race may change: A5.3 instead of A5.2, and
// A and B of the TCF-from-PHRF formula.
void ConfigureAppendixPenalties(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  WriteTexts(s,
             {
                 {1, 20, "APPENDIX A PENALTIES AND TIME ON TIME"},
                 {3, 7, "The scoring rules are Appendix A, whose penalty points are set:"},
                 {5, 7, "DNC, DNE (and DND).......:  Number of entries plus 1"},
                 {6, 7, "DNS, OCS (and PMS), UFD, BFD, NSC, DNF, RET, DSQ:"},
                 {7, 7, "                    A5.2 :  Number of entries plus 1"},
                 {8, 7, "                    A5.3 :  Number that came to the starting area plus 1"},
                 {9, 7, "RCP......................:  The points the race committee gives"},
                 {11, 7, "To use the classic penalty table, choose the classic rules in item 4."},
             });
  s.WriteAt(AppendixVariantText(AppendixPenaltiesOf(p.settings)), 13, 7, HighlightAttr);
  s.WriteAt("Use A5.3 only where the notice of race says so.  Select A5.2 or A5.3: ", 15, 7,
            NormalAttr);
  s.GotoXY(20, 17);
  // The chooser's true answer stands for the first label, A5.2.
  const bool a52 = ChoiceChooser(p, " A5.2 Entries ", " A5.3 Came to Start ", 20);
  p.settings.AppendixPenaltyByte = static_cast<uint8_t>(
      a52 ? AppendixPenalties::EnteredPlusOne : AppendixPenalties::CameToStartPlusOne);
  // Saved before A and B are asked, so this choice does not depend on the questions that follow.
  SaveSettings(p);

  s.WriteAt(AppendixVariantText(AppendixPenaltiesOf(p.settings)), 13, 7, HighlightAttr);
  WriteTexts(s,
             {
                 {19, 7, "A \"C\" class boat without a TCF number sails on TCF = A / (B + PHRF)."},
                 {20, 7, "Type A and B as your notice of race gives them, or press Enter."},
             });
  const int a = AskFormulaNumber(p, 22, "A ", TcfAOf(p.settings));
  // Zero marks the default in the settings. A typed answer is never below 1, so it cannot be
  // mistaken for that mark, and its limit of 9999 fits the 16-bit field.
  p.settings.TcfA = static_cast<uint16_t>(a == DefaultTcfA ? 0 : a);
  const int b = AskFormulaNumber(p, 23, "B ", TcfBOf(p.settings));
  p.settings.TcfB = static_cast<uint16_t>(b == DefaultTcfB ? 0 : b);
  // Brings the working copy in line with the changed settings before they are saved.
  CopyPenaltySettings(p);
  SaveSettings(p);
  s.ClrScr();
}

}  // namespace

// Under Appendix A the fixed-points screen takes over and the table is not touched. Otherwise the
// table is edited as text until every row has a basis from 1 to 5, and only then are p.work and
// the settings changed, so a half-filled table is never stored.
void ConfigurePenalties(Program& p) {
  if (RulesOf(p.settings) == ScoringRules::AppendixA) {
    ConfigureAppendixPenalties(p);
    return;
  }
  Screen& s = p.screen;
  GridArea& grid = p.grid_state.grid;
  GridEditor& ed = p.grid_state.editor;
  s.NormalVideo();
  s.ClrScr();
  // LoadPenaltyTable reads p.work, not the settings, so the copy has to be made before the table
  // is loaded.
  CopyPenaltySettings(p);

  ClearMenuItems(p);
  for (int r = 1; r <= PenaltyTableMode::TableRows; ++r)
    p.menus.MenuItems[r] = kPenaltyLabels[static_cast<size_t>(r - 1)];
  // The grid is shared state too; it is emptied before LoadPenaltyTable declares this table's
  // fields.
  grid.Clear();
  PenaltyTableMode mode(kPenaltyLabels, kOptionDescriptions);
  LoadPenaltyTable(p);

  ed.CurrentRow = 1;
  ed.CurrentField = PenaltyTableMode::OptionField;
  // Empty on the first pass, so the screen opens without a message or a beep.
  std::string refusal;
  for (;;) {
    // Drawing clears the screen, so the refusal can only be written after it.
    DrawPenaltyScreen(p, mode);
    if (!refusal.empty()) {
      s.WriteAt(refusal, 25, 1, BrightAttr);
      Beep(p);
    }
    // Every key that ends the run stores the table, once each penalty has an option.
    RunGrid(p, p.grid_state, mode, 4, PenaltyTableMode::TableRows);
    // Finds the first row still lacking an option. If row 3 holds 0, missing is 3, the message
    // names DNS, and the next run starts with the cursor on that row's option field.
    const int missing = RowWithoutBasis(grid);
    if (missing == 0) break;
    const std::string code = kPenaltyLabels[static_cast<size_t>(missing - 1)].substr(0, 3);
    refusal = "Type a basic penalty option from 1 to 5 for " + code + ".";
    ed.CurrentRow = missing;
    ed.CurrentField = PenaltyTableMode::OptionField;
  }

  for (int r = 1; r <= PenaltyTableMode::TableRows; ++r) {
    // The stored arrays are indexed by the penalty's enum value, not by its place on the screen.
    // Going through kRowPenalty lets the rows be reordered without mixing up stored values,
    // provided the labels move with them.
    const auto k = static_cast<size_t>(kRowPenalty[static_cast<size_t>(r - 1)]);
    p.work.PenaltyBasis[k] = StoredByte(PenaltyTableMode::OptionOf(grid, r));
    p.work.PenaltyNumber[k] =
        StoredByte(ReadWholeNumber(grid.Text(r, PenaltyTableMode::ExtraField).View()));
    p.work.PenaltyExtra[k] =
        StoredByte(ReadWholeNumber(grid.Text(r, PenaltyTableMode::PointsField).View()));
  }
  // The settings take the values already limited to a byte in p.work, so scoring data and saved
  // settings hold the same numbers.
  p.settings.PenaltyBasis = p.work.PenaltyBasis;
  p.settings.PenaltyNumber = p.work.PenaltyNumber;
  p.settings.PenaltyExtra = p.work.PenaltyExtra;
  // No field of the table is read into this mode; the working value is stored along with the rest.
  p.settings.DsqCountMode = p.work.DsqCountMode;
  SaveSettings(p);
}

void ConfigureClock(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  WriteTexts(s, {
                    {4, 12, "SYSTEM TIME CONFIGURATION  - 12 or 24 hour clock"},
                    {6, 15, "You may configure the system in order to enter "},
                    {7, 7, "starting times and finish times using the 24 hour clock only."},
                    {12, 10, "Examples:               12 hour clock    24 hour clock"},
                    {13, 10, "         11:00 A.M. -->   11:00:00        11:00:00"},
                    {14, 10, "          1:00 P.M. -->   01:00:00        13:00:00"},
                    {15, 10, "          8:00 P.M. -->   08:00:00        20:00:00"},
                });
  // The times are read on the 12-hour clock only for mode 1; say so for any other value.
  s.WriteAt(p.settings.ClockMode == 1 ? "The current selection is the 12 hour clock"
                                      : "The current selection is the 24 hour clock",
            17, 10, HighlightAttr);
  s.GotoXY(10, 19);
  s.Write("Do you wish to use the 24 hour clock?  ");
  // Yes stores 2 for the 24 hour clock and no stores 1 for the 12 hour clock, matching the test
  // above that treats only 1 as 12 hour.
  p.settings.ClockMode = YesNoChooser(p) ? 2 : 1;
  SaveSettings(p);
}

// Item 4 has two screens: this one stores the first place points, then goes on to the choice of
// scoring rules. The mode is kept as text, in p.work and in the settings.
void ConfigureFirstPlace(Program& p) {
  Screen& s = p.screen;
  p.work.FirstPlaceMode = p.settings.FirstPlaceMode.str();
  s.NormalVideo();
  s.ClrScr();
  WriteTexts(s, {
                    {3, 20, "FIRST PLACE POINTS CONFIGURATION"},
                    {5, 10, "You may configure the system in order to give 1 point "},
                    {6, 10, "for the first place finish, rather than the more usual "},
                    {7, 10, "three-quarters of a point."},
                    {21, 10, "Note that this option will later be expanded to include other"},
                    {22, 10, "accepted scoring mechanisms.  For the time being, however, "},
                    {23, 10, "it will simply permit the one point for first place option."},
                });
  // Scoring gives 3/4 point only for "1"; any other text scores 1 point.
  s.WriteAt(p.work.FirstPlaceMode == "1" ? "The current selection is 3/4 point for first place."
                                         : "The current selection is 1 point for first place.",
            9, 10, HighlightAttr);
  WriteTexts(s, {
                    {17, 10, "Move the arrow keys to highlight the selection. "},
                    {18, 10, "Then press Enter."},
                    {13, 10, "Select 3/4 point or 1 point for first place: "},
                });
  s.GotoXY(20, 15);
  // The answer goes to p.work first and is copied to the settings below, so both hold the new mode
  // before the save.
  p.work.FirstPlaceMode = FirstPlaceChooser(p);
  s.ClrScr();
  p.settings.FirstPlaceMode = p.work.FirstPlaceMode;
  SaveSettings(p);
  // The points are saved by now, so the rules screen starts from stored settings and makes its own
  // save.
  ConfigureRules(p);
}

// Stores the choice between the classic rules and Appendix A. This also decides what item 1 shows
// next time, because ConfigurePenalties tests the same setting.
void ConfigureRules(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  WriteTexts(s, {
                    {3, 25, "SCORING RULES CONFIGURATION"},
                    {5, 10, "You may configure the system to score by its classic rules, or"},
                    {6, 10, "by Appendix A of the current racing rules: its tie-breaks, its"},
                    {7, 10, "penalty points and the codes OCS, UFD, BFD and NSC."},
                    {21, 10, "Under Appendix A, item 1 shows the penalty points in place of"},
                    {22, 10, "the penalty table, and a \"C\" class boat without a TCF number"},
                    {23, 10, "sails on a TCF made from her PHRF rating."},
                });
  s.WriteAt(RulesOf(p.settings) == ScoringRules::AppendixA
                ? "The current selection is Appendix A."
                : "The current selection is the classic rules.",
            9, 10, HighlightAttr);
  WriteTexts(s, {
                    {17, 10, "Move the arrow keys to highlight the selection. "},
                    {18, 10, "Then press Enter."},
                    {13, 10, "Select the classic rules or Appendix A: "},
                });
  s.GotoXY(20, 15);
  // True stands for the first label, the classic rules.
  const bool classic = ChoiceChooser(p, " Classic Rules ", " Appendix A ", 20);
  s.ClrScr();
  const ScoringRules rules = classic ? ScoringRules::Classic : ScoringRules::AppendixA;
  p.settings.RulesByte = static_cast<uint8_t>(rules);
  // With an override in force, the rules now in use stay as they are and the choice reaches only
  // the settings. Without one, it takes effect in p.work at once.
  if (!p.work.RulesOverride) p.work.Rules = rules;
  SaveSettings(p);
}

void ConfigureTiebreaker(Program& p) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.GotoXY(1, 10);
  for (const char* line : {
           "KELMORIX has an automatic tie breaker procedure, based on the  ",
           "method spelled out in the International Yacht Racing Rules.  ",
           "",
           "The Kelmorix default is that the tiebreaker is ON.  However, you can",
           "configure Kelmorix so that it does not automatically break ties, but  ",
           "leaves them as tie scores.  If you wish to have Kelmorix automatically  ",
           "break ties, choose \"YES\" below.  ",
           "If you do not want automatic tie breaking, select \"NO\".  ",
           "",
       })
    s.WriteLine(line);
  s.Write("Do you wish to use the automatic tie break procedure?   ");
  // Yes stores 1 and no stores 2, so "off" is not zero here.
  p.settings.TiebreakMode = YesNoChooser(p) ? 1 : 2;
  SaveSettings(p);
}

// Handles a single choice and returns; showing the menu again is left to the caller.
void OptionsMenu(Program& p) {
  switch (ConfigurationChoice(p)) {
    case 1:
      ConfigurePenalties(p);
      break;
    case 2:
      ConfigureClock(p);
      break;
    case 3:
      PrintoutConfigMenu(p);
      break;
    case 4:
      ConfigureFirstPlace(p);
      break;
    case 5:
      ConfigureTiebreaker(p);
      break;
    case 6:
      // Labelled as reserved, but it has always led to the sorts.
      SortMenu(p);
      p.menus.CancelFlag = false;  // quitting the sorts only ends this visit
      break;
    // Item 7, the X entry, ends here: nothing is saved, and the screen is just left blank in
    // normal video.
    default:
      p.screen.NormalVideo();
      p.screen.ClrScr();
      break;
  }
}

}  // namespace kx
