/*
 * Translates key scripts into Key values and back, and feeds them to the program through a queue.
 * Push parses a script and appends its keys at the back; ReadKey takes them from the front and
 * throws ScriptEnded once none are left. Parsing and writing share one name table, so what
 * KeyToScript writes for a key parses back to that same key.
 */
#include "screen/script_terminal.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "base/cp437.hpp"

namespace kx {
namespace {

// One entry of the name table, its name given without braces. The flag in key tells an extended
// scan code from a plain code, since the same number can occur as either.
struct NamedKey {
  std::string_view name;
  Key key;
};

// The first name of a key is the one KeyToScript writes.
constexpr NamedKey kNames[] = {
    {"Enter", {code::Enter, false}},
    {"Esc", {code::Esc, false}},
    {"Bksp", {code::Backspace, false}},
    {"Tab", {code::Tab, false}},
    {"CtrlJ", {code::CtrlEnter, false}},
    {"CtrlEnter", {code::CtrlEnter, false}},
    {"Space", {' ', false}},
    {"F1", {scan::F1, true}},
    {"F2", {scan::F2, true}},
    {"F3", {scan::F3, true}},
    {"F4", {scan::F4, true}},
    {"F5", {scan::F5, true}},
    {"F6", {scan::F6, true}},
    {"F7", {scan::F7, true}},
    {"F8", {scan::F8, true}},
    {"F9", {scan::F9, true}},
    {"F10", {scan::F10, true}},
    {"F11", {scan::F11, true}},
    {"F12", {scan::F12, true}},
    {"Home", {scan::Home, true}},
    {"Up", {scan::Up, true}},
    {"PgUp", {scan::PgUp, true}},
    {"Left", {scan::Left, true}},
    {"Right", {scan::Right, true}},
    {"End", {scan::End, true}},
    {"Down", {scan::Down, true}},
    {"PgDn", {scan::PgDn, true}},
    {"Ins", {scan::Insert, true}},
    {"Del", {scan::Del, true}},
    {"ShiftTab", {scan::ShiftTab, true}},
};

// Passing both end iterators makes texts of different length unequal, so a prefix never matches.
// The casts are needed because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// {Code:N} and {Scan:N}.
bool ParseNumbered(std::string_view name, Key& key) {
  // Returns false, with key untouched, for anything malformed, and leaves it to the caller to
  // report the name.
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view kind = name.substr(0, colon), number = name.substr(colon + 1);
  bool extended;
  if (SameName(kind, "Code"))
    extended = false;
  else if (SameName(kind, "Scan"))
    extended = true;
  else
    return false;
  int value = -1;
  // The whole text after the colon must be a number that fits a byte: "59" passes, while "",
  // "12x", "-1" and "256" are refused.
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc{} || end != number.data() + number.size() || value < 0 || value > 255)
    return false;
  key = Key{static_cast<uint8_t>(value), extended};
  return true;
}

// Looks in the table first and then tries the numbered forms. An empty name, from "{}", matches
// neither and throws.
Key NamedKeyFor(std::string_view name) {
  for (const auto& entry : kNames)
    if (SameName(entry.name, name)) return entry.key;
  Key key;
  if (ParseNumbered(name, key)) return key;
  throw std::invalid_argument("unknown key {" + std::string(name) + "} in a key script");
}

}  // namespace

std::vector<Key> ParseKeyScript(std::string_view script) {
  std::vector<Key> keys;
  size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] == '{') {
      // Has to come before the search for '}': "{{Enter}" is the key '{' followed by the plain
      // characters "Enter}". A '}' outside a name is an ordinary key.
      if (pos + 1 < script.size() && script[pos + 1] == '{') {
        keys.push_back(Key{'{', false});
        pos += 2;
        continue;
      }
      const size_t close = script.find('}', pos);
      if (close == std::string_view::npos)
        throw std::invalid_argument("unclosed '{' in a key script");
      keys.push_back(NamedKeyFor(script.substr(pos + 1, close - pos - 1)));
      pos = close + 1;
      continue;
    }
    char32_t ch;
    // Decoding moves pos past the character, so its beginning is kept for quoting the bytes in the
    // error message.
    const size_t start = pos;
    // Only bytes from 0x80 up can begin a multi-byte character. One that does not decode falls
    // through to the last push and becomes a key with the byte's own value.
    if (static_cast<uint8_t>(script[pos]) >= 0x80 && DecodeUtf8At(script, pos, ch)) {
      const int code = UnicodeToCp437(ch);
      if (code < 0)
        throw std::invalid_argument("character '" + std::string(script.substr(start, pos - start)) +
                                    "' is not in the code page");
      keys.push_back(Key{static_cast<uint8_t>(code), false});
      continue;
    }
    keys.push_back(Key{static_cast<uint8_t>(script[pos++]), false});
  }
  return keys;
}

std::string KeyToScript(const Key& key) {
  // The table goes first, so code 32 gives "{Space}" and code 10 gives "{CtrlJ}", the earlier of
  // its two names.
  for (const auto& entry : kNames)
    if (entry.key == key) return "{" + std::string(entry.name) + "}";
  // Must precede the character tests, or an extended key whose scan code equals a printable
  // character would be written as that character.
  if (key.extended) return "{Scan:" + std::to_string(key.code) + "}";
  if (key.code == '{') return "{{";
  // Codes 0x21 to 0x7E stand for themselves. Others are written by number, so that code 130
  // becomes "{Code:130}" and no raw high byte can be mistaken for UTF-8 when parsed.
  if (key.code > 0x20 && key.code < 0x7F) return std::string(1, static_cast<char>(key.code));
  return "{Code:" + std::to_string(key.code) + "}";
}

ScriptTerminal::ScriptTerminal(std::string_view script) {
  Push(script);
}

void ScriptTerminal::Push(std::string_view script) {
  // The script is parsed completely before the queue is touched, so one that throws adds no keys
  // at all.
  const std::vector<Key> keys = ParseKeyScript(script);
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

Key ScriptTerminal::ReadKey() {
  if (keys_.empty()) throw ScriptEnded{};
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace kx
