# Shared helpers for the end-to-end tests: the real binary in a real terminal, a detached tmux
# session of exactly 80 x 25, read back with capture-pane. Source it from a *_test.sh script:
#
#   source "$(dirname "$0")/lib.sh"
#   dir=$(new_dir)                      # an empty directory, removed at the end
#   run_in "$dir" "$KELMORIX"           # start the program there (in a session of its own)
#   wait_for_text "PRESS ANY KEY"       # poll the screen, never sleep
#   expect_row 25 "   PRESS ANY KEY"    # exact row text, trailing spaces trimmed
#   wait_for_screen "$before"           # the whole screen reads exactly so (screen_text)
#   screen_with_colours                 # the same with the colours' escape sequences
#   cursor_position                     # "COLUMN ROW", 1-based
#   highlighted_text 4                  # the part of row 4 in the bar colours
#   send_keys Space                     # tmux key names: Enter Escape F2 Up BSpace C-j ...
#   send_text 'abc'                     # literal text, also for raw escape sequences
#   wait_for_exit; expect_exit 0        # the program's exit code
#   check_terminal_restored             # stty after the program: icanon and echo are back
#
# The program's standard error goes to a file and is shown on the pane once the program has
# ended. A sanitizer report in it (a build with KELMORIX_SANITIZE) fails the test: when the run
# ends (wait_for_exit, expect_exit), and at the latest when the script ends.
#
# Keys sent in one go reach the program together, as typeahead does: wait for the screen to
# answer a key before sending the next when the order of screens matters, and send Escape on its
# own (Escape followed at once by a letter is an Alt chord, which the program ignores).
#
# The tmux server is killed on every exit. A failing check prints the screen and exits 1.

set -euo pipefail

if ! command -v tmux >/dev/null 2>&1; then
  echo "FAIL: tmux is not installed (scripts/test installs it)" >&2
  exit 1
fi

E2E_SOCKET="kx-e2e-$$-${RANDOM}"
E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/kx-e2e.XXXXXX")"
E2E_SESSION=""       # the session of the current run
E2E_RUN=0            # counts the runs; each has its own status files
E2E_EXIT_CODE=""     # set by wait_for_exit
E2E_DEFAULT_TIMEOUT="${E2E_TIMEOUT:-10}"   # seconds

# sanitizer_reports_found: prints the standard error of every run that holds a sanitizer report
# (AddressSanitizer and LeakSanitizer name themselves; UndefinedBehaviorSanitizer says "runtime
# error:"); true when there is one. Each run's report is told once.
sanitizer_reports_found() {
  local stderr found=1
  for stderr in "$E2E_TMP"/run*.stderr; do
    [[ -e "$stderr" ]] || continue
    if grep -qE 'Sanitizer|: runtime error: ' "$stderr"; then
      echo "---- sanitizer report ($(basename "$stderr")) ----" >&2
      cat "$stderr" >&2
      mv "$stderr" "$stderr.told"
      found=0
    fi
  done
  return "$found"
}

e2e_cleanup() {
  local code=$?
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"  # tmux leaves the socket behind
  # A report from a run the test did not wait for, or one that failed before, still fails it.
  if sanitizer_reports_found; then
    echo "FAIL: the sanitizers reported a fault" >&2
    code=1
  fi
  rm -rf "$E2E_TMP"
  exit "$code"
}
trap e2e_cleanup EXIT

e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

if infocmp tmux-256color >/dev/null 2>&1; then
  E2E_TERM=tmux-256color
else
  E2E_TERM=screen-256color
fi
cat >"$E2E_TMP/tmux.conf" <<EOF
set -g default-terminal "$E2E_TERM"
set -g escape-time 0
set -g status off
set -g remain-on-exit off
set -s exit-empty off
set -g history-limit 0
EOF

# fail MESSAGE: report, show the screen as it is, stop the test.
fail() {
  echo "FAIL: $*" >&2
  if [[ -n "$E2E_SESSION" ]] && e2e_tmux has-session -t "$E2E_SESSION" 2>/dev/null; then
    echo "---- screen ----" >&2
    e2e_tmux capture-pane -p -t "$E2E_SESSION" >&2 || true
    echo "----------------" >&2
  fi
  exit 1
}

# new_dir: prints the path of a fresh empty directory under the test's temporary directory.
new_dir() {
  local dir
  dir="$(mktemp -d "$E2E_TMP/dir.XXXXXX")"
  echo "$dir"
}

