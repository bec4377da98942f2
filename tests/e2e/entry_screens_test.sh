#!/usr/bin/env bash
# The entry screens in a real terminal: from the main menu, type the event's name, date and three
# classes, the start data of race 1, then finishes by sail number and in the full-screen grid,
# leaving each screen with F2; then compare the event and entries files byte for byte with
# files built here, field by field, from the record layouts.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"

dir="$(new_dir)"
# The racers, not yet in any class the event knows: the classes are typed below.
cat >"$E2E_TMP/club.txt" <<'EOF'
regatta | E2E | |
entry | ALBATROSS  | 1 | 200 |
entry | BLUE HERON | 1 | 100 |
entry | CORMORANT  | 2 | 300 |
entry | DOLPHIN    | 2 | 400 |
entry | EGRET      | 3 | 500 |
EOF
"$SAMPLECLUB" "$E2E_TMP/club.txt" "$dir" || fail "the sample club could not be made"

menu() {  # choose a main menu item once the menu is on the screen
  wait_for_text "Choose a Different REGATTA"
  send_text "$1"
  send_keys Enter
}

run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
send_keys Space
wait_for_text "Regatta File Selection"
send_text "E2E"
send_keys Enter

# Item 1: event name and date, three classes.
menu 1
wait_for_text "Establish Racing Classes and Handicap Method"
send_text "Spring Cup"; send_keys Enter
send_text "May 2026"; send_keys Enter
send_text "PHRF"; send_keys Enter
send_text "h"; send_keys Enter
send_text "Lasers"; send_keys Enter
send_text "f"; send_keys Enter
send_text "Cruisers"; send_keys Enter
send_text "t"
wait_for_text "Cruisers"
expect_row 10 "           3.         Cruisers__________         T"
send_keys F2

# Item 3: the start data of race 1. Two digits of hours and minutes move on by themselves.
menu 3
wait_for_text "Which race do you wish to work with?"
send_text "1"; send_keys Enter
wait_for_text "Starting Times, Distance and Wind speed"
send_text "04/11/26"; send_keys Enter
send_text "100000"; send_keys Enter
send_text "5.5"; send_keys Enter
send_text "12"; send_keys Enter
send_text "1010"; send_keys Enter Enter
send_text "8"; send_keys Enter
send_text "102"; send_keys Enter
send_text "4.2"; send_keys Enter
send_text "10"
wait_for_text "4.2___      10"
expect_row 9 "    3    Cruisers__________       T       10:02:__    4.2___      10"
send_keys F2

# Item 4, by sail number: two finishers, one of them with a penalty left without its last letter.
menu 4
wait_for_text "Which race do you wish to work with?"
send_text "1"; send_keys Enter
wait_for_text "Which option do you wish to use?"
send_keys Enter
wait_for_text "Move down the list by using the arrow"
send_text "200"; send_keys Enter
wait_for_text "Enter the finish time below."
send_text "114512"; send_keys F2
wait_for_text "Move down the list by using the arrow"
send_text "100"; send_keys Enter
wait_for_text "Enter the finish time below."
send_text "DN"; send_keys F2
wait_for_text "I put in an \"S\" where you left a blank"
send_keys Space
wait_for_text "Move down the list by using the arrow"
send_text "500"; send_keys Enter
wait_for_text "Enter the finish time below."
send_text "113000"; send_keys Enter
wait_for_text "Move down the list by using the arrow"
send_keys Enter   # RETURN

# Item 4, the full-screen grid: sorted by sail number, so rows 1..5 are sails 100..500.
menu 4
wait_for_text "Which race do you wish to work with?"
send_text "1"; send_keys Enter
wait_for_text "Which option do you wish to use?"
send_keys Right Enter
wait_for_text "Race No.:  1           Special*"
expect_row 4 " 1. BLUE HERON_____  1  ______  100_______  DN:S_:__"
expect_row 5 " 2. ALBATROSS______  1  ______  200_______  11:45:12"
send_keys Down
send_text "114515"
send_keys Down IC Down
send_text "2"
send_keys Down
wait_for_text "400_______      2"
expect_row 6 " 3. CORMORANT______  2  ______  300_______      1"
expect_row 7 " 4. DOLPHIN________  2  ______  400_______      2"
send_keys F2

