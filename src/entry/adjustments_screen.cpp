/*
 * Runs the form in which one race's scoring adjustments are edited as texts and turned back into
 * records on saving. EditAdjustments loads the records of all races, turns this race's into lines
 * and loops: draw a page, load its texts into the grid, run the editor, store the texts back, then
 * act on how the run ended. AdjustmentsForm works on the same lines, so typed text survives page
 * changes and failed saves. Refuses checks a field while typing; on saving, FirstProblem must find
 * nothing before Adjustments builds the race's new records.
 */
#include "entry/adjustments_screen.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/numbers.hpp"
#include "base/record_file.hpp"
#include "base/shell_sort.hpp"
#include "screen/choosers.hpp"
#include "screen/grid_editor.hpp"
#include "screen/message_box.hpp"
#include "screen/pick_list.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"
#include "shell/score_adjustments.hpp"

namespace kx {
namespace {

constexpr int kRowsPerPage = 20;
constexpr int kPages = MaxAdjustmentsPerRace / kRowsPerPage;
// With a remainder, the division above would drop the last lines: they would lie on no page and
// could not be reached.
static_assert(kPages * kRowsPerPage == MaxAdjustmentsPerRace);

// The fields of a line: racer, code, value; and where the racer's "not entered" goes.
constexpr int kRacerField = 1, kCodeField = 2, kValueField = 3;
// Both arrays are indexed by field number, so entry 0 is a filler. The value field ends at column
// 34 (29 + 6 - 1), which leaves columns 37 to 47 for the status text and 50 onwards for the
// legend.
constexpr int kCols[] = {0, 5, 23, 29};
constexpr int kWidths[] = {0, 15, 3, 6};
constexpr int kStatusCol = 37;
constexpr std::string_view kNotEntered = "not entered";
constexpr int kLegendCol = 50;

// One line of the form as texts. A line loaded from the file remembers its record: left as it
// was shown, it keeps the exact value, which its text may show rounded.
struct Line {
  std::string racer, code, value;
  std::optional<ScoreAdjustment> original;
  // Whether the user changed anything: the texts alone.
  friend bool operator==(const Line& a, const Line& b) {
    return a.racer == b.racer && a.code == b.code && a.value == b.value;
  }
};

// Blanks at the end do not count as input: a racer name of spaces becomes empty, which deletes the
// line.
std::string TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The shortest text of at most the field's width that shows the value.
std::string NumberText(Real6 value) {
  std::string text;
  // Drops one decimal at a time until the text fits the six columns: 123.4567 is too long with
  // four decimals and with three (123.457), and ends as 123.46. When even the whole number is too
  // long, that longer text is returned.
  for (int decimals = 4; decimals >= 0; --decimals) {
    text = NumberToText(value, 0, decimals);
    // Zeros are stripped only from a text with a point; otherwise 100 without decimals would
    // shrink to 1.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    if (static_cast<int>(text.size()) <= kWidths[kValueField]) break;
  }
  return text;
}

Line LineOf(const ScoreAdjustment& a) {
  // The value stays empty for ZFP although its record holds a per cent, because ParseLine refuses
  // any text there.
  Line line{a.RacerName.str(), std::string(AdjustmentCodeText(a.Code)), "", a};
  if (a.Average)
    line.value = "A";
  else if (a.Code != AdjustmentCode::ZFP)
    line.value = NumberText(a.Value);
  return line;
}

// A sign, digits and at most one point: what the value field may hold as a number.
bool IsNumberText(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  bool digit = false, point = false;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9')
      digit = true;
    else if (ch == '.' && !point)
      point = true;
    else
      return false;
  }
  // The sign and the point are not enough: "-" and "." fail, while ".5" and "5." pass.
  return digit;
}

struct LineProblem {
  int field = 0;  // 0: none
  std::string message;
};

// The adjustment a line with a racer stands for, or why it stands for none.
LineProblem ParseLine(const Line& line, int race, ScoreAdjustment& out) {
  // An untouched line returns its record before any parsing, so a value of 123.4567 shown as
  // 123.46 is not saved as 123.46. Changing any of the three texts makes the shown value count
  // instead.
  if (line.original && LineOf(*line.original) == line) {
    out = *line.original;
    return {};
  }
  if (line.code.empty()) return {kCodeField, "Give the line a code: DPI, SCP, ZFP or RDG."};
  const std::optional<AdjustmentCode> code = AdjustmentCodeFromText(line.code);
  if (!code)
    return {kCodeField, "\"" + line.code + "\" is not one of the codes DPI, SCP, ZFP and RDG."};
  ScoreAdjustment a{StrN<15>(line.racer), race, *code, 0, false};
  const std::string& v = line.value;
  const std::string not_a_number = "\"" + v + "\" is not a number.";
  switch (*code) {
    case AdjustmentCode::ZFP:
      if (!v.empty())
        return {kValueField, "ZFP is always 20% of the DNF score: leave its value empty."};
      // The record gets the per cent even though the user types none.
      a.Value = StandardScoringPenaltyPercent;
      break;
    case AdjustmentCode::SCP:
      // An empty SCP is stored with the standard per cent, so the form shows that number the next
      // time the race is loaded.
      if (v.empty())
        a.Value = StandardScoringPenaltyPercent;
      else if (!IsNumberText(v))
        return {kValueField, not_a_number + " SCP takes a percentage (empty: 20)."};
      else
        a.Value = ReadNumber(v);
      break;
    case AdjustmentCode::DPI:
      if (v.empty()) return {kValueField, "DPI needs the points it adds."};
      // Allowed lets an A into the value field whatever the code is, so a DPI with an A gets as
      // far as this test.
      if (!IsNumberText(v)) return {kValueField, not_a_number + " DPI takes the points it adds."};
      a.Value = ReadNumber(v);
      break;
    case AdjustmentCode::RDG:
      // Comparing with the capital is enough, since UpperCase covers the value field. The number
      // stays 0 and the Average flag carries the meaning.
      if (v == "A") {
        a.Average = true;
      } else if (v.empty() || !IsNumberText(v)) {
        return {kValueField, (v.empty() ? std::string() : not_a_number + " ") +
                                 "RDG takes the points given, or A for the average of her " +
                                 "other races."};
      } else {
        a.Value = ReadNumber(v);
      }
      break;
  }
  // The checks above concern the form of the text; this one judges the finished adjustment. Its
  // complaint is placed on the value field, and out is written only after it passes.
  if (std::string why = AdjustmentProblem(a); !why.empty()) return {kValueField, why};
  out = a;
  return {};
}

// Holds references to the program and to the caller's lines, so both must outlive the form. The
// lines vector must keep MaxAdjustmentsPerRace elements, because Index is used on it without a
// range check.
class AdjustmentsForm : public GridMode {
 public:
  AdjustmentsForm(Program& p, std::vector<Line>& lines, int race)
      : p_(p), lines_(lines), race_(race) {}

