#!/usr/bin/env bash
# The start screen in a real terminal: what it shows, a key leaves it, and the terminal is given
# back in order however the program ends (a key, Ctrl+C, SIGINT, SIGTERM, SIGHUP), also after
# the terminal was too small and was made larger.
# Arguments: the kelmorix binary, the sample-club maker (not needed here).

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"

TITLE="            K E L M O R I X !  -  REGATTA SCORING PROGRAM"
PROMPT="                 PRESS ANY KEY TO CONTINUE:"

start() {
  run_in "$(new_dir)" "$KELMORIX"
  wait_for_text "PRESS ANY KEY TO CONTINUE:"
}

# Any key ends the start screen; the regatta choice follows, where CANCEL ends the program.
start
expect_row 1 "$TITLE"
expect_row 25 "$PROMPT"
send_keys Space
wait_for_text "Regatta File Selection"
send_keys Enter
expect_exit 0
check_terminal_restored

# Ctrl+C: raw mode makes it a key, and it still ends the program as an interrupt does.
start
send_keys C-c
expect_exit 130
check_terminal_restored

# Terminating signals, handled while the program waits for a key.
for signal in INT:130 TERM:143 HUP:129; do
  start
  send_signal "${signal%%:*}"
  expect_exit "${signal##*:}"
  check_terminal_restored
done

# Too small a terminal: a request to enlarge it and no key gets through; once large enough the
# screen is drawn whole.
E2E_COLS=70 E2E_ROWS=20 run_in "$(new_dir)" "$KELMORIX"
wait_for_text "Please enlarge the terminal to at least 80 x 25 (now 70 x 20)."
send_keys Space
wait_for_text "Keys are ignored until then."
resize_terminal 80 25
wait_for_text "PRESS ANY KEY TO CONTINUE:"
expect_row 1 "$TITLE"
expect_row 25 "$PROMPT"
send_keys C-c
expect_exit 130
check_terminal_restored

echo "PASS"
