/*
 * Asks for a race number in a loop that redraws the whole screen on each pass, until a valid
 * number or Esc ends it.
 */
#include "entry/race_prompt.hpp"

#include <optional>
#include <string>

#include "base/numbers.hpp"
#include "screen/line_input.hpp"
#include "shell/regatta_model.hpp"

namespace kx {

int RacePrompt(ScreenContext& c) {
  // Carries a refusal into the next pass, because the message has to be written after ClrScr has
  // wiped the screen.
  bool refused = false;
  for (;;) {
    c.screen.NormalVideo();
    c.screen.ClrScr();
    c.screen.GotoXY(1, 10);
    c.screen.WriteLine("                   Which race do you wish to work with?");
    c.screen.WriteLine();
    c.screen.WriteLine("                   Type the NUMBER of the RACE you  ");
    c.screen.Write("                   wish to select and press Enter..: ");
    // The place just after the question is kept here and restored before reading, so typing starts
    // there and not after the lines written below it.
    const int x = c.screen.WhereX(), y = c.screen.WhereY();
    c.screen.WriteAt("                   Esc returns to the main menu.", 15, 1, NormalAttr);
    if (refused) {
      c.screen.WriteAt("                   Please type a race number from 1 to " +
                           std::to_string(MaxRaces) + ".",
                       16, 1, BrightAttr);
    }
    c.screen.GotoXY(x, y);
    const std::optional<std::string> typed = ReadLineOrEsc(c, 5);
    if (!typed) {
      c.menus.CancelFlag = true;
      return 0;
    }
    const int race = ReadWholeNumber(*typed);
    if (race >= 1 && race <= MaxRaces) {
      c.menus.CancelFlag = false;
      return race;
    }
    Beep(c);
    refused = true;
  }
}

}  // namespace kx
