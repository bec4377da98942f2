#include "screen/curses_terminal.hpp"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "base/errors.hpp"
#include "screen/cell_shadow.hpp"
#include "screen/curses_keys.hpp"
#include "screen/curses_style.hpp"

namespace kx {
namespace {

// The signal handlers and the terminate guard can only reach the terminal through these.
volatile std::sig_atomic_t g_signal = 0;
CursesTerminal* g_active = nullptr;
std::terminate_handler g_previous_terminate = nullptr;
int g_ending_signal = 0;  // the signal that ended the key loop, raised again by main

// What an abort needs to give the terminal back without curses, which a signal handler must not
// call: the settings from before curses started and the sequences that leave its screen.
volatile std::sig_atomic_t g_curses_live = 0;
struct termios g_saved_tty = {};
bool g_have_saved_tty = false;
char g_exit_sequences[128] = {};
size_t g_exit_sequences_length = 0;

// Signals that end a program by default and are sent to ask it to end: recorded, and acted on
// by the key loop, which restores the terminal and then lets the signal end the program.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2};
// SIGABRT cannot wait for the key loop: abort() ends the program as soon as the handler returns.
// SIGPIPE is only ever a printer that went away, which the printer reports as a failure; one
// sent from outside is ignored, as by any program that ignores broken pipes. A handler rather
// than SIG_IGN, so that the printer commands start with the default their pipelines expect.
constexpr int kSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGALRM,
                            SIGUSR1, SIGUSR2, SIGABRT, SIGPIPE};
constexpr int kKeyWaitMillis = 100;  // how soon a signal is noticed while waiting for a key
constexpr int kSequenceMillis = 25;  // the longest gap inside one escape sequence
constexpr int kQuickFailuresForLost = 50;

void RecordSignal(int sig) {
  g_signal = sig;
}

void IgnoreSignal(int) {}

// Only calls that are safe in a signal handler: the terminal's settings and the sequences that
// leave curses' screen, then the default action of the signal.
void RestoreAndAbort(int sig) {
  const int saved_errno = errno;
  if (g_curses_live != 0) {
    g_curses_live = 0;
    if (g_exit_sequences_length > 0) {
      [[maybe_unused]] const ssize_t n =
          ::write(STDOUT_FILENO, g_exit_sequences, g_exit_sequences_length);
    }
    if (g_have_saved_tty) tcsetattr(STDOUT_FILENO, TCSADRAIN, &g_saved_tty);
  }
  signal(sig, SIG_DFL);
  errno = saved_errno;
  // abort() raises the signal again once the handler returns; kill -ABRT needs it raised here
  // (it stays blocked until the handler returns).
  raise(sig);
}

// The sequences curses sends when it ends (normal attributes, visible cursor, the keypad and
// the screen as they were), kept for RestoreAndAbort.
void KeepExitSequences() {
  g_exit_sequences_length = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* seq = tigetstr(name);
    if (seq == nullptr || seq == reinterpret_cast<const char*>(-1)) continue;
    const size_t length = std::strlen(seq);
    if (g_exit_sequences_length + length > sizeof g_exit_sequences) break;
    std::memcpy(g_exit_sequences + g_exit_sequences_length, seq, length);
    g_exit_sequences_length += length;
  }
}

}  // namespace

bool TerminationRequested() {
  return g_signal != 0;
}

