/*
 * Starts the interactive program: it loads the settings, shows a fixed page of notices, waits for
 * a key and hands over to the main menu. The steps share the one Program object, whose screen they
 * write to.
 */
#include "app/start_screen.hpp"

#include <array>

#include "app/main_menu.hpp"
#include "shell/file_notice.hpp"
#include "shell/program.hpp"
#include "shell/settings.hpp"

namespace kx {

namespace {

// Rows 1 to 24, each written with a line end; row 25 holds the prompt.
constexpr std::array<const char*, 24> kStartLines = {
    "            K E L M O R I X !  -  REGATTA SCORING PROGRAM",
    " Version 8.1  --  written for the race committees of sailing clubs",
    "                ",
    "  This program is offered as an aid to scoring.  Its makers have taken care",
    "  that it scores correctly, but they do not guarantee the results it prints,",
    "  nor that it suits any particular regatta, series or set of racing rules.",
    "  The race committee alone is responsible for the results it publishes.",
    "  Before posting any result, compare it with the finish sheets and make sure",
    "  that every time, penalty and handicap was typed and scored as intended.",
    "CHECK YOUR RESULTS!!!",
    "",
    "  The program has been used to score a number of regattas and race series,",
    "  from single club races to season-long series with several classes.",
    "",
    "  You may copy this program and give it to other clubs and race committees,",
    "  as long as it is passed on whole and unchanged, with this notice, and",
    "  without charge beyond the cost of the copy.",
    "",
    "  Suggestions and reports of faults are welcome through your club's secretary.",
    "",
    "  Keep a copy of your regatta files (.rac and .fin) and of the skipper and",
    "  handicap files (skippers.prm, Handicap.prm) on another disk, and make a new",
    "  copy after each day of racing.",
    "",
};

}  // namespace

void ShowStartScreen(Program& p) {
  Screen& s = p.screen;
  // Set before ClrScr so that the cleared screen and the text use the normal attribute, whatever
  // was in use before.
  s.TextAttr = NormalAttr;
  s.ClrScr();
  for (const char* line : kStartLines) s.WriteLine(line);
  // Written without a line end, so the full 25-row screen does not scroll and lose its top line.
  s.Write("                 PRESS ANY KEY TO CONTINUE: ");
  // Any key will do; its value is dropped.
  GetKey(p);
}

void RunProgram(Program& p) {
  // The settings are loaded before anything is drawn, and a notice about them is shown first,
  // because ShowStartScreen clears the screen.
  ShowFileNotice(p, LoadSettings(p));
  ShowStartScreen(p);
  MainMenu(p);
}

}  // namespace kx
