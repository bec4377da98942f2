#pragma once

namespace kx {
struct Program;

// Clears the screen, writes the program's title, version and notices, and waits for one key.
void ShowStartScreen(Program& p);
// Start-up: settings, the model, the start screen. The main menu follows from here.
void RunProgram(Program& p);

}  // namespace kx
