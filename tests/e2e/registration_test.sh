#!/usr/bin/env bash
# A club starting from an empty directory, the way a race committee does it: two yacht types in
# the handicap file (main menu item 8), a spring regatta where a skipper registers through the
# full form, then a summer regatta with three racers: that skipper picked from the skipper list,
# a new one through " NEW SKIPPER" and the full form, and one typed in, whose handicap the
# program finds from the yacht type. The handicap, skipper and summer entries files must then be
# byte for byte the records built below from their field offsets.
# Arguments: the kelmorix binary, the sample-club maker (unused).

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"

dir=$(new_dir)
run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
send_keys Space
wait_for_text "Regatta File Selection"

# new_regatta NAME: chooses NEW in the regatta list on the screen and names the regatta.
new_regatta() {
  wait_for_text " NEW "
  send_keys Down
  sleep 0.2
  send_keys Enter
  wait_for_text "Enter the File Name:"
  send_text "$1"
  send_keys Enter
  wait_for_text "SCORE THE EVENT"
}

# type_field TEXT: TEXT typed into the field under the cursor, then Enter.
type_field() {
  [[ -z "$1" ]] || send_text "$1"
  send_keys Enter
  sleep 0.1
}

# pick LINES: moves the bar of the list on the screen down LINES lines and takes that line.
pick() {
  local n
  for ((n = 0; n < $1; n++)); do
    send_keys Down
    sleep 0.1
  done
  send_keys Enter
}

new_regatta Spring26

# ---- The handicap file: LASER first, J/24 second; the save sorts them.
send_keys 8 Enter
wait_for_text "PERMANENT HANDICAP INFORMATION ENTRY PROCEDURE"
send_keys Enter                            # 1. ENTER Handicap Numbers for a NEW CLASS.
wait_for_text "HANDICAP DATA INPUT"
for field in LASER "" "" 91.1 94.0 91.1 89.6; do type_field "$field"; done
send_text 91.1
send_keys F2
wait_for_text "Do you wish to ENTER another record (Y/N):"
send_keys Enter                            # YES
wait_for_text "Record Number: 2"
for field in J/24 171; do type_field "$field"; done
send_text 0.917
send_keys F2
wait_for_text "Do you wish to ENTER another record (Y/N):"
send_keys Right
sleep 0.1
send_keys Enter                            # NO: saved and sorted
wait_for_text "SCORE THE EVENT"

# classes: PHRF and a one-design class scored by finish position.
define_classes() {
  send_keys 1 Enter
  wait_for_text "Establish Racing Classes and Handicap Method"
  for field in "$1" "July 2026" PHRF h LASERS; do type_field "$field"; done
  send_text f
  send_keys F2
  wait_for_text "SCORE THE EVENT"
}

# full_registration LAST FIRST CREW STREET CITY STATE ZIP HANDICAP-LINE YACHT SAIL CLASS-LINE:
# from the racer name field of a grid line, " NEW SKIPPER" and the whole form; the yacht type
# and its numbers come from the handicap list, the class from the class list.
full_registration() {
  send_keys F1
  wait_for_text " NEW SKIPPER"
  pick 1
  wait_for_text "PARTICIPANT FULL REGISTRATION"
  for field in "$1" "$2" "$3" "" "$4" "" "$5" "$6" "$7" "" ""; do type_field "$field"; done
  send_keys F1                             # on the yacht class: the handicap list
  wait_for_text " CANCEL "
  pick "$8"
  wait_for_gone " CANCEL "
  send_keys Enter
  type_field "$9"
  send_text "${10}"
  send_keys F2
  wait_for_text "Select the racing class"
  pick "${11}"
  wait_for_text "Class #   Racer Name"
}

define_classes "Spring Series"
send_keys 2 Enter
wait_for_text "Class #   Racer Name"
type_field 1
full_registration Adams Anna "B. Adams" "12 Quay Road" Harbourtown me 04101 1 Wavedancer "USA 7" 1
send_keys F2
wait_for_text "SCORE THE EVENT"

# ---- The summer regatta.
send_keys 9 Enter
wait_for_text "Regatta File Selection"
new_regatta Summer26
define_classes "Summer Series"
send_keys 2 Enter
wait_for_text "Class #   Racer Name"

# Line 1: the spring skipper, picked from the skipper list (after CANCEL and NEW SKIPPER).
type_field 1
send_keys F1
wait_for_text "ADAMS, ANNA"
pick 2
wait_for_text "ADAMS, AN______ USA 7_____ J/24___________ 171"

# Line 2: a new skipper in the Laser class (the cursor went on to the yacht class of line 1).
send_keys Down Left Left Left
sleep 0.2
type_field 2
full_registration Baker Tom "" "" "" "" "" 2 Gull 201 2
wait_for_text "BAKER, TO______ 201_______ LASER"

# Line 3: typed in; leaving the yacht class fills the handicap from the handicap file.
send_keys Down Left
sleep 0.2
for field in 1 DIAZ "USA 9" j/24; do type_field "$field"; done
wait_for_text "DIAZ___________ USA 9_____ J/24___________ 171"
send_keys F2
wait_for_text "SCORE THE EVENT"
send_keys x
sleep 0.2
send_keys Enter
expect_exit 0
check_terminal_restored

