/*
 * Connects the menu items to their screens: the short forms pass on the program's own grid state,
 * and the race items ask for a race first.
 */
#include "entry/entry_screens.hpp"

#include "entry/classes_screen.hpp"
#include "entry/finish_screens.hpp"
#include "entry/race_prompt.hpp"
#include "entry/start_times_screen.hpp"
#include "shell/program.hpp"

namespace kx {

void ClassesScreen(Program& p) {
  ClassesScreen(p, p.grid_state);
}
void StartDataItem(Program& p) {
  StartDataItem(p, p.grid_state);
}
void FinishItem(Program& p) {
  FinishItem(p, p.grid_state);
}

void StartDataItem(Program& p, GridState& g) {
  const int race = RacePrompt(p);
  // A cancelled prompt leaves its flag set; it is cleared here so that it does not count as a
  // cancel later.
  if (p.menus.CancelFlag) {
    p.menus.CancelFlag = false;
  } else {
    StartDataScreen(p, g, race);
  }
  p.screen.NormalVideo();
  p.screen.ClrScr();
}

void FinishItem(Program& p, GridState& g) {
  const int race = RacePrompt(p);
  if (p.menus.CancelFlag) {
    p.menus.CancelFlag = false;
    return;
  }
  if (FinishInputChoice(p))
    SailNumberScreen(p, g, race);
  else
    FinishGridScreen(p, g, race);
}

}  // namespace kx
