/*
 * Checks a regatta's score adjustments and moves them between memory and a file of fixed-size
 * records. AdjustmentProblem judges one adjustment by itself and ListProblem the whole list;
 * loading and saving both go through the two, so what one accepts passes the rules of the other.
 * Loading runs from LoadAdjustments through DecodeAdjustments to AdjustmentRecord::Decode, and one
 * bad record rejects the whole file. Saving checks before it encodes, because the encoders check
 * nothing themselves.
 */
#include "shell/score_adjustments.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "base/numbers.hpp"
#include "shell/program.hpp"

namespace kx {
namespace {

// Record offsets.
constexpr size_t kRacer = 0, kRace = 16, kCode = 18, kValue = 22, kAverage = 28;

// The position is the numeric value of AdjustmentCode, and both conversions below rely on it, so
// the two orders must change together. Each text needs exactly three characters, since the record
// stores it in a StrN<3> and Decode insists on a length byte of 3.
constexpr std::array<std::string_view, 4> kCodeTexts{"DPI", "SCP", "ZFP", "RDG"};

// A value as the user typed it: no trailing zeros.
std::string Points(Real6 v) {
  // The text must contain a decimal point, which stops the loop: "12.5000" becomes "12.5", and
  // "20.0000" becomes "20." and then "20".
  std::string text = NumberToText(v, 0, 4);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A repeated code, or a race over its limit, as a sentence; empty when there is neither.
std::string ListProblem(const std::vector<ScoreAdjustment>& records) {
  if (records.size() > static_cast<size_t>(MaxAdjustments))
    return "It holds " + std::to_string(records.size()) + " adjustments, more than the " +
           std::to_string(MaxAdjustments) + " this program keeps.";
  std::map<int, int> per_race;
  // The code is part of the key, so a boat may have both a DPI and an SCP in race 3, but not two
  // DPIs there.
  std::map<std::tuple<std::string, int, AdjustmentCode>, bool> seen;
  for (const ScoreAdjustment& a : records) {
    // The count goes up before the test, so the 60th adjustment of a race passes and the 61st is
    // refused.
    if (++per_race[a.Race] > MaxAdjustmentsPerRace)
      return "Race " + std::to_string(a.Race) + " has more than " +
             std::to_string(MaxAdjustmentsPerRace) + " adjustments.";
    if (!seen.emplace(std::tuple{a.RacerName.str(), a.Race, a.Code}, true).second)
      return a.RacerName.str() + " has two " + std::string(AdjustmentCodeText(a.Code)) +
             " adjustments in race " + std::to_string(a.Race) + ".";
  }
  return {};
}

}  // namespace

std::string_view AdjustmentCodeText(AdjustmentCode code) {
  return kCodeTexts[static_cast<size_t>(code)];
}

std::optional<AdjustmentCode> AdjustmentCodeFromText(std::string_view text) {
  for (size_t k = 0; k < kCodeTexts.size(); ++k)
    if (text == kCodeTexts[k]) return static_cast<AdjustmentCode>(k);
  return std::nullopt;
}

std::string AdjustmentProblem(const ScoreAdjustment& a) {
  if (a.RacerName.Empty()) return "An adjustment needs the racer's name.";
  if (a.Race < 1 || a.Race > MaxRaces)
    return "Race " + std::to_string(a.Race) + " is not a race from 1 to " +
           std::to_string(MaxRaces) + ".";
  if (a.Average && a.Code != AdjustmentCode::RDG)
    return "Only RDG can give the average of a boat's other races.";
  const std::string max_points = std::to_string(MaxAdjustmentPoints);
  switch (a.Code) {
    case AdjustmentCode::DPI:
      if (a.Value <= Real6(0) || a.Value > Real6(MaxAdjustmentPoints))
        return "DPI adds points: more than 0 and at most " + max_points + ", not " +
               Points(a.Value) + ".";
      return {};
    case AdjustmentCode::SCP:
      if (a.Value <= Real6(0) || a.Value > Real6(100))
        return "SCP takes a percentage of the DNF score: more than 0 and at most 100, not " +
               Points(a.Value) + ".";
      return {};
    case AdjustmentCode::ZFP:
      // The value must still hold 20 although the user gives none: a ZFP left at 0 is refused.
      if (a.Value != Real6(StandardScoringPenaltyPercent))
        return "ZFP is always 20% of the DNF score and takes no value.";
      return {};
    case AdjustmentCode::RDG:
      if (a.Average) {
        // The value must be zero, so that a record cannot carry both an average and stated points.
        if (!a.Value.IsZero()) return "An RDG average takes no points of its own.";
        return {};
      }
      if (a.Value <= Real6(0) || a.Value > Real6(MaxAdjustmentPoints))
        return "RDG gives points: more than 0 and at most " + max_points + ", or A for the " +
               "average of her other races, not " + Points(a.Value) + ".";
      return {};
  }
  // Reached only when the code holds a value outside the enum, which AdjustmentCodeText would use
  // as an index past its table.
  return "The code is not DPI, SCP, ZFP or RDG.";
}

void AdjustmentRecord::Encode(const ScoreAdjustment& a, uint8_t* out) {
  // Clearing first leaves the reserved bytes 29 to 31 at zero, whatever the buffer held.
  std::fill(out, out + Size, 0);
  a.RacerName.EncodeTo(out + kRacer);
  PutInt16(out + kRace, a.Race);
  StrN<3>(AdjustmentCodeText(a.Code)).EncodeTo(out + kCode);
  a.Value.EncodeTo(out + kValue);
  out[kAverage] = a.Average ? 1 : 0;
}

// Fills a field by field and judges it last, so after a false return a may hold part of the record
// and must not be used.
bool AdjustmentRecord::Decode(const uint8_t* in, ScoreAdjustment& a) {
  // A length byte above the field would be clamped by the codec: here it means damage.
  if (in[kRacer] > StrN<15>::Capacity || in[kCode] != 3 || in[kAverage] > 1) return false;
  const auto code = AdjustmentCodeFromText(StrN<3>::Decode(in + kCode).View());
  if (!code) return false;
  a.RacerName = StrN<15>::Decode(in + kRacer);
  a.Race = GetInt16(in + kRace);
  a.Code = *code;
  a.Value = Real6::Decode(in + kValue);
  a.Average = in[kAverage] == 1;
  return AdjustmentProblem(a).empty();
}

AdjustmentsLoad DecodeAdjustments(const Bytes& data, std::string_view name) {
  const std::string file = "The adjustments file " + std::string(name);
  auto damaged = [&](std::string why) {
    return AdjustmentsLoad{{},
                           false,
                           {{file + " is damaged: " + why,
                             "Its adjustments are not used in scoring and cannot be changed",
                             "here. The file is left as it is, for repair."}}};
  };
  // 70 bytes would leave 6 over after two records of 32, so such a file is refused; 96 bytes are
  // three records. An empty file passes as no adjustments.
  if (data.size() % AdjustmentRecord::Size != 0)
    return damaged("its " + std::to_string(data.size()) + " bytes are not whole records of " +
                   std::to_string(AdjustmentRecord::Size) + ".");
  const size_t count = data.size() / AdjustmentRecord::Size;
  if (count > static_cast<size_t>(MaxAdjustments))
    return damaged("it holds " + std::to_string(count) + " records, more than " +
                   std::to_string(MaxAdjustments) + ".");
  AdjustmentsLoad load;
  load.Records.resize(count);
  for (size_t k = 0; k < count; ++k) {
    if (!AdjustmentRecord::Decode(data.data() + k * AdjustmentRecord::Size, load.Records[k]))
      return damaged("record " + std::to_string(k + 1) + " is not an adjustment.");
  }
  if (std::string why = ListProblem(load.Records); !why.empty()) return damaged(why);
  return load;
}

Bytes EncodeAdjustments(const std::vector<ScoreAdjustment>& records) {
  Bytes data(records.size() * AdjustmentRecord::Size);
  for (size_t k = 0; k < records.size(); ++k)
    AdjustmentRecord::Encode(records[k], data.data() + k * AdjustmentRecord::Size);
  return data;
}

std::filesystem::path AdjustmentsFilePath(const Program& p) {
  return ResolveName(p.dir, p.model.RegattaName.str() + AdjustmentsFileExtension);
}

AdjustmentsLoad LoadAdjustments(Program& p) {
  if (p.work.Rules != ScoringRules::AppendixA) return {};
  const auto file = AdjustmentsFilePath(p);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  return DecodeAdjustments(ReadWholeFile(file, "LoadAdjustments"), file.filename().string());
}

AdjustmentsSave SaveAdjustments(Program& p, const std::vector<ScoreAdjustment>& records) {
  const auto file = AdjustmentsFilePath(p);
  auto refused = [&](const std::string& why) {
    return AdjustmentsSave{
        false, {{why, "The adjustments file " + file.filename().string() + " was not written."}}};
  };
  // Each record is judged before the list, since ListProblem looks up the text of a repeated code
  // and needs a valid one.
  for (const ScoreAdjustment& a : records)
    if (std::string why = AdjustmentProblem(a); !why.empty()) return refused(why);
  if (std::string why = ListProblem(records); !why.empty()) return refused(why);
  try {
    ReplaceFileSafely(file, EncodeAdjustments(records), "SaveAdjustments");
  } catch (const ReadOnlyFile& e) {
    return {false, {{e.Message()}}};
  }
  return {true, {}};
}

bool RacerIsEntered(const Program& p, std::string_view racer) {
  const RegattaModel& m = p.model;
  // Entries count from 1, and entry EntryCount is included. An empty name matches nothing, even
  // when racer is empty too.
  for (int i = 1; i <= m.EntryCount; ++i)
    if (!m.Entries[i].RacerName.Empty() && m.Entries[i].RacerName.View() == racer) return true;
  return false;
}

}  // namespace kx