void RaiseEndingSignal() {
  const int sig = g_ending_signal;
  if (sig == 0) return;
  std::fflush(nullptr);
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

namespace {

void OnTerminate() {
  if (g_active != nullptr) g_active->Restore();
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

void SetUpLocale() {
  std::setlocale(LC_ALL, "");
  // Numbers are written as the program's files and printouts expect, whatever the user's
  // decimal separator.
  std::setlocale(LC_NUMERIC, "C");
  // With no locale set at all (a bare ssh or cron environment) wide characters cannot be
  // shown; today's terminals are UTF-8, so assume it rather than lose the box characters.
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0 &&
      std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
    std::setlocale(LC_CTYPE, "C.utf8");
}

ColourMode SetUpColours() {
  const char* no_color = std::getenv("NO_COLOR");
  if ((no_color != nullptr && *no_color != '\0') || !has_colors() || start_color() != OK)
    return ColourMode::Mono;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  if (COLORS >= 16 && COLOR_PAIRS >= 129) {
    for (int attr = 0; attr < 128; ++attr)
      init_pair(static_cast<short>(SixteenColourPair(static_cast<uint8_t>(attr))),
                static_cast<short>(DosToCursesColour(attr & 15)),
                static_cast<short>(DosToCursesColour((attr >> 4) & 7)));
    return ColourMode::Sixteen;
  }
  if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    for (int fg = 0; fg < 8; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        const int pair = EightColourPair(fg, bg);
        if (pair != 0)
          init_pair(static_cast<short>(pair), static_cast<short>(DosToCursesColour(fg)),
                    static_cast<short>(DosToCursesColour(bg)));
      }
    return ColourMode::Eight;
  }
  return ColourMode::Mono;
}

void DrawCell(int row, int col, const Cell& cell, ColourMode mode) {
  const CursesStyle style = StyleFor(cell.attr, mode);
  const wchar_t text[2] = {style.blank ? L' ' : static_cast<wchar_t>(Cp437ToUnicode(cell.ch)),
                           L'\0'};
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.reverse) attrs |= A_REVERSE;
  cchar_t cc;
  setcchar(&cc, text, attrs, static_cast<short>(style.pair), nullptr);
  // The bottom-right cell reports ERR (the cursor cannot move past it) but is drawn.
  mvwadd_wch(stdscr, row - 1, col - 1, &cc);
}

// Greedy word wrap to width columns; a word longer than a line is cut.
std::vector<std::string> Wrap(const std::string& text, int width) {
  const size_t limit = static_cast<size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > limit) {
      lines.push_back(line);
      line.clear();
    }
    while (word.size() > limit) {
      lines.push_back(word.substr(0, limit));
      word.erase(0, limit);
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

struct CursesTerminal::State {
  SCREEN* term = nullptr;
  struct sigaction old_actions[std::size(kSignals)] = {};
  std::terminate_handler old_terminate = nullptr;
  ColourMode mode = ColourMode::Mono;
  CellShadow shadow;
  Screen last;
  bool has_last = false;
  bool restored = false;
  bool message_shown = false;  // the request to enlarge the terminal is on it
  bool key_dropped = false;    // a key came while the terminal was too small
  bool message_keys_noted = false;
  int message_lines = 0, message_cols = 0;
  int cursor_visibility = -1;
  int quick_failures = 0;

  void PutBackHandlers(const CursesTerminal* owner) {
    for (size_t i = 0; i < std::size(kSignals); ++i)
      sigaction(kSignals[i], &old_actions[i], nullptr);
    std::set_terminate(old_terminate);
    g_previous_terminate = nullptr;
    if (g_active == owner) g_active = nullptr;
  }

  bool TooSmall() const { return LINES < Screen::Rows || COLS < Screen::Cols; }

  void SetCursorVisibility(int visibility) {
    if (visibility == cursor_visibility) return;
    curs_set(visibility);
    cursor_visibility = visibility;
  }

  void ShowTooSmall() {
    if (message_shown && message_lines == LINES && message_cols == COLS &&
        message_keys_noted == key_dropped)
      return;
    werase(stdscr);
    const std::string text = "Please enlarge the terminal to at least 80 x 25 (now " +
                             std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
    std::vector<std::string> lines = Wrap(text, COLS);
    if (key_dropped) {
      lines.push_back("");
      for (std::string& line : Wrap("Keys are ignored until then.", COLS))
        lines.push_back(std::move(line));
    }
    int row = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (const std::string& line : lines) {
      if (row >= LINES) break;
      mvwaddstr(stdscr, row++, std::max(0, (COLS - static_cast<int>(line.size())) / 2),
                line.c_str());
    }
    SetCursorVisibility(0);
    wrefresh(stdscr);
    message_shown = true;
    message_keys_noted = key_dropped;
    message_lines = LINES;
    message_cols = COLS;
    shadow.Invalidate();
  }

  void Draw(const Screen& screen) {
    key_dropped = false;
    if (message_shown) {
      werase(stdscr);
      message_shown = false;
      shadow.Invalidate();
    }
    shadow.Update(screen,
                  [this](int row, int col, const Cell& cell) { DrawCell(row, col, cell, mode); });
    wmove(stdscr, screen.CursorRow() - 1, screen.CursorCol() - 1);
    SetCursorVisibility(screen.CursorVisible ? 1 : 0);
    wrefresh(stdscr);
  }

  void Show() {
    if (TooSmall())
      ShowTooSmall();
    else if (has_last)
      Draw(last);
  }

  void OnResize() {
    // Whatever was on the terminal may be gone or shifted: paint it all again.
    clearok(curscr, TRUE);
    werase(stdscr);
    message_shown = false;
    shadow.Invalidate();
    Show();
    if (!has_last && !TooSmall()) wrefresh(stdscr);
  }
};

CursesTerminal::CursesTerminal() : state_(std::make_unique<State>()) {
  if (g_active != nullptr) throw std::logic_error("a second CursesTerminal");
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
    throw std::runtime_error("kelmorix must be run in a terminal");

  // Ours must be in place before curses starts, or it installs handlers that end the program
  // on the spot with the terminal left raw.
  g_signal = 0;
  g_ending_signal = 0;
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction action = {};
    const int sig = kSignals[i];
    action.sa_handler = sig == SIGABRT   ? RestoreAndAbort
                        : sig == SIGPIPE ? IgnoreSignal
                                         : RecordSignal;
    sigemptyset(&action.sa_mask);
    for (const int ending : kEndingSignals) sigaddset(&action.sa_mask, ending);
    action.sa_flags = 0;  // no SA_RESTART: a signal also wakes up the key wait
    sigaction(sig, &action, &state_->old_actions[i]);
  }
  g_active = this;
  state_->old_terminate = std::set_terminate(OnTerminate);
  g_previous_terminate = state_->old_terminate;

  SetUpLocale();
  g_have_saved_tty = tcgetattr(STDOUT_FILENO, &g_saved_tty) == 0;
  state_->term = newterm(nullptr, stdout, stdin);
  if (state_->term == nullptr) {
    state_->restored = true;
    const char* type = std::getenv("TERM");
    std::string message = "cannot use the terminal (TERM=";
    message += type != nullptr ? type : "";
    message += ")";
    state_->PutBackHandlers(this);
    throw std::runtime_error(message);
  }
  raw();
  nonl();
  noecho();
  keypad(stdscr, TRUE);
  KeepExitSequences();
  g_curses_live = 1;
  set_escdelay(kSequenceMillis);
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  typeahead(-1);  // every Present shows the whole screen, even with keys typed ahead
  state_->mode = SetUpColours();
  wbkgdset(stdscr, ' ');
  werase(stdscr);
  state_->Show();
}

CursesTerminal::~CursesTerminal() {
  if (!state_) return;
  Restore();
  if (state_->term != nullptr) {
    delscreen(state_->term);
    state_->term = nullptr;
  }
  state_->PutBackHandlers(this);
}

void CursesTerminal::Restore() {
  if (state_->restored) return;
  state_->restored = true;
  if (state_->term == nullptr) return;
  g_curses_live = 0;
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

void CursesTerminal::Present(const Screen& screen) {
  if (state_->restored) return;
  state_->last = screen;
  state_->has_last = true;
  state_->Show();
}

void CursesTerminal::Tone(int, int) {
  if (!state_->restored) beep();
}

Key CursesTerminal::ReadKey() {
  if (state_->restored) throw std::logic_error("reading a key after the terminal was restored");
  auto finish = [this](int sig) {
    g_ending_signal = sig;
    Restore();
    throw ProgramExit{128 + sig};
  };
  auto read = [](wint_t& ch, int millis) {
    wtimeout(stdscr, millis);
    return wget_wch(stdscr, &ch);
  };
  for (;;) {
    if (g_signal != 0) finish(g_signal);
    wint_t ch = 0;
    const auto start = std::chrono::steady_clock::now();
    const int result = read(ch, kKeyWaitMillis);
    if (result == ERR) {
      // A terminal that has gone away answers at once, every time, instead of waiting.
      const bool quick = std::chrono::steady_clock::now() - start < std::chrono::milliseconds(5);
      state_->quick_failures = quick ? state_->quick_failures + 1 : 0;
      if (state_->quick_failures >= kQuickFailuresForLost && g_signal == 0) finish(SIGHUP);
      continue;
    }
    state_->quick_failures = 0;

    std::optional<Key> key;
    if (result == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        state_->OnResize();
        continue;
      }
      key = DecodeCursesKey(static_cast<int>(ch));
    } else if (ch == code::Esc) {
      // Curses hands over an unknown sequence as ESC and the characters after it.
      wint_t next = 0;
      const int next_result = read(next, 0);
      if (next_result == ERR) {
        key = Key{code::Esc, false};
      } else if (next_result == KEY_CODE_YES || next == code::Esc) {
        // Esc, then a key of its own.
        if (next_result == KEY_CODE_YES)
          ungetch(static_cast<int>(next));
        else
          unget_wch(static_cast<wchar_t>(next));
        key = Key{code::Esc, false};
      } else {
        std::u32string seq(1, static_cast<char32_t>(next));
        bool cut = false;
        while (!EscapeSequenceComplete(seq)) {
          const int more = read(next, kSequenceMillis);
          if (more == ERR) {
            cut = true;
            break;
          }
          if (more == KEY_CODE_YES) {
            ungetch(static_cast<int>(next));
            cut = true;
            break;
          }
          seq += static_cast<char32_t>(next);
        }
        if (!cut) key = DecodeEscapeSequence(seq);
      }
    } else {
      key = DecodeCursesChar(static_cast<char32_t>(ch));
    }
    if (!key) continue;
    // Raw mode delivers Ctrl+C as a key; it still means "stop the program".
    if (*key == Key{3, false}) finish(SIGINT);
    if (state_->TooSmall()) {
      // Say why nothing happens rather than leave the key to act on a screen nobody sees.
      state_->key_dropped = true;
      beep();
      state_->ShowTooSmall();
      continue;
    }
    return *key;
  }
}

}  // namespace kx