  // Counted from 0, while the screen shows it from 1. StorePage must run before it changes, or the
  // grid's texts would land on another page's lines.
  int page = 0;

  void DrawPage(GridRun& run) {
    Screen& s = p_.screen;
    s.NormalVideo();
    s.ClrScr();
    s.WriteAt("Race No.: " + std::string(race_ < 10 ? " " : "") + std::to_string(race_), 1, 1,
              NormalAttr);
    s.WriteAt("SCORING ADJUSTMENTS", 1, 20, BrightAttr);
    s.WriteAt("Page " + std::to_string(page + 1) + " of " + std::to_string(kPages), 1, 68,
              NormalAttr);
    s.WriteAt("Racer Name", 2, 8, NormalAttr);
    s.WriteAt("Code", 2, kCols[kCodeField], NormalAttr);
    s.WriteAt("Value", 2, kCols[kValueField], NormalAttr);
    for (int r = 1; r <= kRowsPerPage; ++r) {
      // The line number runs on over the pages: row 1 of the second page is 1 * 20 + 1 = 21. Grid
      // row r stands on screen row r + 3, here and in Show.
      const int n = page * kRowsPerPage + r;
      s.WriteAt((n < 10 ? " " : "") + std::to_string(n) + ".", r + 3, 1, NormalAttr);
      for (int f = kRacerField; f <= kValueField; ++f) {
        // The field and its underscores take their column and width from the same arrays, so the
        // template lies exactly under the input.
        run.grid().Declare(r, f, r + 3, kCols[f], kWidths[f]);
        s.WriteAt(std::string(static_cast<size_t>(kWidths[f]), '_'), r + 3, kCols[f], NormalAttr);
      }
    }
    const struct {
      int row;
      const char* text;
    } legend[] = {
        {5, "DPI   the points added"},        {6, "SCP   per cent of the DNF"},
        {7, "      score (empty: 20)"},       {8, "ZFP   no value: always 20 per"},
        {9, "      cent of the DNF score"},   {10, "RDG   the points given, or A"},
        {11, "      for the average of her"}, {12, "      other races"},
        {14, "To delete an adjustment,"},     {15, "empty its racer name."},
    };
    s.WriteAt("Code  Value", 4, kLegendCol, BrightAttr);
    for (const auto& line : legend) s.WriteAt(line.text, line.row, kLegendCol, NormalAttr);
    s.WriteAt(" <Ctrl/Enter or F2: Save>  <Esc: Leave>  <F9: Last Screen>  <F10: Next Screen>", 25,
              1, NormalAttr);
  }

