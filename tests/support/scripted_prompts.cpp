/*
 * Each RCP question is logged before the queue is checked, so even an unanswerable one appears in
 * rcp_asked; answers leave the queue oldest first.
 */
#include "support/scripted_prompts.hpp"

#include <gtest/gtest.h>

namespace kx::test {

Real6 ScriptedScoringPrompts::RcpPoints(int race, std::string_view racer_name) {
  rcp_asked.push_back(std::to_string(race) + " " + std::string(racer_name));
  // ADD_FAILURE marks the test failed without stopping it, so a default value must still be
  // returned.
  if (rcp_points_.empty()) {
    ADD_FAILURE() << "RCP points asked for race " << race << ", " << racer_name
                  << ", but the script has none left";
    return Real6();
  }
  const double points = rcp_points_.front();
  rcp_points_.pop_front();
  return Real6(points);
}

void ScriptedScoringPrompts::ElapsedTimeError(std::string_view racer_name, std::string_view finish,
                                              std::string_view start_time) {
  elapsed_errors.push_back(std::string(racer_name) + " " + std::string(finish) + " " +
                           std::string(start_time));
}

}  // namespace kx::test
