#pragma once
// What the scoring engine needs of whoever runs it. The engine never draws, waits for a key or
// ends the program: it asks this interface when the race committee has to answer (the points
// of an "RCP" result), tells it what went wrong (a finish not after the start, the two stops)
// and how far the run has come. The scoring menu answers with its screens, a test with a
// script, a command with messages on standard error.

#include <string>
#include <string_view>

#include "base/real6.hpp"
#include "shell/file_notice.hpp"

namespace kx {

struct Program;
struct ScoringRunState;

// The two faults after which no fair result can be computed.
enum class ScoringStopKind {
  MissingHandicap,  // a boat without its Portsmouth number, or with a TCF of 0 or less
  NoScoringSystem,  // the class has no scoring method (or "F" reached the handicap steps)
};

// Thrown by the engine after the prompts were told of a stop (when they let the run go on).
// Nothing has been written anywhere.
struct ScoringStopped {
  ScoringStopKind Kind;
  std::string RacerName;   // MissingHandicap: the boat
  std::string NumberKind;  // MissingHandicap: "Portsmouth" or "TCF"
};

// 99:59:59, in seconds.
constexpr int LargestCorrectedTime = 99 * 3600 + 59 * 60 + 59;

class ScoringPrompts {
 public:
  virtual ~ScoringPrompts() = default;

  // The points the race committee gives an "RCP" result: a number of 0 or more.
  virtual Real6 RcpPoints(int race, std::string_view racer_name) = 0;
  // A finish that is not after the start. The entry is scored with the elapsed time as it is.
  virtual void ElapsedTimeError(std::string_view racer_name, std::string_view finish,
                                std::string_view start_time) = 0;
  // A corrected time below zero or above LargestCorrectedTime, the most the results show: the
  // race's distance or the boat's handicap number is wrong. The entry is scored with it as it is.
  virtual void CorrectedTimeOutOfRange(std::string_view /*racer_name*/, int /*race*/,
                                       Real6 /*seconds*/) {}
  // A stop. After this the run ends: the engine throws ScoringStopped.
  virtual void Stop(const ScoringStopped& stop) = 0;
  // What the entries load of a run could not load (the run goes on with what was loaded).
  virtual void EntriesNotice(const FileNotice&) {}
  // The scoring adjustments file could not be trusted: the run scores without any of it.
  virtual void AdjustmentsNotice(const FileNotice&) {}

  // Progress: a race of the class has been scored (and printed); every class of an all-classes
  // run has been scored and printed.
  virtual void RaceScored(int /*race*/) {}
  virtual void ClassScored(int /*class_number*/) {}
  // The run's state just after the race results or the standings were printed from it, for
  // whoever writes the same results in another form.
  virtual void RaceResultsReady(const Program&, const ScoringRunState&) {}
  virtual void StandingsReady(const Program&, const ScoringRunState&) {}
};

}  // namespace kx
