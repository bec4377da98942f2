#pragma once
// One key as the PC keyboard reports it: a character code, or for an extended key (function
// keys, arrows and the like) the keyboard scan code with extended set.

#include <cstdint>
#include <iosfwd>

namespace kx {

struct Key {
  uint8_t code = 0;
  bool extended = false;
  friend bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the extended keys the program knows.
namespace scan {
constexpr uint8_t ShiftTab = 15;
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                  F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Center = 76, Right = 77, End = 79,
                  Down = 80, PgDn = 81, Insert = 82, Del = 83;
constexpr uint8_t F11 = 133, F12 = 134;
}  // namespace scan

// Character codes with a meaning of their own.
namespace code {
constexpr uint8_t Backspace = 8, Tab = 9, CtrlEnter = 10, Enter = 13, Esc = 27;
}  // namespace code

// Readable form for test messages: the key notation of ScriptTerminal ("{F2}", "a").
std::ostream& operator<<(std::ostream& out, const Key& key);

}  // namespace kx
