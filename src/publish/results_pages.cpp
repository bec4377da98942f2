/*
 * Passes each hook of a scoring run to both the CSV table and the HTML page, so either can be
 * asked for afterwards.
 */
#include "publish/results_pages.hpp"

#include <memory>

namespace kx {

ResultsPublisherFactory ResultsPages::Factory() {
  return [] { return std::make_unique<ResultsPages>(); };
}

void ResultsPages::RaceResultsReady(const Program& p, const ScoringRunState& s) {
  csv_.AddRace(p, s);
  html_.AddRace(p, s);
}

void ResultsPages::StandingsReady(const Program& p, const ScoringRunState& s) {
  csv_.AddStandings(p, s);
  html_.AddStandings(p, s);
}

std::string ResultsPages::PageFor(const Program& p, AsciiFileKind kind) const {
  switch (kind) {
    case AsciiFileKind::Html:
      return html_.Page(p);
    case AsciiFileKind::Csv:
      return csv_.Text();
    // A text file gets no page from here and falls through to the empty string.
    case AsciiFileKind::Text:
      break;
  }
  return "";
}

}  // namespace kx
