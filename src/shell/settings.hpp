#pragma once
// The program's configuration: one 278-byte block kept in "kelmorix.cfg" in the data directory.
// It belongs to the program, not to a regatta.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/strn.hpp"
#include "shell/file_notice.hpp"

namespace kx {

struct Program;

// The six configurable penalties, in the order the basis and extra bytes use.
enum class Penalty { DNF = 0, DNS = 1, DSQ = 2, DNC = 3, PMS = 4, RET = 5 };
constexpr int PenaltyKinds = 6;

// The racing rules a club scores by: the classic scoring, or today's Appendix A (its ties,
// penalty points and newer result codes). Byte 24 of the block; zero, as every older file has
// it, means classic.
enum class ScoringRules : uint8_t { Classic = 0, AppendixA = 1 };

// Under Appendix A, what a boat scores for not starting, finishing or being disqualified: the
// boats entered in the series plus one (A5.2), or, where the notice of race says so, the boats
// that came to the starting area plus one for all but DNC and DNE (A5.3). Byte 25; zero is A5.2.
enum class AppendixPenalties : uint8_t { EnteredPlusOne = 0, CameToStartPlusOne = 1 };

// Time on time from a PHRF rating, TCF = A / (B + rating), for an entry of a "C" class without
// a TCF number when the rules are Appendix A. Bytes 26-27 and 28-29, 16-bit little-endian;
// zero means the default.
constexpr int DefaultTcfA = 650;
constexpr int DefaultTcfB = 550;

struct SettingsBlock {
  static constexpr size_t Size = 278;
  static constexpr const char* FileName = "kelmorix.cfg";

  uint8_t ClockMode = 1;  // 1 = 12-hour clock, 2 = 24-hour clock
  std::array<uint8_t, PenaltyKinds> PenaltyBasis{2, 2, 2, 3, 2, 2};
  std::array<uint8_t, PenaltyKinds> PenaltyExtra{1, 1, 1, 1, 1, 1};
  std::array<uint8_t, PenaltyKinds> PenaltyNumber{1, 1, 1, 1, 1, 1};
  uint8_t Reserved19 = 1;
  uint8_t TiebreakMode = 1;     // 1 = automatic tiebreaker on, 2 = off
  uint8_t DsqCountMode = 1;     // 2 = a DSQ counts as DNF when finishers and starters are counted
  StrN<1> FirstPlaceMode{"1"};  // "1" = 3/4 point for first place, "2" = 1 point
  uint8_t RulesByte = 0;        // ScoringRules; any other value reads as classic
  uint8_t AppendixPenaltyByte = 0;  // AppendixPenalties; any other value reads as A5.2
  uint16_t TcfA = 0;                // 0 = DefaultTcfA
  uint16_t TcfB = 0;                // 0 = DefaultTcfB
  std::array<uint8_t, 248> Reserved{};

  uint8_t& Basis(Penalty k) { return PenaltyBasis[static_cast<size_t>(k)]; }
  uint8_t& Extra(Penalty k) { return PenaltyExtra[static_cast<size_t>(k)]; }
  uint8_t& Number(Penalty k) { return PenaltyNumber[static_cast<size_t>(k)]; }

  std::array<uint8_t, Size> Encode() const;
  static SettingsBlock Decode(const uint8_t* bytes);
};

// File offsets of the arbitrary numbers: these bytes keep the order DNF, DSQ, DNS, ... which
// differs from the basis and extra bytes.
int PenaltyNumberOffset(Penalty k);

// The working copies that the screens and the scoring read.
struct WorkingSettings {
  uint8_t ClockMode = 1;
  std::array<uint8_t, PenaltyKinds> PenaltyBasis{};
  std::array<uint8_t, PenaltyKinds> PenaltyExtra{};
  std::array<uint8_t, PenaltyKinds> PenaltyNumber{};
  uint8_t DneBasis = 0;
  uint8_t DneExtra = 0;
  uint8_t TiebreakMode = 1;
  uint8_t DsqCountMode = 1;
  std::string FirstPlaceMode = "1";
  ScoringRules Rules = ScoringRules::Classic;
  AppendixPenalties Penalties = AppendixPenalties::EnteredPlusOne;
  int TcfA = DefaultTcfA;
  int TcfB = DefaultTcfB;
  // Set for one run by whoever overrides the configured rules (kelmorix score --rules): the
  // copies of the settings then keep it instead of the block's rule set.
  std::optional<ScoringRules> RulesOverride;

  uint8_t Basis(Penalty k) const { return PenaltyBasis[static_cast<size_t>(k)]; }
  uint8_t Extra(Penalty k) const { return PenaltyExtra[static_cast<size_t>(k)]; }
  uint8_t Number(Penalty k) const { return PenaltyNumber[static_cast<size_t>(k)]; }
};

// Reads the block at start-up: a missing file means the defaults; a file of the wrong size is
// not trusted (the defaults, and a notice for the caller to show).
[[nodiscard]] FileNotice LoadSettings(Program& p);
// Rewrites the settings file at once from the in-memory block.
void SaveSettings(Program& p);
// Clock, arbitrary numbers, DSQ counting and tiebreaker into the working copies; then the entries
// are cleared, since every entries load begins here.
void CopySettings(Program& p);
// Everything the penalty points need, with DNE taking the DNC basis and extra.
void CopyPenaltySettings(Program& p);
// The rule set the block names.
ScoringRules RulesOf(const SettingsBlock& s);
// The A5 variant the block names.
AppendixPenalties AppendixPenaltiesOf(const SettingsBlock& s);
// A and B of the TCF-from-PHRF formula, with the defaults for zero.
int TcfAOf(const SettingsBlock& s);
int TcfBOf(const SettingsBlock& s);

// Scores by `rules` for the rest of this program's run, whatever the settings file says; the
// file is not changed. For a command that takes the rule set as an option.
void OverrideScoringRules(Program& p, ScoringRules rules);
// "classic" or "appendix-a", as a command line names a rule set; nothing for anything else.
std::optional<ScoringRules> ScoringRulesNamed(std::string_view name);

}  // namespace kx
