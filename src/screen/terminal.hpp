#pragma once
// What the program needs of a terminal: show the screen, read a key, sound the error tone.

#include "screen/key.hpp"
#include "screen/screen.hpp"

namespace kx {

class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual void Present(const Screen&) = 0;       // show every cell and the cursor
  virtual Key ReadKey() = 0;                     // wait for one key
  virtual void Tone(int hertz, int millis) = 0;  // the error tone
};

// Whether a signal that ends the program (SIGINT, SIGTERM, SIGHUP ...) has arrived and waits to
// end it. Work that retries
// what a signal interrupted (a printer write) stops retrying then, so that the end is not held
// up by a printer that never takes its text.
bool TerminationRequested();

}  // namespace kx
