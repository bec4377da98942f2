#!/usr/bin/env bash
# Every signal that ends a program gives the terminal back first and then ends this one as that
# signal, so the shell sees how it ended ("Terminated", $? = 128 + N). SIGPIPE is only ever a
# printer that went away: one sent from outside is ignored, and a printer command that stops
# reading ends the printout as a printer failure, with the program still running.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"
GOLDEN_DIR="$(realpath "$(dirname "$0")/../golden")"
E2E_SHELL=bash # it reports a command that a signal ended; sh says nothing

start() {
  run_in "$(new_dir)" "$KELMORIX"
  wait_for_text "PRESS ANY KEY TO CONTINUE:"
}

# NAME:NUMBER:what bash says of a command it ended (nothing for SIGINT).
for entry in "INT:2:" "TERM:15:Terminated" "HUP:1:Hangup" "QUIT:3:Quit" "ABRT:6:Aborted" \
  "ALRM:14:Alarm clock" "USR1:10:User defined signal 1" "USR2:12:User defined signal 2"; do
  IFS=: read -r name number report <<<"$entry"
  start
  send_signal "$name"
  expect_exit $((128 + number))
  check_terminal_restored
  [[ -z "$report" ]] || wait_for_text "$report"
done

# Ctrl+C is SIGINT too: the shell sees an interrupted program, not one that chose 130.
start
send_keys C-c
expect_exit 130
check_terminal_restored

# SIGPIPE from outside changes nothing.
start
send_signal PIPE
send_keys Space
wait_for_text "Regatta File Selection"
send_keys Enter
expect_exit 0
check_terminal_restored

# A printer command that reads one byte and gives up: whether the next write breaks the pipe or
# the command's failure tells it, the printout ends with a message and the program goes on.
dir=$(new_dir)
"$SAMPLECLUB" "$GOLDEN_DIR/class_registration_list.txt" "$dir" >/dev/null ||
  fail "the sample-club maker could not make the club"
printf 'head -c1 >/dev/null\nexit 1\n' >"$dir/gives-up"
chmod +x "$dir/gives-up"
E2E_ENV="KELMORIX_PRINTER=|$dir/gives-up" run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
send_keys Space
wait_for_text "Autumn26"
send_keys Down Down # past CANCEL and NEW
sleep 0.2
send_keys Enter
wait_for_text "SCORE THE EVENT"
send_keys 7
wait_for_text "Enter:  7"
send_keys Enter
wait_for_text "PRINT REGISTRATION AND REPORT FORMS"
send_keys Down Down # the class registration list
sleep 0.2
send_keys Enter
wait_for_text "SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"
send_keys Down # 2. Send Output to PRINTER.
sleep 0.2
send_keys Enter
wait_for_text "Press any key to continue:" 20
screen="$(screen_text)"
[[ "$screen" == *"The printer stopped accepting output"* ||
  "$screen" == *"The printer did not take the whole printout."* ]] ||
  fail "no printer failure shown"
send_keys Space
wait_for_text "SCORE THE EVENT" # back at the main menu
send_signal TERM
expect_exit 143
check_terminal_restored
wait_for_text "Terminated"

echo "PASS"