# run_in DIR COMMAND [ARGS...]: starts a new session at 80 x 25 (or E2E_COLS x E2E_ROWS) with
# COMMAND running in DIR under a UTF-8 locale; the session of the run before is closed.
# Variables named in E2E_ENV ("NAME=value ...") are set for it. When COMMAND ends, its exit code
# and the terminal settings are recorded. E2E_SHELL names the shell that runs it (sh unless told;
# bash names on the pane the signal that ended a command, "Terminated").
run_in() {
  local dir="$1"
  shift
  # The server stays up between runs (exit-empty off): a server still shutting down would turn
  # the next start away.
  if [[ -n "$E2E_SESSION" ]]; then
    e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  fi
  E2E_RUN=$((E2E_RUN + 1))
  E2E_SESSION="kx$E2E_RUN"
  E2E_EXIT_CODE=""
  local status="$E2E_TMP/run$E2E_RUN"
  # shellcheck disable=SC2016
  local script='cd "$1" || exit 127; status="$2"; shift 2
"$@" 2>"$status.stderr"; code=$?
cat "$status.stderr" >&2
stty -a >"$status.stty" 2>&1
echo "$code" >"$status.exit.tmp" && mv "$status.exit.tmp" "$status.exit"
echo "KXEXIT=$code"
exec sleep 86400'
  # shellcheck disable=SC2086
  e2e_tmux new-session -d -s "$E2E_SESSION" -x "${E2E_COLS:-80}" -y "${E2E_ROWS:-25}" \
    env LC_ALL=C.UTF-8 LANG=C.UTF-8 ${E2E_ENV:-} "${E2E_SHELL:-sh}" -c "$script" sh "$dir" "$status" "$@"
}

# screen_text: the whole screen, trailing spaces of each row trimmed.
screen_text() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }

# screen_with_colours: the whole screen with the escape sequences of its colours.
screen_with_colours() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }

# capture_row N: row N (1-based) of the screen, trailing spaces trimmed.
capture_row() {
  local line=$(($1 - 1))
  e2e_tmux capture-pane -p -t "$E2E_SESSION" -S "$line" -E "$line"
}

# wait_for_text TEXT [TIMEOUT]: waits until TEXT (a fixed string) is on the screen.
wait_for_text() {
  local text="$1" timeout="${2:-$E2E_DEFAULT_TIMEOUT}"
  local deadline=$((SECONDS + timeout))
  local screen
  while true; do
    # Into a variable first: grep -q leaving early would fail the pipe under pipefail.
    screen="$(screen_text)"
    if [[ "$screen" == *"$text"* ]]; then return 0; fi
    if ((SECONDS >= deadline)); then fail "\"$text\" did not appear within ${timeout}s"; fi
    sleep 0.05
  done
}

# wait_for_screen TEXT [TIMEOUT]: waits until the whole screen (as screen_text gives it) is TEXT.
wait_for_screen() {
  local text="$1" timeout="${2:-$E2E_DEFAULT_TIMEOUT}"
  local deadline=$((SECONDS + timeout))
  local screen
  while true; do
    screen="$(screen_text)"
    if [[ "$screen" == "$text" ]]; then return 0; fi
    if ((SECONDS >= deadline)); then
      diff <(printf '%s\n' "$text") <(printf '%s\n' "$screen") >&2 || true
      fail "the screen is not as expected after ${timeout}s (differences above: < expected, > shown)"
    fi
    sleep 0.05
  done
}

# cursor_position: where the terminal's cursor is, "COLUMN ROW", 1-based.
cursor_position() {
  local at
  at="$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_x} #{cursor_y}')"
  echo "$((${at% *} + 1)) $((${at#* } + 1))"
}

# wait_for_gone TEXT [TIMEOUT]: waits until TEXT is no longer on the screen.
wait_for_gone() {
  local text="$1" timeout="${2:-$E2E_DEFAULT_TIMEOUT}"
  local deadline=$((SECONDS + timeout))
  local screen
  while screen="$(screen_text)" && [[ "$screen" == *"$text"* ]]; do
    if ((SECONDS >= deadline)); then fail "\"$text\" still on the screen after ${timeout}s"; fi
    sleep 0.05
  done
}

