#pragma once
// The permanent skipper file "skippers.prm": one 311-byte record per participant, in the order
// appended or in name order after a sort. Records are addressed by their 0-based position; the
// operations move one record between the file and the model's SkipperBuffer.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "shell/file_notice.hpp"
#include "shell/regatta_model.hpp"

namespace kx {

struct Program;

struct SkipperRecord {
  static constexpr size_t Size = 311;
  // Every byte comes from the skipper; bytes after a text's length are zero.
  static void Encode(const Skipper& s, uint8_t* out);
  static void Decode(const uint8_t* in, Skipper& s);
};

// The most records the name sort holds.
constexpr int SkipperSortMax = 600;

// The file in the data directory, matched without regard to case.
std::filesystem::path SkipperFilePath(const Program& p);

// Empties every field of a skipper.
void ClearSkipper(Skipper& s);

// The number of whole records; a missing file is created empty.
int SkipperCount(Program& p);

// Reads the record at position k (0-based, below SkipperCount) into SkipperBuffer. A missing
// file is created empty and the buffer left as it is.
void ReadSkipper(Program& p, int position);

enum class SkipperWrite { Append, Replace };
// Writes SkipperBuffer as one record, appended or over position k; an empty racing name is made
// first (MakeRacingName). A missing file is created empty. An append to a file that ends in a
// partial record completes that one with zero bytes first, so the new record is read back whole.
void WriteSkipper(Program& p, SkipperWrite how, int position = 0);

// Racing name from the names: the last name (at most 10 characters), ", ", the first two
// characters of the first name, upper-cased ("MILLER, AN").
void MakeRacingName(Skipper& s);

// Sorts the file by last name and first name (upper-cased, cut to 35, character codes) and
// drops every record whose last name is exactly "|"; the file is rewritten safely, and not at all
// when nothing moved or was dropped. A file of more than SkipperSortMax records is left as it
// is, with a notice. A partial record at the end of the file stays at the end.
[[nodiscard]] FileNotice SortSkipperFileByKey(Program& p);

// Removes every record whose last name is empty, keeping the order of the others (and a partial
// record at the end). The new file is written beside the old one and renamed over it
// (ReplaceFileSafely), so an interruption leaves one of the two whole. The work file "skip.tmp"
// of older versions is neither written nor read: one left behind is never taken for data.
void CompactSkipperFile(Program& p);

}  // namespace kx
