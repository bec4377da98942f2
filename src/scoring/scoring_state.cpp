/*
 * Turns finish text into result codes, codes and adjustment bits into the letters and texts that
 * the standings and messages show, and keeps each entry's run values beside its model record. A
 * first-letter test tells a code from a time or position; a separate three-letter lookup yields
 * the enum value, which indexes the text and mark tables and is compared with the rule set's
 * limit. The functions keep no state of their own: the run's values are in the ScoringRunState
 * passed in, where Work[i] must describe Entries[i].
 */
#include "scoring/scoring_state.hpp"

#include <cctype>
#include <utility>

#include "shell/program.hpp"

namespace kx {

namespace {

// Indexed by the enum's value, so the order must be that of PenaltyCode: DND is 3 and DNC is 4.
constexpr std::array<std::string_view, PenaltyCodeCount> kCodeTexts = {
    "DNF", "DNS", "DSQ", "DND", "DNC", "DNE", "PMS", "RET", "RCP", "OCS", "UFD", "BFD", "NSC"};
// In the same order as kCodeTexts. DiscardThrowOuts tests RaceMark for 'd' and 'e', so these
// letters also bear on which results may be thrown out.
constexpr std::array<char, PenaltyCodeCount> kMarks = {'f', 's', 'q', 'd', 'c', 'e', 'p',
                                                       't', 'r', 'o', 'u', 'b', 'n'};

char Upper(char ch) {
  // Where char is signed, an accented letter is negative, and toupper is undefined for that
  // without the cast.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

}  // namespace

bool IsPenaltyFinish(std::string_view finish) {
  if (finish.empty()) return false;
  const char first = Upper(finish.front());
  return first == 'D' || first == 'P' || first == 'R' || first == 'O' || first == 'U' ||
         first == 'B' || first == 'N';
}

std::optional<PenaltyCode> ReadPenaltyCode(std::string_view finish) {
  if (finish.size() < 3) return std::nullopt;
  // Anything after the third character is ignored: "dnf 2" reads as DNF, while "DN" was already
  // refused as too short.
  std::string code(finish.substr(0, 3));
  for (char& ch : code) ch = Upper(ch);
  for (int k = 0; k < PenaltyCodeCount; ++k) {
    if (code == kCodeTexts[static_cast<size_t>(k)]) return static_cast<PenaltyCode>(k);
  }
  return std::nullopt;
}

bool RulesTakeCode(ScoringRules rules, PenaltyCode code) {
  // Works by enum position: RCP is 8 and passes under the classic rules, OCS is 9 and does not. A
  // code inserted among the first nine would shift that limit.
  return rules == ScoringRules::AppendixA || static_cast<int>(code) < ClassicPenaltyCodeCount;
}

std::optional<PenaltyCode> ReadPenaltyCode(std::string_view finish, ScoringRules rules) {
  const auto code = ReadPenaltyCode(finish);
  if (code && !RulesTakeCode(rules, *code)) return std::nullopt;
  return code;
}

std::string PenaltyCodeList(ScoringRules rules) {
  // In the order the messages have always named them.
  static constexpr PenaltyCode kOrder[] = {
      PenaltyCode::DNF, PenaltyCode::DNS, PenaltyCode::DSQ, PenaltyCode::DNC, PenaltyCode::DND,
      PenaltyCode::DNE, PenaltyCode::PMS, PenaltyCode::RET, PenaltyCode::RCP, PenaltyCode::OCS,
      PenaltyCode::UFD, PenaltyCode::BFD, PenaltyCode::NSC};
  std::vector<std::string_view> codes;
  // Filtered before joining, so that " and " falls before the last code actually taken, RCP under
  // the classic rules.
  for (PenaltyCode c : kOrder)
    if (RulesTakeCode(rules, c)) codes.push_back(PenaltyCodeText(c));
  std::string list;
  for (size_t k = 0; k < codes.size(); ++k) {
    if (k > 0) list += k + 1 == codes.size() ? " and " : ", ";
    list += codes[k];
  }
  return list;
}

std::string_view PenaltyCodeText(PenaltyCode code) {
  return kCodeTexts[static_cast<size_t>(code)];
}

char PenaltyMark(PenaltyCode code) {
  return kMarks[static_cast<size_t>(code)];
}

std::vector<std::string> UnknownPenaltyCode::MessageLines() const {
  std::vector<std::string> lines{"Race " + std::to_string(Race) + ", " + RacerName +
                                     ": the result \"" + Finish + "\" is not a result code.",
                                 "The result codes are " + PenaltyCodeList(Rules) + "."};
  // True only for a real code that the run's rules refuse, such as OCS under the classic rules;
  // "DXX" fails the first test.
  if (ReadPenaltyCode(Finish) && !ReadPenaltyCode(Finish, Rules))
    lines.push_back("OCS, UFD, BFD and NSC are scored only under the Appendix A rules.");
  lines.push_back("Nothing was scored. Correct the result and score again.");
  return lines;
}

namespace {

// The order the adjustments are worked in, and so the one whose letter a cell shows.
constexpr AdjustmentCode kWorkedOrder[] = {AdjustmentCode::RDG, AdjustmentCode::SCP,
                                           AdjustmentCode::ZFP, AdjustmentCode::DPI};

}  // namespace

char AdjustmentMark(AdjustmentCode code) {
  switch (code) {
    case AdjustmentCode::DPI:
      return 'i';
    case AdjustmentCode::SCP:
      return 'k';
    case AdjustmentCode::ZFP:
      return 'z';
    case AdjustmentCode::RDG:
      return 'g';
  }
  // Reached only by a value outside the four cases; ClassRun fills RaceMark with the same 'x'
  // before scoring.
  return 'x';
}

char StandingsMark(const Entry& e, const EntryScoring& w, int race) {
  for (AdjustmentCode code : kWorkedOrder)
    if (w.AdjustedBy[race] & AdjustmentBit(code)) return AdjustmentMark(code);
  return e.RaceMark[race];
}

std::string AdjustmentCodesText(const EntryScoring& w, int race) {
  std::string text;
  for (AdjustmentCode code : kWorkedOrder) {
    if (!(w.AdjustedBy[race] & AdjustmentBit(code))) continue;
    if (!text.empty()) text += " and ";
    text += AdjustmentCodeText(code);
  }
  return text;
}

std::string_view AdjustmentLegend() {
  // The letters are spelled out here, so a change in AdjustmentMark must be repeated in this text.
  return "   i: DPI, k: SCP, z: ZFP, g: RDG";
}

ScoringSystem SelectedClassSystem(const Program& p) {
  return ClassScoringSystem(p.model, p.model.SelectedClass);
}

void ExchangeEntries(Program& p, ScoringRunState& s, int i, int j) {
  std::swap(p.model.Entries[i], p.model.Entries[j]);
  // SortStandings swaps through here; without this line a boat would take on another's totals and
  // tie-break keys.
  std::swap(s.Work[i], s.Work[j]);
}

void BuildPrintLabels(Program& p, ScoringRunState& s) {
  for (int i = 1; i <= p.model.EntryCount; ++i) {
    const Entry& e = p.model.Entries[i];
    std::string label = e.YachtName.Empty() ? e.SailNumber.str() : e.YachtName.str();
    // Pads only: an 8-character name gains 8 spaces so that " Sk: " lines up, and a longer one is
    // not shortened here.
    if (label.size() < 16) label.resize(16, ' ');
    label += " Sk: " + e.FirstName.str() + " " + e.LastName.str() + ",  Cr: " + e.CrewName.str();
    s.Work[i].PrintLabel = label;  // cut to 75 by the field
  }
}

}  // namespace kx
