#pragma once
// The scoring adjustments of a regatta that cannot live in an 8-character finish text: points
// added by a discretionary penalty (DPI), scoring penalties (SCP, ZFP) and redress (RDG). They
// are kept in a small file beside the regatta's two files, "<name>.adj", and are used only
// when the club scores by the Appendix A rules: under the classic rules the file is never read.
//
// The file holds fixed-size records without header, AdjustmentRecord::Size bytes each, in the
// order the adjustments screen wrote them. Byte by byte:
//
//   0       length of the racing name (0..15)
//   1..15   the racing name, CP437, as the entries file stores it (EntryRecord offset 2)
//   16..17  race number, 1..24, 16-bit little-endian
//   18      length of the code (3)
//   19..21  the code: "DPI", "SCP", "ZFP" or "RDG"
//   22..27  the value, a six-byte real as every real of the program's files:
//             DPI  the points added (more than 0)
//             SCP  the percentage of the DNF score (more than 0, at most 100; 20 unless given)
//             ZFP  20, its fixed percentage
//             RDG  the points given; 0 when byte 28 is 1
//   28      1: RDG is the average of the boat's other races; 0 otherwise (the value stands)
//   29..31  zero, reserved
//
// An adjustment names its boat by racing name, because the entries file can be re-sorted. One
// whose racer is no longer entered stays in the file (it may be a name being corrected) but
// scores nothing. A boat has at most one adjustment of each code in a race.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/real6.hpp"
#include "base/record_file.hpp"
#include "base/strn.hpp"
#include "shell/file_notice.hpp"
#include "shell/regatta_model.hpp"

namespace kx {

struct Program;

// Used by no other file of the program. It could join the other names in data_files.hpp.
inline constexpr const char* AdjustmentsFileExtension = ".adj";

enum class AdjustmentCode : uint8_t { DPI, SCP, ZFP, RDG };

std::string_view AdjustmentCodeText(AdjustmentCode code);
// The code a text names exactly ("DPI", ...); none for any other text.
std::optional<AdjustmentCode> AdjustmentCodeFromText(std::string_view text);

// The fixed percentage of ZFP, and the percentage of SCP when none is given.
inline constexpr int StandardScoringPenaltyPercent = 20;
// The most points a DPI or a stated RDG may give: far above any real score, low enough that
// no sum of them can overflow a total.
inline constexpr int MaxAdjustmentPoints = 9999;
// How many adjustments one race may have (three pages of the screen), and the whole file.
inline constexpr int MaxAdjustmentsPerRace = 60;
inline constexpr int MaxAdjustments = MaxRaces * MaxAdjustmentsPerRace;

struct ScoreAdjustment {
  StrN<15> RacerName;
  int Race = 1;
  AdjustmentCode Code = AdjustmentCode::DPI;
  Real6 Value;           // as laid out above
  bool Average = false;  // RDG only
  friend bool operator==(const ScoreAdjustment&, const ScoreAdjustment&) = default;
};

// Why an adjustment makes no sense, as a sentence for the user; empty when it is sound. The
// screen refuses what the loader would not trust.
std::string AdjustmentProblem(const ScoreAdjustment& a);

struct AdjustmentRecord {
  static constexpr size_t Size = 32;
  static void Encode(const ScoreAdjustment& a, uint8_t* out);
  // False when the bytes are not a record this program writes (a length, race or code out of
  // range, a flag other than 0 or 1, a value that makes no sense).
  static bool Decode(const uint8_t* in, ScoreAdjustment& a);
};

std::filesystem::path AdjustmentsFilePath(const Program& p);

struct AdjustmentsLoad {
  std::vector<ScoreAdjustment> Records;
  // False when the file is damaged: no record of it is used, and it is left as it is.
  bool Trusted = true;
  FileNotice Notice;  // what to tell the user when it is not trusted
};

// The records of a whole file's bytes; `name` is the file's name for the notice. Trusted only
// when the size is a whole number of records and every record is sound, no two give a boat the
// same code in the same race, and no race has more than MaxAdjustmentsPerRace.
[[nodiscard]] AdjustmentsLoad DecodeAdjustments(const Bytes& data, std::string_view name);
Bytes EncodeAdjustments(const std::vector<ScoreAdjustment>& records);

// The regatta's adjustments. Under the classic rules (p.work.Rules, set when the entries are
// loaded) nothing is read and there are none; a missing file means none.
[[nodiscard]] AdjustmentsLoad LoadAdjustments(Program& p);

struct AdjustmentsSave {
  bool Written = false;
  FileNotice Notice;  // why the file was not written
  explicit operator bool() const { return Written; }
};
// Rewrites the file safely with the records, in their order. Refuses, touching nothing, more
// than the limits above, a record that makes no sense or a repeated code.
[[nodiscard]] AdjustmentsSave SaveAdjustments(Program& p,
                                              const std::vector<ScoreAdjustment>& records);

// Whether some entry in the model has this racing name (exactly as stored).
bool RacerIsEntered(const Program& p, std::string_view racer);

}  // namespace kx
