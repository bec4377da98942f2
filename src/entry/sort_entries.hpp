#pragma once
// Orders the regatta's entries file by one text field of its records, so the grids and lists
// that read it come out in the order the race committee expects.

#include "screen/context.hpp"

namespace kx {

struct Program;

enum class EntrySortKey { RacerName, SailNumber, PhrfNumber };

// "Sorting - One Moment Please....": shown at the start of every sort.
void SortingNotice(ScreenContext& c);

// Sorts the entries file of the regatta by the key as stored, compared as plain character codes
// (so "100" comes before "99" and "ZEUS" before "adams"). The records are sorted in memory by
// the program's one Shell sort and the file is replaced in one safe step: an interruption
// leaves the old order or the new one, never a record lost or doubled. Records themselves are
// not changed. A file already in order is not written at all. A missing or empty file is left as
// it is, and so is a file that ends in a partial record (the loader reports that one).
void SortEntries(Program& p, EntrySortKey key);
inline void SortEntriesByName(Program& p) {
  SortEntries(p, EntrySortKey::RacerName);
}
inline void SortEntriesBySailNumber(Program& p) {
  SortEntries(p, EntrySortKey::SailNumber);
}
inline void SortEntriesByPhrf(Program& p) {
  SortEntries(p, EntrySortKey::PhrfNumber);
}

}  // namespace kx
