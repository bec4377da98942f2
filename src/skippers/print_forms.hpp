#pragma once
// Main menu item 7 (and skipper options item 4): the race committee worksheets, the
// registration printouts, the mailing list, the skipper field listing and the sort menu.

#include <string>
#include <string_view>

namespace kx {

struct Program;

// The menu; returns to its caller after one item. A printer or file that fails part way ends
// that printout with a message saying so (never as if it had been printed); the printer job is
// ended and the ASCII file closed however a printout ends. It never leaves CancelFlag set, and
// every item leaves LoadAllClasses set, so the next screen loads every class.
void PrintFormsMenu(Program& p);

// The printouts. Each expects the destinations to be chosen already and leaves ending the
// printer job and closing the ASCII file to the menu. A printer or file that fails throws
// OutputFailed out of them.
//
// A section per class with a scoring letter, on the entries of that class (loaded here): the
// starter worksheet and the registration list print nothing for a class without entries; the
// list of registrants prints its heading for every such class, and Esc at its prompt ends the
// whole printout. They leave LoadAllClasses set.
void StarterWorksheet(Program& p);
void ClassRegistrationList(Program& p);
void RegistrantList(Program& p);
// Every entry in memory, in the order of the entries file; asks for single or double spacing.
void FinishWorksheet(Program& p);
// Every record of the skipper file, in file order; Esc at its prompt ends it.
void MailingList(Program& p);

// A text shorter than width gets spaces up to width + 1 characters; one of exactly width is
// unchanged; a longer one is cut to width.
std::string PadTo(std::string_view text, int width);
// The text followed by 15 spaces, cut to width (so a text shorter than width - 15 stays short).
std::string FitTo(std::string_view text, int width);

}  // namespace kx