# highlighted_text N: what row N shows in black on light grey (the selection bars and the key
# indicator), read from the colours capture-pane reports; separate stretches are joined by "|".
highlighted_text() {
  local esc=$'\e' line chunk fg="" bg="" out="" in_run=0 i
  local -a ps
  line="$(e2e_tmux capture-pane -p -e -t "$E2E_SESSION" -S "$(($1 - 1))" -E "$(($1 - 1))")"
  while [[ -n "$line" ]]; do
    if [[ "$line" =~ ^${esc}\[([0-9\;]*)m(.*)$ ]]; then
      IFS=';' read -ra ps <<<"${BASH_REMATCH[1]:-0}"
      line="${BASH_REMATCH[2]}"
      for ((i = 0; i < ${#ps[@]}; i++)); do
        case "${ps[i]}" in
          "" | 0) fg="" bg="" ;;
          38 | 48) i=$((i + 2)) ;;  # an indexed colour: not one of the eight the bars use
          3[0-79]) fg="${ps[i]}" ;;
          4[0-79]) bg="${ps[i]}" ;;
        esac
      done
      continue
    fi
    chunk="${line%%"$esc"*}"
    [[ -n "$chunk" ]] || chunk="${line:0:1}"  # an escape that is not a colour: pass over it
    line="${line:${#chunk}}"
    if [[ "$fg" == 30 && "$bg" == 47 ]]; then
      ((in_run)) || { [[ -z "$out" ]] || out+="|"; }
      out+="$chunk"
      in_run=1
    else
      in_run=0
    fi
  done
  printf '%s\n' "$out"
}

# expect_row N TEXT: row N must read exactly TEXT (without trailing spaces).
expect_row() {
  local actual
  actual="$(capture_row "$1")"
  if [[ "$actual" != "$2" ]]; then
    fail "row $1 is \"$actual\", expected \"$2\""
  fi
}

# send_keys KEY...: tmux key names (Enter, Escape, F2, Up, BSpace, C-j, Space, a ...).
send_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# send_text TEXT: the characters of TEXT as they are (no key names).
send_text() { e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"; }

# resize_terminal COLS ROWS: as when the user drags the window's edge (the program gets SIGWINCH).
resize_terminal() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# program_pid: the process id of the running program (the child of the pane's shell).
program_pid() {
  local shell_pid stat rest pid
  shell_pid="$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_pid}')"
  for stat in /proc/[0-9]*/stat; do
    read -r rest 2>/dev/null <"$stat" || continue
    pid="${rest%% *}"
    rest="${rest##*) }"  # after the command name: state, then the parent's id
    rest="${rest#* }"
    if [[ "${rest%% *}" == "$shell_pid" ]]; then
      echo "$pid"
      return 0
    fi
  done
  fail "no program is running in the terminal"
}

# send_signal NAME: sends the signal (TERM, HUP, INT ...) to the program.
send_signal() { kill -s "$1" "$(program_pid)"; }

# wait_for_exit [TIMEOUT]: waits until the program has ended; sets and prints E2E_EXIT_CODE.
wait_for_exit() {
  local timeout="${1:-$E2E_DEFAULT_TIMEOUT}"
  local deadline=$((SECONDS + timeout))
  local status="$E2E_TMP/run$E2E_RUN"
  while [[ ! -f "$status.exit" ]]; do
    if ((SECONDS >= deadline)); then fail "the program did not end within ${timeout}s"; fi
    sleep 0.05
  done
  E2E_EXIT_CODE="$(cat "$status.exit")"
  if sanitizer_reports_found; then
    fail "the sanitizers reported a fault (the program ended with exit code $E2E_EXIT_CODE)"
  fi
  echo "$E2E_EXIT_CODE"
}

# expect_exit CODE: the program ended (waiting for it if need be) with exit code CODE.
expect_exit() {
  if [[ -z "$E2E_EXIT_CODE" ]]; then wait_for_exit >/dev/null; fi
  if [[ "$E2E_EXIT_CODE" != "$1" ]]; then
    fail "the program ended with exit code $E2E_EXIT_CODE, expected $1"
  fi
}

# check_terminal_restored: after the program ended, the terminal is back in line mode with echo
# (a program that died in raw mode leaves -icanon -echo behind).
check_terminal_restored() {
  if [[ -z "$E2E_EXIT_CODE" ]]; then wait_for_exit >/dev/null; fi
  local settings="$E2E_TMP/run$E2E_RUN.stty" flag
  for flag in icanon echo isig icrnl opost; do
    if ! grep -qE "(^|[[:space:]])$flag([[:space:]]|$)" "$settings"; then
      fail "terminal not restored: '$flag' is off after the program ended: $(tr '\n' ' ' <"$settings")"
    fi
  done
  # The pane shows the shell's screen again, not the program's.
  wait_for_text "KXEXIT=$E2E_EXIT_CODE"
}
