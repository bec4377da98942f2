#pragma once
// Results of scoring runs as one self-contained web page: UTF-8 HTML with its styles inline, no
// scripts and nothing fetched from elsewhere, readable on a phone (wide tables scroll inside
// their own box) and printable. Per class the series standings, then the race results, as the
// printouts show them, and a chart of each boat's position in the series after each race.
//
// The page is written from the run's state as the printouts saw it (the hooks of
// ScoringPrompts), never recomputed. Only the chart needs more: the standings after races
// 1..k, which the engine's own standings steps (RankStandings) work out again from the state's
// points as scored (before the throw-outs) of races 1..k, RDG averages included.

#include <string>
#include <vector>

#include "scoring/scoring_state.hpp"

namespace kx {

struct Program;

class ResultsHtml {
 public:
  // A race of a handicap class, after it has been ordered and scored: its table in race order,
  // DNC entries left out when the printout leaves them out. A class scored by finish position
  // has no race results.
  void AddRace(const Program& p, const ScoringRunState& s);
  // The standings of a class, after sorting and the tie-break: its table and the chart.
  void AddStandings(const Program& p, const ScoringRunState& s);

  // For each standings row (1..EntryCount, in the state's order) its position in the series
  // after races 1..k, k = 1..RacesToScore: the position the standings of a run of k races with
  // the same throw-outs and rules would have printed.
  std::vector<std::vector<int>> PositionsAfterEachRace(const Program& p,
                                                       const ScoringRunState& s) const;

  // The whole page, titled with the event's name and date.
  std::string Page(const Program& p) const;

 private:
  struct ClassBlock {
    int class_number = 0;
    std::string name;
    std::string standings;  // first on the page: what most readers look for
    std::string races;
    bool has_standings = false;
  };
  ClassBlock& BlockFor(const Program& p, bool for_standings);

  std::vector<ClassBlock> blocks_;
};

}  // namespace kx