menu X
expect_exit 0
check_terminal_restored

# ---- the files as they must be, built from the record layouts ----
# shellcheck disable=SC2059  # the format is the byte's own escape, built on purpose
byte() { printf "\\x$(printf %02x "$1")"; }
zeros() { head -c "$1" /dev/zero; }
strn() {  # CAPACITY TEXT: a counted string, the unused bytes zero
  byte "${#2}"
  printf '%s' "$2"
  zeros $(($1 - ${#2}))
}
int16() { byte $(($1 & 255)); byte $((($1 >> 8) & 255)); }

expected_event() {
  local c r
  strn 50 "Spring Cup"
  strn 20 "May 2026"
  strn 8 "04/11/26"; for ((r = 2; r <= 24; r++)); do strn 8 ""; done
  local distance=("" "5.5" "" "4.2") wind=("" "12" "8" "10") start=("" "10:00:00" "10:10:" "10:02:")
  for ((c = 1; c <= 12; c++)); do  # distances, race 1 first
    strn 8 "${distance[c]:-}"; for ((r = 2; r <= 24; r++)); do strn 8 ""; done
  done
  for ((c = 1; c <= 12; c++)); do
    strn 2 "${wind[c]:-}"; for ((r = 2; r <= 24; r++)); do strn 2 ""; done
  done
  local names=("" "PHRF" "Lasers" "Cruisers") letters=("" H F T)
  for ((c = 1; c <= 12; c++)); do strn 18 "${names[c]:-_}"; done
  for ((c = 1; c <= 12; c++)); do strn 1 "${letters[c]:--}"; done
  for ((c = 1; c <= 12; c++)); do
    strn 8 "${start[c]:-}"; for ((r = 2; r <= 24; r++)); do strn 8 ""; done
  done
  int16 2; for ((r = 2; r <= 24; r++)); do int16 0; done   # the highest position of race 1
}

entry_record() {  # NUMBER NAME CLASS SAIL FINISH-OF-RACE-1
  local r k
  int16 "$1"
  strn 15 "$2"
  strn 15 ""            # yacht type
  int16 "$3"
  strn 18 "_"           # the class designation copied when the racer was registered
  strn 10 "$4"
  strn 6 ""; strn 6 ""  # PHRF and TCF numbers
  for ((k = 1; k <= 5; k++)); do strn 6 ""; done
  for ((r = 1; r <= 24; r++)); do strn 6 ""; done      # special handicaps
  strn 8 "$5"; for ((r = 2; r <= 24; r++)); do strn 8 ""; done
  zeros 144             # reserved
  strn 15 ""; strn 15 ""; strn 15 ""; strn 30 ""
}

expected_entries() {
  entry_record 1 "BLUE HERON" 1 100 DNS
  entry_record 2 "ALBATROSS" 1 200 114515
  entry_record 3 "CORMORANT" 2 300 1
  entry_record 4 "DOLPHIN" 2 400 2
  entry_record 5 "EGRET" 3 500 113000
}

expected_event >"$E2E_TMP/expected.rac"
expected_entries >"$E2E_TMP/expected.fin"
[[ $(stat -c %s "$E2E_TMP/expected.rac") == 6636 ]] || fail "the expected event record is not 6636 bytes"
[[ $(stat -c %s "$E2E_TMP/expected.fin") == $((5 * 722)) ]] || fail "the expected entries are not 5 records"
cmp "$E2E_TMP/expected.rac" "$dir/E2E.rac" || fail "E2E.rac differs from what was typed"
cmp "$E2E_TMP/expected.fin" "$dir/E2E.fin" || fail "E2E.fin differs from what was typed"

echo "PASS"
