#pragma once

namespace kx {
struct Program;

// Clears the screen, writes the program's title, version and notices, and waits for one key.
void ShowStartScreen(Program& p);
// Start-up: the settings, the start screen, then the main menu, which ends the program.
void RunProgram(Program& p);

}  // namespace kx
