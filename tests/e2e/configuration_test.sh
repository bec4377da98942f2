#!/usr/bin/env bash
# The configuration of a club, the way a race committee sets it: the 24-hour clock and a DNF
# worth the number of finishers plus 2, chosen in the configuration menu (main menu item C).
# After a restart the screens show the new values; then the class registration list is printed
# to an ASCII file, which must be byte for byte the golden one of the unit tests
# (tests/golden/class_registration_list.asc), made from the same table.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"
GOLDEN_DIR="$(realpath "$(dirname "$0")/../golden")"

dir=$(new_dir)
"$SAMPLECLUB" "$GOLDEN_DIR/class_registration_list.txt" "$dir" >/dev/null ||
  fail "the sample-club maker could not make the club"

# start: the program in the club directory, past the start screen, with Autumn26 chosen.
start() {
  run_in "$dir" "$KELMORIX"
  wait_for_text "PRESS ANY KEY TO CONTINUE:"
  send_keys Space
  wait_for_text "Autumn26"
  send_keys Down Down      # past CANCEL and NEW
  sleep 0.2
  send_keys Enter
  wait_for_text "SCORE THE EVENT"
}

# configuration ITEM: main menu item C, then ITEM of the configuration menu.
configuration() {
  send_keys C Enter
  wait_for_text "PROGRAM CONFIGURATION OPTIONS AND UTILITIES"
  send_keys "$1" Enter
}

start
configuration 2
wait_for_text "The current selection is the 12 hour clock"
send_keys Enter          # YES, the 24 hour clock
wait_for_text "SCORE THE EVENT"

configuration 1
wait_for_text "CONFIGURE PENALTIES."
# DNF, the first row: option 1 (finishers), then its additional points: the " 1" there goes
# (Del) and 2 takes its place.
send_keys 1 Enter
sleep 0.2
send_keys DC
sleep 0.1
send_keys 2 F2
wait_for_text "SCORE THE EVENT"
send_keys x
sleep 0.2
send_keys Enter
expect_exit 0

# The settings file holds them: byte 0 the clock, byte 1 DNF's basis, byte 7 its extra points.
bytes=$(od -An -tu1 -N8 "$dir/kelmorix.cfg" | tr -s ' ')
[[ "$bytes" == " 2 1 2 2 3 2 2 2" ]] || fail "kelmorix.cfg begins with$bytes"

# ---- After a restart the screens show what was chosen.
start
configuration 2
wait_for_text "The current selection is the 24 hour clock"
send_keys Enter          # YES again
wait_for_text "SCORE THE EVENT"
configuration 1
wait_for_text "CONFIGURE PENALTIES."
wait_for_text "DNF (Did Not Finish).........:  1  Number of finishers   plus  2"
wait_for_text "DSQ (Disqualified)...........:  2  Number of starters    plus  1"
send_keys F2
wait_for_text "SCORE THE EVENT"

# ---- The class registration list to an ASCII file.
send_keys 7 Enter
wait_for_text "PRINT REGISTRATION AND REPORT FORMS"
send_keys Down Down
sleep 0.2
send_keys Enter
wait_for_text "SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"
send_keys Down Down      # an ASCII file on the disk
sleep 0.2
send_keys Enter
wait_for_text "File Name:"
send_text "classes.asc"
send_keys Enter
wait_for_text "SCORE THE EVENT" 20
send_keys x
sleep 0.2
send_keys Enter
expect_exit 0
check_terminal_restored

[ -f "$dir/classes.asc" ] || fail "no classes.asc in the club directory"
if ! cmp -s "$GOLDEN_DIR/class_registration_list.asc" "$dir/classes.asc"; then
  fail "classes.asc differs from class_registration_list.asc:
$(diff <(tr -d '\r' <"$GOLDEN_DIR/class_registration_list.asc") <(tr -d '\r' <"$dir/classes.asc") || true)"
fi
echo "PASS"
