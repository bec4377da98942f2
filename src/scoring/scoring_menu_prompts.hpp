#pragma once
// The scoring menu's answers to the engine: the screens the race committee sees while a run
// scores (the RCP points question, the elapsed-time error, the two stops that end the program,
// "Working!" after each race, the key prompt after each class of an all-classes run).

#include <string>
#include <string_view>
#include <vector>

#include "scoring/scoring_prompts.hpp"

namespace kx {

struct Program;

// What the scoring menu shows of a corrected time out of range.
std::vector<std::string> CorrectedTimeOutOfRangeLines(std::string_view racer_name, int race,
                                                      Real6 seconds);

// Whoever writes a run's results in another form besides the printouts (the page of an .html
// or .csv file): told of the state each printout was made from.
class ResultsObserver {
 public:
  virtual ~ResultsObserver() = default;
  virtual void RaceResultsReady(const Program& p, const ScoringRunState& s) = 0;
  virtual void StandingsReady(const Program& p, const ScoringRunState& s) = 0;
};

class ScreenScoringPrompts : public ScoringPrompts {
 public:
  // results, when given, is told of every printout as well.
  explicit ScreenScoringPrompts(Program& p, ResultsObserver* results = nullptr)
      : p_(p), results_(results) {}

  // Asks again until a number of 0 or more is typed.
  Real6 RcpPoints(int race, std::string_view racer_name) override;
  // The error screen; scoring goes on after a key.
  void ElapsedTimeError(std::string_view racer_name, std::string_view finish,
                        std::string_view start_time) override;
  // A message box naming the racer, the race and the time; scoring goes on after a key.
  void CorrectedTimeOutOfRange(std::string_view racer_name, int race, Real6 seconds) override;
  // The message screen of the stop, a key, then the end of the program (exit code 0). Scoring
  // writes no file, so the regatta is left as it was.
  [[noreturn]] void Stop(const ScoringStopped& stop) override;
  void EntriesNotice(const FileNotice& notice) override;
  void AdjustmentsNotice(const FileNotice& notice) override;
  void RaceScored(int race) override;
  void ClassScored(int class_number) override;
  void RaceResultsReady(const Program& p, const ScoringRunState& s) override;
  void StandingsReady(const Program& p, const ScoringRunState& s) override;

 private:
  Program& p_;
  ResultsObserver* results_;
};

}  // namespace kx
