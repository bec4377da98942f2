#pragma once
// Choosing where a printout goes (screen only, printer, ASCII file, both), naming the ASCII file,
// and the two printout options: full or brief printouts, and whether race results list DNCs.

#include <string>
#include <string_view>

namespace kx {

struct Program;

// The name the ASCII file gets when Enter is pressed without typing one.
inline constexpr const char* DefaultAsciiFileName = "Results.ASC";

// Sets PrinterOn and AsciiFileOn. Returns false with CancelFlag set when the user quit, when the
// printer problem box was answered with "Q" or the printer stayed off, or when the ASCII file
// could not be created (the user has been told). "#" leaves the destination as it was and
// returns true.
bool OutputMenu(Program& p);

// Asks for the file name and creates (empties) the file, asking first before it replaces an
// existing one. A name that would replace one of the program's own files, or that names another
// directory, is refused and asked again. Returns false, after a message, when the file cannot be
// created; the ASCII file is then closed.
bool AsciiFileDialog(Program& p);

// Why a typed ASCII file name cannot be used, or "" when it can. `name` is the name as it will be
// created, without surrounding blanks.
std::string AsciiFileNameProblem(std::string_view name);

// The printout options menu (from the output menu and from the configuration menu). It never
// leaves CancelFlag set.
void PrintoutConfigMenu(Program& p);
// Sets FullPrintout from the user's answer (it is switched off first).
void FullInformationQuestion(Program& p);
// Sets PrintDncs from the user's answer.
void DncQuestion(Program& p);

}  // namespace kx
