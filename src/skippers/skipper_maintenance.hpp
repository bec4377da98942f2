#pragma once
// Main menu item 6: the skipper file options (add or modify, delete, the registration printouts
// and the update of the regatta from the skipper file).

namespace kx {

struct Program;

// The menu; runs one item and returns.
void SkipperOptions(Program& p);

// Item 1: a record picked from the skipper list is modified, or " NEW SKIPPER" adds records one
// after another; each record stored is then checked against the regatta's entries. The skipper
// file is sorted by name afterwards.
void AddOrModifySkippers(Program& p);

// Item 2: records picked one after another are marked deleted (an empty last name) and, when
// the user stops with NO, removed from the file together.
void DeleteSkippers(Program& p);

// "Sorry, but you have chosen a blank entry.": a line of the skipper list past its records.
void BlankEntryMessage(Program& p);

// Compares SkipperBuffer with the regatta's entries file: the last entry of the same racing name
// can take the skipper's data; without one the skipper can be entered in a class chosen on the
// spot. Never makes the file hold more than a regatta can.
void RegattaEntryCheck(Program& p);

}  // namespace kx
