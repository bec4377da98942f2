#pragma once
// Race points under the low-point system: finishers score their place (first place 3/4 or 1
// point), tied finishers share the mean of their places, penalties score their configured
// points, and "RCP" asks the race committee.

#include <string_view>

#include "base/real6.hpp"
#include "scoring/scoring_prompts.hpp"
#include "scoring/scoring_state.hpp"
#include "shell/settings.hpp"

namespace kx {

// Counts the race's finishers, starters and competitors and sets the floor and the sort value
// of every code, so that penalised entries are ordered after every finisher: the floor is 1000
// above the largest CorrectedTime present (at least 1), and each code adds its basis count and
// extra points to it. A basis outside 1..5 is taken as 5 (the arbitrary number).
void SetPenaltySortValues(Program& p, ScoringRunState& s);

// When entry i's finish in the race is a result code: its RacePenaltyCode and, as its
// CorrectedTime, the sort value of the code ("DNE" is ordered with "DNS", "RCP" with "RET").
// Otherwise clears RacePenaltyCode. Returns whether the entry is penalised.
bool ApplyPenaltySortValue(Program& p, ScoringRunState& s, int i);

// The points of a code: its extra points plus its basis (1 finishers, 2 starters,
// 3 competitors, 4 entries, 5 or anything else the arbitrary number). "DND" uses the DSQ rule;
// "DNE" the DNC basis and extra with the DNS number. "RCP" has none (0). Under the Appendix A
// rules (w.Rules): the entries plus 1 for every code, or with A5.3 the competitors (the boats
// that came to the starting area) plus 1 for all but DNC, DNE and DND; PMS scores as OCS.
int PenaltyPointsFor(const WorkingSettings& w, const RaceCounts& counts, int entry_count,
                     PenaltyCode code);

// The points of a first place: 3/4 or 1, as the settings say. The tie-break's count of first
// places counts results equal to this.
Real6 FirstPlacePoints(const WorkingSettings& w);

// Sorts the entries by CorrectedTime and sets RaceScore and RaceMark of the race for each.
// Ties on CorrectedTime share the mean of their places (over windows of up to four places, so
// a longer tie keeps the sum of its places; under Appendix A every tied boat the same mean). Asks
// the prompts for the points of every "RCP" entry.
void OrderRaceAndScore(Program& p, ScoringRunState& s, ScoringPrompts& prompts);

}  // namespace kx
