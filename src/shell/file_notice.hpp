#pragma once
// What a loader or a saver refused, cut short or could not read. The file code says what
// happened and carries on as it can; the screen that called it tells the user, so the same
// loader serves a screen, a test or a command without a terminal.

#include <string>
#include <vector>

#include "screen/context.hpp"

namespace kx {

struct FileNotice {
  std::vector<std::string> Lines;  // the message, one screen line each; empty: nothing to tell

  bool Empty() const { return Lines.empty(); }
};

// Shows the notice in a message box and waits for a key; nothing when it is empty.
void ShowFileNotice(ScreenContext& c, const FileNotice& notice);

}  // namespace kx
