#pragma once
// The scoring engine's prompts answered from a script: RCP points from a queue, everything the
// engine tells recorded for the test to look at. No screen and no key is involved.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scoring/scoring_prompts.hpp"

namespace kx::test {

class ScriptedScoringPrompts : public ScoringPrompts {
 public:
  explicit ScriptedScoringPrompts(std::vector<double> rcp_points = {})
      : rcp_points_(rcp_points.begin(), rcp_points.end()) {}

  Real6 RcpPoints(int race, std::string_view racer_name) override;
  void ElapsedTimeError(std::string_view racer_name, std::string_view finish,
                        std::string_view start_time) override;
  void Stop(const ScoringStopped& stop) override { stops.push_back(stop); }
  void EntriesNotice(const FileNotice& notice) override { notices.push_back(notice); }
  void RaceScored(int race) override { races_scored.push_back(race); }
  void ClassScored(int class_number) override {
    classes_scored.push_back(class_number);
    if (after_class) after_class(class_number);
  }

  std::vector<std::string> rcp_asked;       // "race racer" of each RCP question
  std::vector<std::string> elapsed_errors;  // "racer finish start"
  std::vector<ScoringStopped> stops;
  std::vector<FileNotice> notices;
  std::vector<int> races_scored;
  std::vector<int> classes_scored;
  std::function<void(int)> after_class;  // called with each class scored

 private:
  std::deque<double> rcp_points_;
};

}  // namespace kx::test
