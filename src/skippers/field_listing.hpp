#pragma once
// Print menu item 6: the skipper field listing. The user marks the fields to list, then chooses
// all skippers or the registrants of this event, with or without labels, and a destination.

namespace kx {

struct Program;

void FieldSelection(Program& p);

}  // namespace kx
