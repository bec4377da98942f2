#pragma once
// A terminal for tests: keys come from a script, the screen stays in the Screen for the test to
// read, tones are counted.
//
// Notation: plain characters are keys (UTF-8 characters are taken as their CP437 code, other
// bytes as they are); names in braces are the others:
//   {Enter} 13  {Esc} 27  {Bksp} 8  {Tab} 9  {CtrlJ} {CtrlEnter} 10  {Space} ' '  {{ a '{'
//   {F1}..{F12}  {Home} {Up} {PgUp} {Left} {Right} {End} {Down} {PgDn} {Ins} {Del} {ShiftTab}
//   {Code:N} the plain key of code N, {Scan:N} the extended key of scan code N.
// Names are matched regardless of case. An unknown name is a mistake in the test:
// std::invalid_argument.

#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "screen/terminal.hpp"

namespace kx {

// Thrown by ReadKey when the script has run out: unwinds the program back to the test.
struct ScriptEnded : std::exception {
  const char* what() const noexcept override { return "the key script has ended"; }
};

std::vector<Key> ParseKeyScript(std::string_view script);
std::string KeyToScript(const Key& key);

class ScriptTerminal : public Terminal {
 public:
  explicit ScriptTerminal(std::string_view script = {});
  void Push(std::string_view script);  // appends keys

  void Present(const Screen&) override { ++presents_; }
  Key ReadKey() override;
  void Tone(int, int) override { ++tones_; }

  int Tones() const { return tones_; }
  int Presents() const { return presents_; }
  bool Empty() const { return keys_.empty(); }
  size_t Remaining() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
  int tones_ = 0, presents_ = 0;
};

}  // namespace kx
