#pragma once
// The pick lists that read their items from the data directory: the list of files with one
// extension (the regatta choice) and the list of a regatta's entries (finish entry by sail
// number).

#include <string_view>

#include "screen/pick_list.hpp"
#include "shell/program.hpp"

namespace kx {

// " CANCEL", " NEW", then the base names of the ordinary files whose name ends in "." +
// extension (any case; "rac", ".rac" and "*.rac" all do), sorted by plain character order.
// The table holds 100 items, so at most 83 names: with more files a message says so first and
// the first 83 names in that order are listed. The result's position is 1 CANCEL, 2 NEW, 3 and
// up the names in the order shown; for a name the text is the whole name, however long.
PickResult FilePickList(Program& p, std::string_view extension, int left, int top, int bottom,
                        bool clear);

// " RETURN", then per record of the regatta's entries file, in file order, its sail number (its
// racer name when by_name), then an end marker. Returns 1 for RETURN, k + 1 for the k-th record,
// 0 for no choice (Esc, the end marker, a filler line). The entries file is created empty when
// missing. At most 122 records fit; with more, a message says so and the first 122 are listed.
int EntryPickList(Program& p, bool by_name);

}  // namespace kx