  void LoadPage(GridRun& run) {
    for (int r = 1; r <= kRowsPerPage; ++r) {
      const Line& line = lines_[static_cast<size_t>(Index(r))];
      run.grid().Text(r, kRacerField) = line.racer;
      run.grid().Text(r, kCodeField) = line.code;
      run.grid().Text(r, kValueField) = line.value;
      // Shown after all three texts are in the grid; for the racer field this also sets or wipes
      // the "not entered" mark.
      for (int f = kRacerField; f <= kValueField; ++f) Show(run, r, f);
    }
    run.ed().CurrentRow = 1;
    run.ed().CurrentField = kRacerField;
  }

  void StorePage(GridRun& run) {
    for (int r = 1; r <= kRowsPerPage; ++r) {
      Line& line = lines_[static_cast<size_t>(Index(r))];
      // Only the texts are replaced. The line's original stays, so that typing a text back to what
      // it was brings the exact value back too.
      line.racer = TrimRight(run.grid().Text(r, kRacerField).View());
      line.code = TrimRight(run.grid().Text(r, kCodeField).View());
      line.value = TrimRight(run.grid().Text(r, kValueField).View());
    }
  }

  // The racing name a line's text names: an entry's name, typed in any case, or the line's own
  // racer from the file, who may no longer be entered. None for any other name.
  std::optional<std::string> Racer(int index, const std::string& text) const {
    const RegattaModel& m = p_.model;
    std::optional<std::string> found;
    for (int i = 1; i <= m.EntryCount; ++i) {
      const std::string_view name = m.Entries[i].RacerName.View();
      if (name.empty()) continue;
      // An exact match wins at once, even over an earlier entry that differs only in case. With
      // entries "Smith" and then "smith", typing "smith" gives the second, and "SMITH" gives the
      // first.
      if (name == text) return std::string(name);
      if (!found && EqualsIgnoreCase(name, text)) found = std::string(name);
    }
    if (found) return found;
    const Line& line = lines_[static_cast<size_t>(index)];
    // The line's own racer from the file must match exactly; another line cannot use that name
    // unless it was loaded with it too.
    if (line.original && line.original->RacerName.View() == text) return text;
    return std::nullopt;
  }

