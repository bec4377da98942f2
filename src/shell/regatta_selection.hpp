#pragma once
// Choosing the regatta to work on, or creating a new one.

#include <string>
#include <string_view>

namespace kx {

struct Program;

void SelectInitialRegatta(Program& p);
void SelectOtherRegatta(Program& p);
// Sets RegattaName; CANCEL ends the program; NEW creates a regatta.
void ChooseRegatta(Program& p);
void CreateRegatta(Program& p);

// Why a typed regatta name cannot be used, or "" when it can. Only letters, digits, "-" and "_"
// are allowed, so the name can never reach a file outside the data directory.
std::string RegattaNameProblem(std::string_view name);

// The file test of the menus: the whole name, never a shortened one.
bool FileExists(const Program& p, std::string_view name);
// The class chooser on this regatta's classes: sets SelectedClass, or CancelFlag when no class
// was chosen.
void ClassChooser(Program& p);

}  // namespace kx
