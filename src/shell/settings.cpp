/*
 * Keeps the program's settings as one fixed-size block and hands them on as working copies.
 * LoadSettings fills p.settings from the file, and SaveSettings writes that block back whole.
 * Scoring and screens read p.work instead, so a changed setting reaches them only after
 * CopySettings or CopyPenaltySettings runs. Both call CopyRuleSettings, where a rule set chosen
 * for the run wins over the block's.
 */
#include "shell/settings.hpp"

#include <cstring>
#include <string>

#include "base/record_file.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"

namespace kx {

// Basis and extra bytes follow the enum, but the numbers swap DNS and DSQ: DSQ, kind 2, has its
// basis in byte 3, its extra in byte 9 and its number in byte 14. Encode and Decode both ask here,
// which keeps the two directions matched.
int PenaltyNumberOffset(Penalty k) {
  switch (k) {
    case Penalty::DNF:
      return 13;
    case Penalty::DSQ:
      return 14;
    case Penalty::DNS:
      return 15;
    case Penalty::DNC:
      return 16;
    case Penalty::PMS:
      return 17;
    case Penalty::RET:
      return 18;
  }
  return 13;
}

std::array<uint8_t, SettingsBlock::Size> SettingsBlock::Encode() const {
  std::array<uint8_t, Size> b{};
  b[0] = ClockMode;
  for (int k = 0; k < PenaltyKinds; ++k) {
    b[1 + k] = PenaltyBasis[k];
    b[7 + k] = PenaltyExtra[k];
    b[PenaltyNumberOffset(static_cast<Penalty>(k))] = PenaltyNumber[k];
  }
  b[19] = Reserved19;
  b[20] = TiebreakMode;
  b[21] = DsqCountMode;
  FirstPlaceMode.EncodeTo(&b[22]);
  b[24] = RulesByte;
  // Low byte first: 650 is 0x028A, so byte 26 gets 0x8A and byte 27 gets 0x02.
  b[25] = AppendixPenaltyByte;
  b[26] = static_cast<uint8_t>(TcfA & 0xFF);
  b[27] = static_cast<uint8_t>(TcfA >> 8);
  b[28] = static_cast<uint8_t>(TcfB & 0xFF);
  b[29] = static_cast<uint8_t>(TcfB >> 8);
  std::memcpy(&b[30], Reserved.data(), Reserved.size());
  return b;
}

// Reads up to byte 277 unchecked, so the caller must have verified the size, as LoadSettings does.
SettingsBlock SettingsBlock::Decode(const uint8_t* b) {
  SettingsBlock s;
  s.ClockMode = b[0];
  for (int k = 0; k < PenaltyKinds; ++k) {
    s.PenaltyBasis[k] = b[1 + k];
    s.PenaltyExtra[k] = b[7 + k];
    s.PenaltyNumber[k] = b[PenaltyNumberOffset(static_cast<Penalty>(k))];
  }
  s.Reserved19 = b[19];
  s.TiebreakMode = b[20];
  s.DsqCountMode = b[21];
  s.FirstPlaceMode = StrN<1>::Decode(&b[22]);
  s.RulesByte = b[24];
  s.AppendixPenaltyByte = b[25];
  s.TcfA = static_cast<uint16_t>(b[26] | (b[27] << 8));
  s.TcfB = static_cast<uint16_t>(b[28] | (b[29] << 8));
  std::memcpy(s.Reserved.data(), &b[30], s.Reserved.size());
  return s;
}

FileNotice LoadSettings(Program& p) {
  // Set first, so that both early returns below leave the defaults in force.
  p.settings = SettingsBlock{};
  auto file = ResolveName(p.dir, SettingsBlock::FileName);
  if (!FileReadable(file)) return {};
  Bytes data = ReadWholeFile(file, "LoadSettings");
  if (data.size() != SettingsBlock::Size) {
    return {{"The settings file " + file.filename().string() + " has " +
                 std::to_string(data.size()) + " bytes instead of " +
                 std::to_string(SettingsBlock::Size) + ".",
             "It is not used: the program starts with the standard settings.",
             "The file is replaced when a setting is changed."}};
  }
  p.settings = SettingsBlock::Decode(data.data());
  return {};
}

void SaveSettings(Program& p) {
  auto bytes = p.settings.Encode();
  try {
    ReplaceFileSafely(ResolveName(p.dir, SettingsBlock::FileName),
                      Bytes(bytes.begin(), bytes.end()), "SaveSettings");
  } catch (const ReadOnlyFile& e) {
    // The settings stay in force for this run; only the file keeps the old ones.
    ShowFileNotice(p, {{e.Message()}});
  }
}

namespace {

void CopyRuleSettings(Program& p) {
  // Without the override here, the next copy of the settings would undo what OverrideScoringRules
  // set.
  p.work.Rules = p.work.RulesOverride.value_or(RulesOf(p.settings));
  p.work.Penalties = AppendixPenaltiesOf(p.settings);
  p.work.TcfA = TcfAOf(p.settings);
  p.work.TcfB = TcfBOf(p.settings);
}

}  // namespace

void CopySettings(Program& p) {
  p.work.ClockMode = p.settings.ClockMode;
  p.work.PenaltyNumber = p.settings.PenaltyNumber;
  p.work.DsqCountMode = p.settings.DsqCountMode;
  p.work.TiebreakMode = p.settings.TiebreakMode;
  CopyRuleSettings(p);
  ResetEntries(p.model);
}

// Leaves the entries alone, so unlike CopySettings it can run after they are loaded.
void CopyPenaltySettings(Program& p) {
  p.work.PenaltyBasis = p.settings.PenaltyBasis;
  p.work.PenaltyExtra = p.settings.PenaltyExtra;
  p.work.PenaltyNumber = p.settings.PenaltyNumber;
  p.work.DsqCountMode = p.settings.DsqCountMode;
  p.work.FirstPlaceMode = p.settings.FirstPlaceMode.str();
  p.work.DneExtra = p.settings.Extra(Penalty::DNC);
  p.work.DneBasis = p.settings.Basis(Penalty::DNC);
  CopyRuleSettings(p);
}

ScoringRules RulesOf(const SettingsBlock& s) {
  // Comparing instead of casting keeps a byte such as 7 from becoming a value the enum does not
  // name.
  return s.RulesByte == static_cast<uint8_t>(ScoringRules::AppendixA) ? ScoringRules::AppendixA
                                                                      : ScoringRules::Classic;
}

AppendixPenalties AppendixPenaltiesOf(const SettingsBlock& s) {
  return s.AppendixPenaltyByte == static_cast<uint8_t>(AppendixPenalties::CameToStartPlusOne)
             ? AppendixPenalties::CameToStartPlusOne
             : AppendixPenalties::EnteredPlusOne;
}

int TcfAOf(const SettingsBlock& s) {
  // With both defaults, a rating of 100 gives 650 / (550 + 100) = 1.0.
  return s.TcfA == 0 ? DefaultTcfA : s.TcfA;
}

int TcfBOf(const SettingsBlock& s) {
  return s.TcfB == 0 ? DefaultTcfB : s.TcfB;
}

void OverrideScoringRules(Program& p, ScoringRules rules) {
  p.work.RulesOverride = rules;
  p.work.Rules = rules;
}

std::optional<ScoringRules> ScoringRulesNamed(std::string_view name) {
  // The match is exact, so "Classic" with a capital yields nothing.
  if (name == "classic") return ScoringRules::Classic;
  if (name == "appendix-a") return ScoringRules::AppendixA;
  return std::nullopt;
}

}  // namespace kx