# ---- What the files must hold, built from the record layouts.
# blank FILE SIZE: a file of SIZE zero bytes.
blank() { head -c "$2" /dev/zero >"$1"; }
# strn FILE OFFSET TEXT: the counted string TEXT, its length byte first, at OFFSET.
strn() {
  # shellcheck disable=SC2059
  printf "\\$(printf '%03o' "${#3}")%s" "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
# int16 FILE OFFSET VALUE: a 16-bit little-endian number.
int16() {
  # shellcheck disable=SC2059
  printf "\\$(printf '%03o' $(($3 & 255)))\\$(printf '%03o' $(($3 >> 8 & 255)))" |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# handicap FILE RECORD TYPE PHRF TCF D-PN LIGHT MEDIUM HEAVY MULTIHULL (65-byte records)
handicap() {
  local file=$1 at=$(($2 * 65)) k
  strn "$file" "$at" "$3"
  strn "$file" $((at + 16)) "$4"
  strn "$file" $((at + 23)) "$5"
  for k in 0 1 2 3 4; do
    local value=$((k + 6))
    strn "$file" $((at + 30 + 7 * k)) "${!value}"
  done
}
want_handicaps="$E2E_TMP/Handicap.prm"
blank "$want_handicaps" 130
handicap "$want_handicaps" 0 J/24 171 0.917 "" "" "" "" ""
handicap "$want_handicaps" 1 LASER "" "" 91.1 94.0 91.1 89.6 91.1

# skipper FILE RECORD LAST FIRST RACER CREW STREET CITY STATE ZIP TYPE YACHT SAIL PHRF TCF
#         D-PN LIGHT MEDIUM HEAVY MULTIHULL (311-byte records)
skipper() {
  local file=$1 at=$(($2 * 311))
  local -a offsets=(0 16 32 48 79 151 177 180 219 235 251 262 269 276 283 290 297 304)
  local -a values=("${@:3}")
  local k
  for k in "${!offsets[@]}"; do strn "$file" $((at + offsets[k])) "${values[k]}"; done
}
want_skippers="$E2E_TMP/skippers.prm"
blank "$want_skippers" 622
skipper "$want_skippers" 0 Adams Anna "ADAMS, AN" "B. Adams" "12 Quay Road" Harbourtown ME 04101 \
  J/24 Wavedancer "USA 7" 171 0.917 "" "" "" "" ""
skipper "$want_skippers" 1 Baker Tom "BAKER, TO" "" "" "" "" "" \
  LASER Gull 201 "" "" 91.1 94.0 91.1 89.6 91.1

# entry FILE RECORD NUMBER RACER TYPE CLASS DESIGNATION SAIL PHRF TCF D-PN LIGHT MEDIUM HEAVY
#       MULTIHULL LAST FIRST YACHT CREW (722-byte records; no finishes yet)
entry() {
  local file=$1 at=$(($2 * 722)) k
  int16 "$file" "$at" "$3"
  strn "$file" $((at + 2)) "$4"
  strn "$file" $((at + 18)) "$5"
  int16 "$file" $((at + 34)) "$6"
  strn "$file" $((at + 36)) "$7"
  strn "$file" $((at + 55)) "$8"
  strn "$file" $((at + 66)) "$9"
  strn "$file" $((at + 73)) "${10}"
  for k in 0 1 2 3 4; do
    local value=$((k + 11))
    strn "$file" $((at + 80 + 7 * k)) "${!value}"
  done
  strn "$file" $((at + 643)) "${16}"
  strn "$file" $((at + 659)) "${17}"
  strn "$file" $((at + 675)) "${18}"
  strn "$file" $((at + 691)) "${19}"
}
# In sail number order, as the registration leaves the file; numbered in the grid's order.
want_entries="$E2E_TMP/Summer26.fin"
blank "$want_entries" 2166
entry "$want_entries" 0 2 "BAKER, TO" LASER 2 LASERS 201 "" "" 91.1 94.0 91.1 89.6 91.1 \
  Baker Tom Gull ""
entry "$want_entries" 1 1 "ADAMS, AN" J/24 1 PHRF "USA 7" 171 0.917 "" "" "" "" "" \
  Adams Anna Wavedancer "B. Adams"
entry "$want_entries" 2 3 DIAZ J/24 1 PHRF "USA 9" 171 "" "" "" "" "" "" "" "" "" ""

for name in Handicap.prm skippers.prm Summer26.fin; do
  [[ -f "$dir/$name" ]] || fail "no $name in the club directory"
  if ! cmp -s "$E2E_TMP/$name" "$dir/$name"; then
    fail "$name is not as registered:
$(cmp -l "$E2E_TMP/$name" "$dir/$name" 2>&1 | head -20)
expected:
$(od -c "$E2E_TMP/$name" | head -30)
written:
$(od -c "$dir/$name" | head -30)"
  fi
done
echo "PASS"
