/*
 * Puts up a message box for a notice that has lines.
 */
#include "shell/file_notice.hpp"

#include "screen/message_box.hpp"

namespace kx {

void ShowFileNotice(ScreenContext& c, const FileNotice& notice) {
  if (!notice.Empty()) ShowMessage(c, notice.Lines);
}

}  // namespace kx