  // Why the line at `index` repeats a code another line gives the same racer; empty when not.
  std::string Repeated(const std::vector<Line>& lines, int index) const {
    // Racer names are compared letter by letter, so the line at index must already have the
    // entry's spelling. Callers also see to it that its racer and code are filled in, or
    // half-empty lines would match each other.
    const Line& line = lines[static_cast<size_t>(index)];
    for (size_t k = 0; k < lines.size(); ++k) {
      if (static_cast<int>(k) == index || lines[k].racer != line.racer ||
          lines[k].code != line.code)
        continue;
      return line.racer + " already has " + line.code + " in this race, on line " +
             std::to_string(k + 1) + ": a boat has one of each code in a race.";
    }
    return {};
  }

  // The first line that cannot be saved, with what is wrong; racers typed in another case get
  // their entry's spelling on the way.
  std::optional<std::pair<int, LineProblem>> FirstProblem() {
    for (int k = 0; k < MaxAdjustmentsPerRace; ++k) {
      Line& line = lines_[static_cast<size_t>(k)];
      // A line without a racer is a deleted or unused one; whatever stands in its code and value
      // is ignored.
      if (line.racer.empty()) continue;
      const std::optional<std::string> racer = Racer(k, line.racer);
      if (!racer) return std::pair{k, LineProblem{kRacerField, NotEntered(line.racer)}};
      // This goes into the shared lines, so a corrected spelling counts as a change when they are
      // compared with the initial ones.
      line.racer = *racer;
      ScoreAdjustment a;
      LineProblem problem = ParseLine(line, race_, a);
      if (problem.field == 0) {
        if (std::string why = Repeated(lines_, k); !why.empty()) problem = {kCodeField, why};
      }
      if (problem.field != 0) return std::pair{k, problem};
    }
    return std::nullopt;
  }

  // The race's adjustments, line by line. Only after FirstProblem found none.
  std::vector<ScoreAdjustment> Adjustments() const {
    std::vector<ScoreAdjustment> out;
    for (const Line& line : lines_) {
      ScoreAdjustment a;
      if (!line.racer.empty() && ParseLine(line, race_, a).field == 0) out.push_back(a);
    }
    return out;
  }

