#pragma once
// The published forms of a scoring run, fed from the same hooks as the printouts: the CSV table
// and the HTML page side by side, and the one a file's kind asks for.

#include <string>

#include "publish/results_csv.hpp"
#include "publish/results_html.hpp"
#include "scoring/results_publisher.hpp"
#include "shell/report_sink.hpp"

namespace kx {

class ResultsPages : public ResultsPublisher {
 public:
  void RaceResultsReady(const Program& p, const ScoringRunState& s) override;
  void StandingsReady(const Program& p, const ScoringRunState& s) override;

  const ResultsCsv& Csv() const { return csv_; }
  const ResultsHtml& Html() const { return html_; }
  // The HTML page for an .html file, the CSV table for a .csv one; "" for a text file.
  std::string PageFor(const Program& p, AsciiFileKind kind) const override;

  // What the scoring menu is given to make the pages of each run.
  static ResultsPublisherFactory Factory();

 private:
  ResultsCsv csv_;
  ResultsHtml html_;
};

}  // namespace kx
