#pragma once

namespace kx {
struct Program;

// The initial regatta choice, then the main menu until X (which ends the program).
[[noreturn]] void MainMenu(Program& p);
// Runs one item of the main menu (1..11: "1".."9", "C", "X").
void RunMainMenuItem(Program& p, int item);

}  // namespace kx
