#pragma once
// From what was typed to numbers: the start and finish times of day, the handicap that applies
// and the elapsed time of every entry in the race being scored (Choices.ScoredRace of the
// selected class). Classes scored by finish position read their positions instead.

#include <string_view>

#include "base/real6.hpp"
#include "scoring/scoring_prompts.hpp"
#include "scoring/scoring_state.hpp"

namespace kx {

// A start typed as "hh:mm:ss". On the 12-hour clock (clock_mode 1) an hour below 7 is an
// afternoon hour, except for 00:00:00, which means no start time was given.
Real6 StartTimeSeconds(std::string_view start_time, int clock_mode);

// A finish stored as six digits "hhmmss". On the 12-hour clock, when a start time is given, an
// hour below 9 is taken as an afternoon hour if the finish, as typed, would not be after the
// start (a race started at 11:00 and finished at 01:30 ended at 13:30; one started at 08:00
// and finished at 08:50 ended at 08:50).
Real6 FinishTimeSeconds(std::string_view finish, Real6 start_seconds, int clock_mode);

// Which of the five Portsmouth numbers a wind speed text selects: only its digits count, and no
// digits at all means 6 knots. 0 knots the default number, 1-3 light, 4-10 medium, 11-16 heavy,
// 17 and more the multihull number.
int PortsmouthIndexForWind(std::string_view wind_speed);

// The handicap number an entry sails the race with, by the class's system; a special handicap
// for the race overrides it.
Real6 ChooseHandicapUsed(const Entry& e, int race, ScoringSystem system,
                         std::string_view wind_speed);

// Whether a handicap text holds nothing but blanks.
bool IsBlankNumber(std::string_view text);

// The TCF of a PHRF rating for time on time: a / (b + rating). 0 (no TCF) for an empty rating
// or one that leaves b + rating at 0 or below.
Real6 TcfFromRating(std::string_view phrf, int a, int b);

// Distance and start of the race, then per entry HandicapUsed, RacePenaltyCode, FinishSeconds
// and ElapsedTime. Under the Appendix A rules an entry of a time-on-time class without a TCF
// number (and without a special handicap for the race) sails on the TCF of its PHRF rating,
// TcfFromRating with the configured A and B. An empty finish becomes "DNC". A finish not after the
// start is told to the prompts and scored with its elapsed time. Throws UnknownPenaltyCode.
void ReadRaceTimes(Program& p, ScoringRunState& s, ScoringPrompts& prompts);

// Classes scored by finish position: the counts and penalty sort values first (so their floor
// comes from the values before this race), then each finisher's position as its CorrectedTime.
// Throws UnknownPenaltyCode.
void ReadRacePositions(Program& p, ScoringRunState& s);

// Throws UnknownPenaltyCode for the first entry whose finish in the race begins like a result
// code but is none of the codes the rules take (the nine classic codes, or all thirteen under
// Appendix A).
void CheckPenaltyCodes(const Program& p, int race);

}  // namespace kx