  bool Allowed(GridRun& run, int row, int field, char ch) override {
    // Small letters are let in because UpperCase makes capitals of them; racer names keep their
    // case.
    if (field == kCodeField) return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (field == kValueField)
      return (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == 'A' || ch == 'a';
    return GridMode::Allowed(run, row, field, ch);
  }
  bool UpperCase(GridRun&, int, int field) override { return field != kRacerField; }

  void Show(GridRun& run, int row, int field) override {
    GridMode::Show(run, row, field);
    if (field != kRacerField) return;
    const std::string racer = TrimRight(run.grid().Text(row, kRacerField).View());
    const bool missing = !racer.empty() && !RacerIsEntered(p_, racer);
    // When the racer is fine, as many blanks are written as the mark has letters, which wipes a
    // mark left by an earlier name.
    p_.screen.WriteAt(missing ? std::string(kNotEntered) : std::string(kNotEntered.size(), ' '),
                      row + 3, kStatusCol, NormalAttr);
  }

  void ShowHint(GridRun& run) override {
    Screen& s = run.c.screen;
    // The hints differ in length, so the whole row is blanked first; otherwise the tail of a
    // longer one would remain.
    s.WriteAt(std::string(80, ' '), 24, 1, NormalAttr);
    std::string hint;
    if (run.Field() == kRacerField) {
      hint = "  ===  PRESS F1 FOR THE LIST OF RACERS  ===";
    } else if (run.Field() == kCodeField) {
      hint = "  ===  THE CODE: DPI, SCP, ZFP OR RDG  ===";
    } else {
      // The hint follows the code as it stands in the grid, so it fits a code that has been typed
      // but not yet stored.
      const auto code = AdjustmentCodeFromText(TrimRight(run.grid().Text(run.Row(), 2).View()));
      if (!code)
        hint = "  ===  THE POINTS, OR THE PER CENT OF AN SCP  ===";
      else if (*code == AdjustmentCode::DPI)
        hint = "  ===  THE POINTS ADDED  ===";
      else if (*code == AdjustmentCode::SCP)
        hint = "  ===  PER CENT OF THE DNF SCORE; EMPTY FOR 20  ===";
      else if (*code == AdjustmentCode::ZFP)
        hint = "  ===  NO VALUE: ZFP IS ALWAYS 20 PER CENT  ===";
      else
        hint = "  ===  THE POINTS GIVEN, OR A FOR THE AVERAGE OF HER OTHER RACES  ===";
    }
    s.WriteAt(hint, 24, 1, BrightAttr);
  }

  void F1(GridRun& run) override {
    if (run.Field() != kRacerField) return;
    const std::optional<std::string> racer = PickRacer(run.c);
    if (!racer) return;
    // The name goes into the grid, not into the lines; it reaches them when StorePage runs.
    run.grid().Text(run.Row(), kRacerField) = *racer;
    run.GoAlongRow(kCodeField);
  }

  bool Refuses(GridRun& run) override {
    const int row = run.Row(), index = Index(row);
    GridArea& grid = run.grid();
    // The other pages' lines as stored, this page's as they stand.
    std::vector<Line> lines = lines_;
    for (int r = 1; r <= kRowsPerPage; ++r) {
      Line& line = lines[static_cast<size_t>(Index(r))];
      line.racer = TrimRight(grid.Text(r, kRacerField).View());
      line.code = TrimRight(grid.Text(r, kCodeField).View());
      line.value = TrimRight(grid.Text(r, kValueField).View());
    }
    Line& line = lines[static_cast<size_t>(index)];
    std::string problem;
    switch (run.Field()) {
      case kRacerField: {
        // An empty racer must be accepted, since emptying it is how a line is deleted.
        if (line.racer.empty()) return false;
        const std::optional<std::string> racer = Racer(index, line.racer);
        if (!racer) {
          problem = NotEntered(line.racer);
          break;
        }
        // The grid takes the entry's spelling even if the line is then refused as a repeat.
        grid.Text(row, kRacerField) = *racer;
        line.racer = *racer;
        // Whichever of racer and code is completed last brings the repeat to light: here the
        // racer, in the next case the code.
        if (AdjustmentCodeFromText(line.code)) problem = Repeated(lines, index);
        break;
      }
      case kCodeField:
        if (line.code.empty()) return false;
        if (!AdjustmentCodeFromText(line.code)) {
          problem = "\"" + line.code + "\" is not one of the codes DPI, SCP, ZFP and RDG.";
          break;
        }
        if (!line.racer.empty()) problem = Repeated(lines, index);
        break;
      case kValueField: {
        // A value is judged with its code and racer; a line without them is judged when saved.
        if (line.racer.empty() || !AdjustmentCodeFromText(line.code)) return false;
        ScoreAdjustment a;
        const LineProblem parsed = ParseLine(line, race_, a);
        if (parsed.field == kValueField) problem = parsed.message;
        break;
      }
    }
    if (problem.empty()) return false;
    ShowMessage(run.c, {problem});
    return true;
  }

  // Esc gives up what was typed: nothing needs refusing then.
  bool Keeps(GridOutcome outcome) override { return outcome != GridOutcome::Escape; }

 private:
  // Turns a row counted from 1 into an index counted from 0: row 3 of the second page (page 1)
  // gives 20 + 3 - 1 = 22, the line numbered 23.
  int Index(int row) const { return page * kRowsPerPage + row - 1; }

  static std::string NotEntered(const std::string& racer) {
    return "No racer of this regatta is named \"" + racer + "\". Press F1 for the list of " +
           "racers, or empty the name to delete the line.";
  }

  // The entries' racing names, in name order, at the right of the screen; none for CANCEL or
  // Esc. The screen is put back as it was.
  std::optional<std::string> PickRacer(ScreenContext& c) {
    const RegattaModel& m = p_.model;
    std::vector<std::string> names;
    for (int i = 1; i <= m.EntryCount; ++i)
      if (!m.Entries[i].RacerName.Empty()) names.push_back(m.Entries[i].RacerName.str());
    if (names.empty()) {
      ShowMessage(c, {"No racers are entered in this regatta."});
      return std::nullopt;
    }
    // The sort passes positions counted from 1, hence the - 1 in both callbacks. The first tells
    // whether two names are in the wrong order, the second swaps them.
    ShellSort(
        static_cast<int>(names.size()),
        [&](int i, int j) {
          return names[static_cast<size_t>(i - 1)] > names[static_cast<size_t>(j - 1)];
        },
        [&](int i, int j) {
          std::swap(names[static_cast<size_t>(i - 1)], names[static_cast<size_t>(j - 1)]);
        });
    std::vector<std::string> items = {" CANCEL"};
    items.insert(items.end(), names.begin(), names.end());

    Screen& s = c.screen;
    ScreenBuffer saved;
    // Saved before the legend is cleared, so that the restore below brings back the form with its
    // legend.
    s.SaveScreen(1, 1, 80, 25, saved);
    const int x = s.WhereX(), y = s.WhereY();
    const uint8_t attr = s.TextAttr;
    s.NormalVideo();
    // The list takes the legend's place, whose pieces would show round it.
    for (int row = 3; row <= 24; ++row)
      s.WriteAt(std::string(81 - kLegendCol, ' '), row, kLegendCol, NormalAttr);
    PickListSpec spec;
    spec.left = 55;
    spec.top = 6;
    spec.bottom = 23;
    spec.box_width = 19;
    spec.bar_width = 17;
    spec.typed_box_col = 55;
    spec.typed_box_width = 19;
    spec.typed_text_col = 57;
    spec.typed_capacity = 15;
    spec.filler = std::string(15, ' ');
    spec.marker = PickListSpec::Marker::More;
    spec.first_page_one_less = true;
    const PickResult r = PickList(c, spec, items);
    s.RestoreScreen(1, 1, 80, 25, saved);
    s.GotoXY(x, y);
    s.TextAttr = attr;
    // Position 1 is CANCEL and racers start at 2, so a smaller or too large position means no
    // choice. Position 2 is items[1], the first name.
    if (r.position < 2 || r.position > static_cast<int>(items.size())) return std::nullopt;
    return items[static_cast<size_t>(r.position - 1)];
  }

  Program& p_;
  std::vector<Line>& lines_;
  int race_;
};

// After Esc with changes: true to leave without saving them.
bool LeaveWithoutSaving(Program& p, int race) {
  Screen& s = p.screen;
  s.NormalVideo();
  s.ClrScr();
  s.WriteAt(
      "     Your changes to the adjustments of race " + std::to_string(race) + " are not saved.",
      10, 1, NormalAttr);
  s.WriteAt("     Press F2 or Ctrl-Enter in the form to save them.", 11, 1, NormalAttr);
  s.GotoXY(1, 13);
  s.Write("     Do you wish to return to the form? ");
  // The question is whether to return to the form, so Yes means not leaving.
  return !YesNoChooser(p);
}

void EditAdjustments(Program& p, int race) {
  if (p.work.Rules != ScoringRules::AppendixA) {
    ShowMessage(p, {"The club scores by the classic rules, which have no DPI, SCP, ZFP or RDG.",
                    "They come with the Appendix A rules, chosen in the configuration menu."});
    return;
  }
  if (race < 1 || race > MaxRaces) return;
  const AdjustmentsLoad load = LoadAdjustments(p);
  // Saving builds the complete list of records from this load, so the form does not open on one
  // that is not Trusted.
  if (!load.Trusted) {
    ShowFileNotice(p, load.Notice);
    return;
  }
  // The race's adjustments become the lines of the form; the other races' stay as they are.
  std::vector<Line> lines(MaxAdjustmentsPerRace);
  size_t used = 0;
  for (const ScoreAdjustment& a : load.Records)
    if (a.Race == race && used < lines.size()) lines[used++] = LineOf(a);
  const std::vector<Line> initial = lines;

  // A work area of its own, so the finish screen's survives.
  GridState g;
  AdjustmentsForm form(p, lines, race);
  int start_row = 1, start_field = kRacerField;
  for (;;) {
    GridRun run(p, g, form);
    g.grid.Clear();
    form.DrawPage(run);
    form.LoadPage(run);
    // Set after LoadPage, which puts the cursor on the first racer. The start values then go back
    // to that default, so a position chosen for a faulty line holds for one round.
    g.editor.CurrentRow = start_row;
    g.editor.CurrentField = start_field;
    start_row = 1;
    start_field = kRacerField;
    const GridOutcome outcome = RunGrid(p, g, form, 3, kRowsPerPage);
    // Runs for each outcome and before the page can change. Even Esc needs it, because the
    // question about unsaved changes depends on comparing the stored lines.
    form.StorePage(run);
    switch (outcome) {
      case GridOutcome::PageBack:
        // On the first page the key just redraws the page.
        if (form.page > 0) --form.page;
        continue;
      case GridOutcome::PageForward:
        if (form.page < kPages - 1)
          ++form.page;
        else
          ShowMessage(p, {"A race has at most " + std::to_string(MaxAdjustmentsPerRace) +
                          " adjustments: this is the last page."});
        continue;
      case GridOutcome::StorePage:
        continue;
      case GridOutcome::Escape:
        if (lines == initial || LeaveWithoutSaving(p, race)) return;
        continue;
      case GridOutcome::Process:
        break;
    }
    if (const auto problem = form.FirstProblem()) {
      const auto& [index, what] = *problem;
      ShowMessage(p, {"Line " + std::to_string(index + 1) + ": " + what.message});
      form.page = index / kRowsPerPage;
      start_row = index % kRowsPerPage + 1;
      start_field = what.field;
      continue;
    }
    // Without changes the file is not written.
    if (lines == initial) return;
    // Race by race, each in its order: the file reads in the order of the races.
    const std::vector<ScoreAdjustment> mine = form.Adjustments();
    // The save takes the records of all races, so those of the other races are copied from the
    // load, and this race's are replaced by what the form holds. Leaving the others out would
    // delete them.
    std::vector<ScoreAdjustment> records;
    for (int r = 1; r <= MaxRaces; ++r) {
      if (r == race) {
        records.insert(records.end(), mine.begin(), mine.end());
        continue;
      }
      for (const ScoreAdjustment& a : load.Records)
        if (a.Race == r) records.push_back(a);
    }
    const AdjustmentsSave save = SaveAdjustments(p, records);
    // A failed save shows its notice and goes round again with the lines intact, so the user can
    // retry or leave with Esc.
    if (save) return;
    ShowFileNotice(p, save.Notice);
  }
}

}  // namespace

void AdjustmentsScreen(Program& p, int race) {
  Screen& s = p.screen;
  ScreenBuffer saved;
  s.SaveScreen(1, 1, 80, 25, saved);
  const int x = s.WhereX(), y = s.WhereY();
  const uint8_t attr = s.TextAttr;
  // EditAdjustments returns from several places; wrapping it here puts the screen, cursor and
  // colour back after each of them.
  EditAdjustments(p, race);
  s.RestoreScreen(1, 1, 80, 25, saved);
  s.GotoXY(x, y);
  s.TextAttr = attr;
}

}  // namespace kx
