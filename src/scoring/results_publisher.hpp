#pragma once
// Whoever writes a scoring run's results as a page of their own besides the printouts (the web
// page of an .html file, the table of a .csv one). The scoring menu is given a way to make one
// for each run, so scoring knows nothing of how a page is written.

#include <functional>
#include <memory>
#include <string>

#include "scoring/scoring_menu_prompts.hpp"
#include "shell/report_sink.hpp"

namespace kx {

struct Program;

class ResultsPublisher : public ResultsObserver {
 public:
  // What was observed, as the page for a file of the kind; "" for a text file, which gets the
  // printouts' lines instead.
  virtual std::string PageFor(const Program& p, AsciiFileKind kind) const = 0;
};

// Makes a fresh publisher for one run. Without one (empty), every file gets the printouts'
// lines, whatever its name.
using ResultsPublisherFactory = std::function<std::unique_ptr<ResultsPublisher>()>;

}  // namespace kx
