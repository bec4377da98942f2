#pragma once
// Print menu item 6: the skipper field listing. The user marks the fields to list, then chooses
// all skippers or the registrants of this event, with or without labels, and a destination.

#include "base/array1.hpp"

namespace kx {

struct Program;

// The fields of a skipper record that can be listed, numbered as the selection screen shows
// them: last name, first name, crew, racing name, street address (both lines), city, state,
// zip code, home and business telephone, yacht type, yacht name, sail number, PHRF, TCF and
// Portsmouth numbers.
constexpr int ListedFields = 16;
using FieldMarks = Array1<bool, ListedFields>;

enum class ListingScope {
  AllSkippers,  // every record of the skipper file, in file order
  ThisEvent,    // the skippers of this regatta's entries, class by class
};

// The selection screen and the two questions (labels, scope), then SkipperInfoListing.
void FieldSelection(Program& p);

// Lists the marked fields after the output menu (nothing when it is quit). A printer or file
// that fails ends the listing with a message; every way out ends the printer job and closes the
// ASCII file.
void SkipperInfoListing(Program& p, ListingScope scope, bool with_labels, const FieldMarks& marks);

}  // namespace kx
