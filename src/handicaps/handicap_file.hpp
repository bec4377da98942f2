#pragma once
// The permanent handicap file "Handicap.prm": one 65-byte record per yacht type with its PHRF,
// TCF and five Portsmouth numbers, shared by every regatta. The in-memory working copy is the
// model's HandicapList (slots 1..HandicapCount).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "shell/file_notice.hpp"
#include "shell/regatta_model.hpp"

namespace kx {

struct Program;

struct HandicapRecord {
  static constexpr size_t Size = 65;
  // Every byte comes from the item; bytes after a text's length are zero.
  static void Encode(const HandicapItem& item, uint8_t* out);
  static void Decode(const uint8_t* in, HandicapItem& item);
};

// The file in the data directory, matched without regard to case.
std::filesystem::path HandicapFilePath(const Program& p);

// Empties the list, creates a missing file empty, and reads the records in file order into
// slots 1, 2, ...: HandicapCount is the number read. A file of more than HandicapListMax
// records loads its first HandicapListMax, clears HandicapListIsWholeFile and returns a notice
// saying so; a partial record at the end is left out, likewise with a notice.
[[nodiscard]] FileNotice LoadHandicapList(Program& p);

// Rewrites the file safely from slots 1..HandicapCount, leaving out slots with an empty yacht
// type (that is how a record is deleted). Refuses, with a notice and without touching the file,
// when the list is not the whole file.
[[nodiscard]] FileNotice SaveHandicapList(Program& p);

// Sorts the records of the file itself by yacht type (character codes, the program's Shell sort)
// and rewrites it safely; a missing file is created empty. A file of more than HandicapListMax
// records is left as it is, with a notice.
[[nodiscard]] FileNotice SortHandicapFile(Program& p);

// For the registration's automatic lookup: reads every record in order, each one also replacing
// the HandicapList slot of its position (up to HandicapListMax), and returns the last record
// whose yacht type equals yacht_type exactly (case and spaces count). A missing file is created
// empty, and nothing matches.
std::optional<HandicapItem> FindHandicapRecord(Program& p, std::string_view yacht_type);

}  // namespace kx
