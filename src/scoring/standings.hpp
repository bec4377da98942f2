#pragma once
// Series standings: the scoring adjustments, throw-outs, totals, the order by total and the
// tie-breaks.

#include "scoring/scoring_state.hpp"

namespace kx {

// Each entry's Choices.ThrowOutCount worst results become 0; among equal worst results the
// earliest race goes. A "DND" result is never discarded, nor, under the Appendix A rules, a
// "DNE". The points of a discarded race stay in ScoredPoints, and Excluded marks it.
void DiscardThrowOuts(Program& p, ScoringRunState& s);

// SeriesTotal and CountedTotal := the sum of the race points of races 1..RacesToScore, in race
// order; no tie-break yet (TieBreakCounts and the Appendix A keys empty). ScoredPoints of the
// races not excluded := their points.
void ComputeSeriesTotals(Program& p, ScoringRunState& s);

// An entry's standing is SeriesTotal, then its TieBreakCounts in pass order, compared in turn:
// the lower total, then the more of a place, ranks ahead; then the Appendix A keys A81Scores
// and A82Scores, the lower first difference ranking ahead (only one of the two tie-breaks ever
// fills its keys). StandsBehind: a ranks strictly
// behind b. SameStanding: neither ranks ahead, so the two share a position.
bool StandsBehind(const EntryScoring& a, const EntryScoring& b);
bool SameStanding(const EntryScoring& a, const EntryScoring& b);

// The position printed for standings position pos: the first position of the run of equal
// standings that ends at it.
int StandingsPosition(const ScoringRunState& s, int pos);

// Orders the entries by standing, best first (the Shell sort: equal standings are never
// exchanged).
void SortStandings(Program& p, ScoringRunState& s);

// Count-back: pass g (1, 2, ...) gives every entry whose standing equals a neighbour's the
// number of its results equal to the place of pass g (first places in pass 1, g after it) as
// the next of its TieBreakCounts, then sorts the standings again. So a pass only orders entries
// that every earlier pass left tied. Stops after a pass that met no tie, or after
// EntryCount + 1 passes; entries still tied then share a position. The totals are not changed.
void BreakTies(Program& p, ScoringRunState& s);

// The Appendix A tie-break: entries of equal total are ordered by their counted scores listed
// best first, at the first difference (A8.1), and those still tied by their scores in the last
// race, then the one before and so on, excluded scores included (A8.2). Sets the keys, sorts
// the standings again and marks each entry that a rule put behind the entry above it
// (TieBreak, TieBreakRace). Entries with the same scores in every race stay tied.
void BreakTiesAppendixA(Program& p, ScoringRunState& s);

// The scoring adjustments (DPI, SCP, ZFP, RDG) of race Choices.ScoredRace, just after it was
// ordered and scored: each entry's UnadjustedPoints and FinishPlace of the race are kept, and
// her adjustments from s.Adjustments change RaceScore and set AdjustedBy. An RDG average waits
// for the series (AverageRedress). Keeps the race's DNF points in DnfPoints. The race order and
// the other boats' points are not changed. Without adjustments nothing but those is touched.
void ApplyRaceAdjustments(Program& p, ScoringRunState& s);

// The RDG averages: every race marked AverageRedress (of races 1..RacesToScore) gets the
// average of the boat's other races of 1..RacesToScore, worked out again from their points as
// scored, before any throw-out.
void ApplySeriesAdjustments(Program& p, ScoringRunState& s);

// The steps that make the standings of races 1..RacesToScore once every race is scored: the RDG
// averages, the throw-outs, the totals, the order and the tie-break the settings ask for (the
// count-back of a handicap class, or under the Appendix A rules theirs in every class). The
// scoring run and anything that works out standings of its own (the chart of positions race by
// race) use this one sequence, so they cannot come to different standings.
void RankStandings(Program& p, ScoringRunState& s);

}  // namespace kx
