#include "shell/settings.hpp"

#include <cstring>
#include <string>

#include "base/record_file.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"

namespace kx {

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
  std::memcpy(&b[25], Reserved.data(), Reserved.size());
  return b;
}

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
  std::memcpy(s.Reserved.data(), &b[25], s.Reserved.size());
  return s;
}

FileNotice LoadSettings(Program& p) {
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

void CopySettings(Program& p) {
  p.work.ClockMode = p.settings.ClockMode;
  p.work.PenaltyNumber = p.settings.PenaltyNumber;
  p.work.DsqCountMode = p.settings.DsqCountMode;
  p.work.TiebreakMode = p.settings.TiebreakMode;
  p.work.Rules = RulesOf(p.settings);
  ResetEntries(p.model);
}

void CopyPenaltySettings(Program& p) {
  p.work.PenaltyBasis = p.settings.PenaltyBasis;
  p.work.PenaltyExtra = p.settings.PenaltyExtra;
  p.work.PenaltyNumber = p.settings.PenaltyNumber;
  p.work.DsqCountMode = p.settings.DsqCountMode;
  p.work.FirstPlaceMode = p.settings.FirstPlaceMode.str();
  p.work.DneExtra = p.settings.Extra(Penalty::DNC);
  p.work.DneBasis = p.settings.Basis(Penalty::DNC);
  p.work.Rules = RulesOf(p.settings);
}

ScoringRules RulesOf(const SettingsBlock& s) {
  return s.RulesByte == static_cast<uint8_t>(ScoringRules::AppendixA) ? ScoringRules::AppendixA
                                                                      : ScoringRules::Classic;
}

}  // namespace kx
