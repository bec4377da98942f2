#pragma once
// The real terminal, through ncursesw. Shows the screen with CP437 as Unicode, reads keys as
// PC keys, and leaves the terminal as it found it on every way out of the program.

#include <memory>

#include "screen/terminal.hpp"

namespace kx {

class CursesTerminal : public Terminal {
 public:
  // Installs the signal handlers and a std::terminate guard before curses starts, then starts
  // curses. The signals that ask a program to end (INT, TERM, HUP, QUIT, ALRM, USR1, USR2) are
  // only recorded; SIGABRT gives the terminal back at once, then aborts; SIGPIPE is ignored (a
  // printer that went away fails its write). Only one may exist at a time. Throws
  // std::runtime_error when there is no usable terminal.
  CursesTerminal();
  ~CursesTerminal() override;  // Restore(), then puts back the handlers it replaced
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Draws the cells that changed since the last call and places the cursor. While the terminal
  // is smaller than 80 x 25 it shows a request to enlarge it instead.
  void Present(const Screen& screen) override;
  // Waits for a key. Keys typed while the terminal is too small are dropped, with the tone and a
  // note beside the request to enlarge it. A terminating signal, Ctrl+C (raw mode turns it into
  // a key) or a terminal that has gone away (as SIGHUP) restore the terminal and throw
  // ProgramExit{128 + signal number}; RaiseEndingSignal then ends the program by that signal.
  Key ReadKey() override;
  void Tone(int hertz, int millis) override;

  // Ends curses and gives the terminal back to the shell; safe to call more than once. After it
  // Present does nothing.
  void Restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// When a signal ended the key loop (Ctrl+C counts as SIGINT, a lost terminal as SIGHUP), ends the
// process by that signal's default action, so the shell sees it ("Terminated", $? = 128 + N).
// Call it after the terminal is restored; returns at once when no signal ended the program.
void RaiseEndingSignal();

}  // namespace kx
