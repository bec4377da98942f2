/*
 * Turns the state of scoring runs into HTML fragments and joins them into one page. Each race's
 * table is appended to the current block of its class, and the standings with their legend,
 * tie-break notes and chart complete that block, so the races of a class have to be fed before its
 * standings. The chart ranks a scratch copy of the class again after each race and leaves the
 * caller's data alone. Text from the model is CP437 and goes through HtmlText on its way into the
 * markup.
 */
#include "publish/results_html.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "base/numbers.hpp"
#include "publish/result_values.hpp"
#include "scoring/printouts.hpp"
#include "scoring/standings.hpp"
#include "scoring/time_text.hpp"
#include "screen/printer.hpp"
#include "screen/terminal.hpp"
#include "shell/program.hpp"
#include "shell/report_sink.hpp"
#include "shell/settings.hpp"

namespace kx {

namespace {

// LineClass produces k1 to k10 and the style sheet has one colour rule for each, so a change here
// needs matching rules in kStyle.
constexpr int kPalette = 10;  // colours k1..k10; then dashed, then dotted lines

// The class names are shared with the code below. A k class sets only the colour; lines, circles
// and key swatches take it through currentColor. The d classes set both a dash pattern for the SVG
// line and a border style for the swatch, so the key looks like its line.
const char kStyle[] =
    "*{box-sizing:border-box}\n"
    "html{-webkit-text-size-adjust:100%;text-size-adjust:100%}\n"
    "body{margin:0 auto;max-width:72rem;padding:1rem;color:#111;background:#fff;"
    "font:16px/1.45 system-ui,-apple-system,\"Segoe UI\",\"DejaVu Sans\",sans-serif;"
    "overflow-wrap:anywhere}\n"
    "h1{font-size:1.6rem;line-height:1.2;margin:0 0 .25rem}\n"
    "h2{font-size:1.3rem;margin:2rem 0 .5rem;padding-bottom:.2rem;"
    "border-bottom:2px solid #24466b}\n"
    "h3{font-size:1.1rem;margin:1.25rem 0 .2rem}\n"
    ".date{margin:0 0 1rem;color:#444}\n"
    ".info,.legend{margin:0 0 .5rem;color:#333;font-size:.9rem}\n"
    "nav ul{margin:0;padding-left:1.2rem}\n"
    ".scroll{overflow-x:auto;max-width:100%;margin:0 0 1rem}\n"
    "table{border-collapse:collapse;font-size:.9rem;font-variant-numeric:tabular-nums}\n"
    "th,td{padding:.3rem .55rem;text-align:left;white-space:nowrap;"
    "border-bottom:1px solid #ccd5e0;overflow-wrap:normal}\n"
    "thead th{background:#e8eef5;border-bottom:2px solid #24466b}\n"
    "tbody tr:nth-child(even){background:#f5f7fa}\n"
    ".n{text-align:right}\n"
    "td.t{color:#6b6b6b}\n"
    "td.tot{font-weight:700}\n"
    "figure{margin:0 0 1.5rem}\n"
    "figcaption{font-size:.9rem;color:#333;margin:.25rem 0}\n"
    "svg{display:block;width:100%;min-width:26rem;max-width:40rem;height:auto}\n"
    "svg text{font-size:13px;fill:#333}\n"
    ".grid{stroke:#dde3ea;stroke-width:1}\n"
    "polyline{fill:none;stroke:currentColor;stroke-width:2.5;stroke-linejoin:round}\n"
    "circle{fill:currentColor}\n"
    ".keys{list-style:none;margin:.5rem 0 0;padding:0;display:flex;flex-wrap:wrap;"
    "gap:.2rem 1.1rem;font-size:.85rem}\n"
    ".sw{display:inline-block;width:1.7em;margin-right:.35em;vertical-align:middle;"
    "border-top:3px solid currentColor}\n"
    ".d2{stroke-dasharray:7 4;border-top-style:dashed}\n"
    ".d3{stroke-dasharray:2 3;border-top-style:dotted}\n"
    ".k1{color:#1f77b4}.k2{color:#d62728}.k3{color:#2ca02c}.k4{color:#ff7f0e}"
    ".k5{color:#9467bd}.k6{color:#8c564b}.k7{color:#e377c2}.k8{color:#5f5f5f}"
    ".k9{color:#a6a21c}.k10{color:#17a2b8}\n"
    "footer{margin-top:2rem;font-size:.8rem;color:#555}\n"
    "@media print{body{max-width:none;padding:0;font-size:10pt}nav{display:none}"
    ".scroll{overflow:visible}th,td{padding:.15rem .4rem}thead{display:table-header-group}"
    "tr,figure{break-inside:avoid}section.cls+section.cls{break-before:page}"
    "thead th{background:none}tbody tr:nth-child(even){background:none}}\n";

// The letters of the standings, as the printout's legend gives them for the rules of the run.
std::string Legend(const Program& p, const ScoringRunState& s) {
  std::string legend = "s: DNS, f: DNF, q: DSQ, e: DNE, c: DNC, d: DND, p: PMS, t: RET, r: RCP";
  if (p.work.Rules == ScoringRules::AppendixA) legend += ", o: OCS, u: UFD, b: BFD, n: NSC";
  bool adjusted = false;
  // One adjusted result anywhere in the class brings in the adjustment letters. The race count is
  // capped at MaxRaces to stay inside AdjustedBy.
  for (int i = 1; i <= p.model.EntryCount; ++i)
    for (int r = 1; r <= std::min(s.Choices.RacesToScore, MaxRaces); ++r)
      adjusted = adjusted || s.Work[i].AdjustedBy[r] != 0;
  if (adjusted) {
    const std::string_view letters = AdjustmentLegend();
    // The leading blanks of the printout's text are cut, so the letters follow the comma with a
    // single space.
    legend += ", " + std::string(letters.substr(letters.find_first_not_of(' ')));
  }
  return legend + "; T: a discarded result (throw-out)";
}

// pos is a row of the sorted standings; the number shown comes from StandingsPosition and may
// differ from the row.
std::string TiedEntryText(const Program& p, const ScoringRunState& s, int pos) {
  return std::to_string(StandingsPosition(s, pos)) + ". " + p.model.Entries[pos].RacerName.str();
}

// The positions the Appendix A tie-break decided, as the printout lists them after the standings.
std::string TieBreakNotes(const Program& p, const ScoringRunState& s) {
  // A row's TieBreak tells what separated it from the row above, so the loop starts at the second
  // row and names the pair pos - 1 and pos.
  std::string notes;
  for (int pos = 2; pos <= p.model.EntryCount; ++pos) {
    const EntryScoring& w = s.Work[pos];
    if (w.TieBreak == TieBreakRule::None) continue;
    std::string line =
        TiedEntryText(p, s, pos - 1) + " ahead of " + TiedEntryText(p, s, pos) + " by ";
    // A8.2 also names the race that decided, as in "A8.2 (race 4)".
    line += w.TieBreak == TieBreakRule::A81 ? "A8.1"
                                            : "A8.2 (race " + std::to_string(w.TieBreakRace) + ")";
    notes += "<li>" + HtmlText(line) + "</li>";
  }
  // Without a decided tie the whole paragraph is dropped, so no empty list reaches the page.
  if (notes.empty()) return "";
  return "<p class=\"info\">Ties broken under Appendix A (A8.1: scores best first; A8.2: last "
         "race first):</p>\n<ul class=\"info\">" +
         notes + "</ul>\n";
}

// The standings steps work on a Program of their own here; they draw and print nothing.
class NoTerminal : public Terminal {
 public:
  // A standings step that turned to the screen or keyboard would stop the page with an exception
  // instead of disturbing the real terminal.
  void Present(const Screen&) override { throw std::logic_error("the chart drew a screen"); }
  Key ReadKey() override { throw std::logic_error("the chart waited for a key"); }
  void Tone(int, int) override { throw std::logic_error("the chart sounded the tone"); }
};
// Unlike the terminal, the printer does not throw: it takes no text and answers false to each
// call.
class NoPrinter : public PrinterChannel {
 public:
  bool Write(std::string_view) override { return false; }
  bool Ready() override { return false; }
  bool EndJob() override { return false; }
};

// html_text goes in as it stands, so the caller must have escaped it. A th made here heads its
// row; column headings come from HeadRow.
std::string TableCell(std::string_view tag, std::string_view cls, const std::string& html_text) {
  std::string cell = "<" + std::string(tag);
  if (tag == "th") cell += " scope=\"row\"";
  if (!cls.empty()) cell += " class=\"" + std::string(cls) + "\"";
  return cell + ">" + html_text + "</" + std::string(tag) + ">";
}

// Escapes its text itself, so it must be given plain CP437; text already turned into HTML would be
// escaped twice.
std::string Td(const std::string& cp437, std::string_view cls = "") {
  return TableCell("td", cls, HtmlText(cp437));
}

// The flag beside each title marks a numeric column, whose heading is right-aligned like the "n"
// cells under it.
std::string HeadRow(const std::vector<std::pair<std::string, bool>>& columns) {
  std::string row = "<thead><tr>";
  for (const auto& [title, numeric] : columns)
    row += std::string("<th scope=\"col\"") + (numeric ? " class=\"n\"" : "") + ">" +
           HtmlText(title) + "</th>";
  return row + "</tr></thead>\n";
}

// The blank is added only when both names are present, so a lone first or last name has no stray
// space.
std::string Skipper(const Entry& e) {
  std::string name = e.FirstName.str();
  if (!name.empty() && !e.LastName.Empty()) name += ' ';
  return name + e.LastName.str();
}

// These three columns and the cells of FullCells must keep the same number and order, or the
// headings no longer stand over their data.
void AddFullColumns(std::vector<std::pair<std::string, bool>>& columns) {
  columns.insert(columns.end(), {{"Yacht", false}, {"Skipper", false}, {"Crew", false}});
}

std::string FullCells(const Entry& e) {
  return Td(e.YachtName.str()) + Td(Skipper(e)) + Td(e.CrewName.str());
}

// Returns CP437 text: \xFA is the middle dot of that code page, so the result has to pass through
// HtmlText before it goes on the page. Only time-on-distance and Portsmouth put something before
// the start time.
std::string RaceInfo(const Program& p, const ScoringRunState& s) {
  const auto& m = p.model;
  const int c = m.SelectedClass;
  const int race = s.Choices.ScoredRace;
  std::string info;
  if (s.System == ScoringSystem::TimeOnDistance)
    info = "Distance " + DecimalText(s.DistanceValue[race], 2) + " \xFA ";
  if (s.System == ScoringSystem::Portsmouth)
    info = "Wind speed " + m.WindSpeed[c][race].str() + " \xFA ";
  return info + "Start " + m.StartTime[c][race].str();
}

// Chart coordinates need no more than a tenth of a unit, and the largest, near 580, fits the
// buffer easily.
std::string Fixed1(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Colours run out first, then the dash changes: row 1 is "k1", row 12 is "k2 d2", row 21 is "k1
// d3". After 30 rows the pairs repeat, so row 31 is "k1" again.
std::string LineClass(int row) {
  const int colour = (row - 1) % kPalette + 1;
  const int dash = (row - 1) / kPalette % 3 + 1;
  return "k" + std::to_string(colour) + (dash == 1 ? "" : " d" + std::to_string(dash));
}

// Each boat's line through its positions after each race, best at the top; the boats in the
// order of the standings, named in the key below the chart.
std::string Chart(const Program& p, const std::vector<std::vector<int>>& positions, int throw_outs,
                  const std::string& chart_id) {
  // positions has one line per boat, each with one value per race; the first line's length stands
  // for all of them.
  const int boats = static_cast<int>(positions.size());
  const int races = positions.empty() ? 0 : static_cast<int>(positions.front().size());
  if (boats == 0 || races == 0) return "";
  // The wide left margin holds the position numbers, the bottom one the race numbers and the word
  // "Race".
  const double left = 40, right = 14, top = 16, bottom = 44, plot_width = 460;
  // Each gap between positions gets 26 units within limits: 4 boats would give 78 and are raised
  // to 130, 11 boats get 260, and from 21 boats on the height stays at 520.
  const double plot_height = boats <= 1 ? 0 : std::clamp(26.0 * (boats - 1), 130.0, 520.0);
  const double width = left + plot_width + right, height = top + plot_height + bottom;
  // Three races lie at 40, 270 and 500. A single race is centred, which also avoids dividing by
  // zero.
  auto x = [&](int race) {
    return races == 1 ? left + plot_width / 2 : left + plot_width * (race - 1) / (races - 1);
  };
  // SVG's y grows downwards, so position 1 at the top margin puts the best boat highest. One boat
  // is a case of its own because boats - 1 would be zero.
  auto y = [&](int position) {
    return boats == 1 ? top : top + plot_height * (position - 1) / (boats - 1);
  };
  // Large classes get fewer grid lines: with 28 boats the step is 5, giving 1, 6, 11, 16, 21, 26
  // and, as the last position is kept whatever the step, 28.
  const int label_step = boats <= 25 ? 1 : boats <= 60 ? 5 : 10;

  // chart_id ties the drawing to its title for screen readers, so it must be unique within the
  // page.
  std::string svg = "<figure>\n<div class=\"scroll\"><svg viewBox=\"0 0 " + Fixed1(width) + " " +
                    Fixed1(height) + "\" role=\"img\" aria-labelledby=\"" + chart_id +
                    "\">\n<title id=\"" + chart_id +
                    "\">Position in the series after each race</title>\n";
  for (int pos = 1; pos <= boats; ++pos) {
    if (pos != 1 && pos != boats && (pos - 1) % label_step != 0) continue;
    svg += "<line class=\"grid\" x1=\"" + Fixed1(left) + "\" y1=\"" + Fixed1(y(pos)) + "\" x2=\"" +
           Fixed1(left + plot_width) + "\" y2=\"" + Fixed1(y(pos)) + "\"/>";
    // Text is placed by its baseline; the 4 units down centre the number on its grid line.
    svg += "<text x=\"" + Fixed1(left - 8) + "\" y=\"" + Fixed1(y(pos) + 4) +
           "\" text-anchor=\"end\">" + std::to_string(pos) + "</text>\n";
  }
  // From 13 races on, every second race is labelled, and the last one too: 14 races show 1, 3, 5
  // up to 13 and then 14.
  const int race_step = races <= 12 ? 1 : 2;
  for (int r = 1; r <= races; ++r) {
    if (r != 1 && r != races && (r - 1) % race_step != 0) continue;
    svg += "<line class=\"grid\" x1=\"" + Fixed1(x(r)) + "\" y1=\"" + Fixed1(top) + "\" x2=\"" +
           Fixed1(x(r)) + "\" y2=\"" + Fixed1(top + plot_height) + "\"/>";
    svg += "<text x=\"" + Fixed1(x(r)) + "\" y=\"" + Fixed1(top + plot_height + 20) +
           "\" text-anchor=\"middle\">" + std::to_string(r) + "</text>\n";
  }
  svg += "<text x=\"" + Fixed1(left + plot_width / 2) + "\" y=\"" + Fixed1(height - 6) +
         "\" text-anchor=\"middle\">Race</text>\n";
  // The lines are drawn from the last boat up, so the leaders' lines lie on top.
  for (int row = boats; row >= 1; --row) {
    // Rows and races count from 1 here, but the vectors from 0.
    const auto& line = positions[static_cast<size_t>(row - 1)];
    svg += "<g class=\"" + LineClass(row) + "\">";
    // A single race gives no line to draw, so the boat shows as a circle alone.
    if (races > 1) {
      svg += "<polyline points=\"";
      for (int r = 1; r <= races; ++r)
        svg +=
            (r == 1 ? "" : " ") + Fixed1(x(r)) + "," + Fixed1(y(line[static_cast<size_t>(r - 1)]));
      svg += "\"/>";
    }
    for (int r = 1; r <= races; ++r)
      svg += "<circle cx=\"" + Fixed1(x(r)) + "\" cy=\"" +
             Fixed1(y(line[static_cast<size_t>(r - 1)])) + "\" r=\"3.5\"/>";
    svg += "</g>\n";
  }
  svg +=
      "</svg></div>\n<figcaption>Position in the series after each race: after race k, the "
      "place the standings of races 1 to k would give, with the same throw-outs and tie-break.";
  if (throw_outs > 0)
    svg += " Until more than " + std::to_string(throw_outs) +
           (throw_outs == 1 ? " race has" : " races have") +
           " been sailed, the throw-outs discard every result but a DND, so the boats stand "
           "level.";
  svg += "</figcaption>\n<ul class=\"keys\">";
  // The row number picks both the line style and the entry, so p must still hold the entries in
  // the order positions was made from.
  for (int row = 1; row <= boats; ++row) {
    const Entry& e = p.model.Entries[row];
    svg += "<li><span class=\"sw " + LineClass(row) + "\"></span>" + HtmlText(e.RacerName.str()) +
           "</li>";
  }
  return svg + "</ul>\n</figure>\n";
}

}  // namespace

// A block takes races until its standings arrive. A new class, or anything fed after the
// standings, opens another block, so a class scored twice appears twice. The reference returned
// points into blocks_ and is good only until the next block is added.
ResultsHtml::ClassBlock& ResultsHtml::BlockFor(const Program& p, bool for_standings) {
  const int c = p.model.SelectedClass;
  if (blocks_.empty() || blocks_.back().class_number != c || blocks_.back().has_standings) {
    ClassBlock block;
    block.class_number = c;
    block.name = p.model.ClassName[c].str();
    blocks_.push_back(std::move(block));
  }
  ClassBlock& block = blocks_.back();
  if (for_standings) block.has_standings = true;
  return block;
}

void ResultsHtml::AddRace(const Program& p, const ScoringRunState& s) {
  // Leaving before BlockFor means that such a class gets no block until its standings come.
  if (ScoredByPosition(s.System)) return;
  const auto& m = p.model;
  const int race = s.Choices.ScoredRace;
  const bool full = p.report.FullPrintout;
  // Boats racing level have no handicap, elapsed or corrected column. The cells below test full
  // and level in the same order as the headings and must stay in step with them.
  const bool level = s.System == ScoringSystem::OneDesignByTime;
  std::vector<std::pair<std::string, bool>> columns{{"Pos", true}, {"Racer", false}};
  if (full) AddFullColumns(columns);
  columns.push_back({"Sail", false});
  if (!level) columns.push_back({"Handicap", true});
  columns.push_back({"Finish", true});
  if (!level) columns.insert(columns.end(), {{"Elapsed", true}, {"Corrected", true}});
  columns.push_back({"Points", true});

  std::string html = "<section class=\"race\">\n<h3>Race " + std::to_string(race) + "</h3>\n" +
                     "<p class=\"info\">" + HtmlText(RaceInfo(p, s)) + "</p>\n" +
                     "<div class=\"scroll\"><table>\n" + HeadRow(columns) + "<tbody>\n";
  for (int i = 1; i <= m.EntryCount; ++i) {
    const EntryScoring& w = s.Work[i];
    if (!p.report.PrintDncs && w.RacePenaltyCode == "DNC") continue;
    const Entry& e = m.Entries[i];
    const bool penalised = !w.RacePenaltyCode.Empty();
    // The label is worked out from the entry's index in the whole race, not from a count of
    // printed rows, so leaving out DNC entries renumbers nobody.
    const int position = PositionLabel(i, [&](int k) { return m.Entries[k].RaceScore[race]; });
    std::string row = "<tr>" + Td(std::to_string(position), "n") +
                      TableCell("th", "", HtmlText(e.RacerName.str()));
    if (full) row += FullCells(e);
    row += Td(e.SailNumber.str());
    if (!level) row += Td(HandicapValueText(s.System, w.HandicapUsed), "n");
    // A penalty code takes the place of the finish, and the two time cells stay empty but present
    // so the columns keep their places.
    row +=
        Td(penalised ? w.RacePenaltyCode.str() : FinishValueText(e.FinishEntry[race].View()), "n");
    if (!level) {
      row += Td(penalised ? "" : ElapsedTimeText(w.ElapsedTime), "n");
      row += Td(penalised ? "" : CorrectedValueText(w.CorrectedTime), "n");
    }
    // As the printout's line after the entry: what an adjustment made of her points.
    std::string points = DecimalText(e.RaceScore[race], 2);
    // With 7 points now and 4 before the adjustment, the cell reads "7.00", then in brackets the
    // codes and "4.00 as scored".
    if (const std::string codes = AdjustmentCodesText(w, race); !codes.empty())
      points += " (" + codes + "; " + DecimalText(w.UnadjustedPoints[race], 2) + " as scored)";
    // An average depends on the boat's other races, so the race table only points to the standings
    // for it.
    if (w.AverageRedress[race]) points += " (RDG average: in the standings)";
    row += Td(points, "n");
    html += row + "</tr>\n";
  }
  html += "</tbody>\n</table></div>\n</section>\n";
  BlockFor(p, false).races += html;
}

std::vector<std::vector<int>> ResultsHtml::PositionsAfterEachRace(const Program& p,
                                                                  const ScoringRunState& s) const {
  const int n = p.model.EntryCount;
  const int races = std::clamp(s.Choices.RacesToScore, 0, MaxRaces);
  if (n == 0 || races == 0) return {};

  // Declared before the scratch Program that is given them, so they are destroyed after it.
  NoTerminal terminal;
  NoPrinter printer;
  auto scratch = std::make_unique<Program>(terminal, printer, p.dir);
  Program& q = *scratch;
  // The rules of the run are part of work, so the scratch ranking needs it to treat ties as the
  // real one did.
  q.work = p.work;
  q.settings = p.settings;
  q.model.SelectedClass = p.model.SelectedClass;
  std::vector<std::vector<int>> positions(static_cast<size_t>(n),
                                          std::vector<int>(static_cast<size_t>(races)));
  // Each round starts again from p and s, because ranking reorders the entries and changes the
  // state; nothing carries over from round k - 1.
  for (int k = 1; k <= races; ++k) {
    q.model.EntryCount = n;
    auto state = std::make_unique<ScoringRunState>(s);
    ScoringRunState& t = *state;
    for (int pos = 1; pos <= n; ++pos) {
      Entry& e = q.model.Entries[pos];
      e = p.model.Entries[pos];
      e.EntryNumber = pos;  // the scratch copy's own tag of its standings row
      // Races after k are blanked so that later results cannot reach the ranking.
      e.RaceScore.Fill(Real6());
      e.RaceMark.Fill('x');
      // The points as scored: a throw-out of the whole series may have zeroed RaceScore. An RDG
      // average among them is worked out again from races 1..k by the standings steps.
      for (int r = 1; r <= k; ++r) {
        e.RaceScore[r] = s.Work[pos].ScoredPoints[r];
        e.RaceMark[r] = p.model.Entries[pos].RaceMark[r];
      }
      // The throw-outs of the full series are forgotten; the ranking picks its own among races 1
      // to k, with the same ThrowOutCount.
      t.Work[pos].Excluded.Fill(false);
      t.Work[pos].ScoredPoints.Fill(Real6());
    }
    t.Choices.RacesToScore = k;
    RankStandings(q, t);
    // The tag leads back to the original row: if the boat of row 3 is first after race 1, the
    // entry at 1 carries the tag 3 and its position goes to positions[2][0].
    for (int at = 1; at <= n; ++at)
      positions[static_cast<size_t>(q.model.Entries[at].EntryNumber - 1)]
               [static_cast<size_t>(k - 1)] = StandingsPosition(t, at);
  }
  return positions;
}

void ResultsHtml::AddStandings(const Program& p, const ScoringRunState& s) {
  const auto& m = p.model;
  const int races = std::clamp(s.Choices.RacesToScore, 0, MaxRaces);
  const bool full = p.report.FullPrintout;
  std::vector<std::pair<std::string, bool>> columns{{"Pos", true}, {"Racer", false}};
  if (full) AddFullColumns(columns);
  columns.push_back({"Sail", false});
  for (int r = 1; r <= races; ++r) columns.push_back({"R" + std::to_string(r), true});
  columns.push_back({"Total", true});

  // Marks the block as having standings. The reference stays good through the chart work below,
  // which adds no block.
  ClassBlock& block = BlockFor(p, true);
  std::string html = "<section class=\"standings\">\n<h3>Standings</h3>\n";
  const std::string throw_outs = s.Choices.ThrowOutCount == 1
                                     ? "1 throw-out"
                                     : std::to_string(s.Choices.ThrowOutCount) + " throw-outs";
  html += "<p class=\"info\">" + std::to_string(races) + (races == 1 ? " race, " : " races, ") +
          throw_outs + "</p>\n<p class=\"legend\">" + HtmlText(Legend(p, s)) + "</p>\n";
  html += "<div class=\"scroll\"><table>\n" + HeadRow(columns) + "<tbody>\n";
  for (int pos = 1; pos <= m.EntryCount; ++pos) {
    const Entry& e = m.Entries[pos];
    std::string row = "<tr>" + Td(std::to_string(StandingsPosition(s, pos)), "n") +
                      TableCell("th", "", HtmlText(e.RacerName.str()));
    if (full) row += FullCells(e);
    row += Td(e.SailNumber.str());
    // A score of zero marks a discarded result, and its cell is greyed by the "t" class.
    for (int r = 1; r <= races; ++r)
      row += Td(StandingsCellText(e.RaceScore[r], StandingsMark(e, s.Work[pos], r)),
                e.RaceScore[r].IsZero() ? "n t" : "n");
    row += Td(DecimalText(s.Work[pos].CountedTotal, 2), "n tot");
    html += row + "</tr>\n";
  }
  html += "</tbody>\n</table></div>\n" + TieBreakNotes(p, s);
  // The block count at this moment is this block's own number. As a block gets standings once, no
  // two charts share an id.
  html += Chart(p, PositionsAfterEachRace(p, s), s.Choices.ThrowOutCount,
                "chart" + std::to_string(static_cast<int>(blocks_.size())));
  html += "</section>\n";
  block.standings = html;
}

std::string ResultsHtml::Page(const Program& p) const {
  const auto& m = p.model;
  const std::string title = m.EventTitle.Empty() ? "Results" : m.EventTitle.str();
  // The en dash is already UTF-8 and stays outside HtmlText, which is given only the CP437 title
  // and date.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      HtmlText(title + (m.EventDate.Empty() ? "" : ", " + m.EventDate.str())) +
      " \xE2\x80\x93 results</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
  page += "<header>\n<h1>" + HtmlText(title) + "</h1>\n";
  if (!m.EventDate.Empty()) page += "<p class=\"date\">" + HtmlText(m.EventDate.str()) + "</p>\n";
  page += "</header>\n<main>\n";
  // The links use the same k + 1 numbering as the section ids below. Numbers rather than names
  // keep the targets distinct when a class has two blocks.
  if (blocks_.size() > 1) {
    page += "<nav aria-label=\"Classes\">\n<ul>\n";
    for (size_t k = 0; k < blocks_.size(); ++k)
      page += "<li><a href=\"#class" + std::to_string(k + 1) + "\">" + HtmlText(blocks_[k].name) +
              "</a></li>\n";
    page += "</ul>\n</nav>\n";
  }
  if (blocks_.empty()) page += "<p>Nothing was scored.</p>\n";
  // A block whose standings were never fed still shows its races, as its standings text is empty.
  for (size_t k = 0; k < blocks_.size(); ++k) {
    page += "<section class=\"cls\" id=\"class" + std::to_string(k + 1) + "\">\n<h2>" +
            HtmlText(blocks_[k].name) + "</h2>\n" + blocks_[k].standings + blocks_[k].races +
            "</section>\n";
  }
  page += "</main>\n<footer>Scored with kelmorix.</footer>\n</body>\n</html>\n";
  return page;
}

}  // namespace kx
