#!/usr/bin/env bash
# A whole regatta the way a race committee runs it on the day, from an empty directory and
# through the program's own screens only: the handicap file, a new regatta and its classes, two
# skippers on the full registration form, the registration grid (a racer from the skipper list, a
# new skipper through " NEW SKIPPER", racers typed in), the start data of two races, the finishes
# of race 1 by sail number and of race 2 in the full grid (a race's own handicap, a penalty and
# positions handed out with Insert), then scoring each class and all classes to ASCII files and
# to the printer (KELMORIX_PRINTER, a file here), a finish worksheet, the 24-hour clock in the
# configuration menu, a second regatta, and X.
#
# The ASCII files and the printer output must equal the golden files in tests/golden/walkthrough/
# byte for byte. After a restart every file the run left loads again (the regatta, its finishes,
# its entries, the skipper and handicap files, the settings), `kelmorix score` of the same
# regatta gives the same text as the interactive ASCII files, and its HTML page equals the golden
# one. KELMORIX_UPDATE_GOLDEN=1 rewrites the golden files from the run.
# Arguments: the kelmorix binary, the sample-club maker (unused).

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
GOLDEN="$(realpath "$(dirname "$0")/../golden/walkthrough")"

dir=$(new_dir)
printer="$dir/printer.out"
export E2E_ENV="KELMORIX_PRINTER=$printer"

# menu ITEM: a main menu item, once the menu is on the screen.
menu() {
  wait_for_text "Or Type in the number of the option chosen and press Enter:"
  wait_for_text "SCORE THE EVENT"
  send_text "$1"
  send_keys Enter
}

# fields TEXT...: each TEXT typed into the field under the cursor, then Enter (an empty one only
# moves on).
fields() {
  local text
  for text in "$@"; do
    [[ -z "$text" ]] || send_text "$text"
    send_keys Enter
  done
}

# pick LINES: moves the bar of the list or chooser on the screen down LINES lines and takes that
# line. The program reads keys typed ahead in order, so they go in one go.
pick() {
  local -a keys=()
  local n
  for ((n = 0; n < $1; n++)); do keys+=(Down); done
  send_keys "${keys[@]}" Enter
}

# no: the second answer of the YES/NO chooser on the screen.
no() { send_keys Right Enter; }

# start: the program, past the start screen, at the regatta list.
start() {
  run_in "$dir" "$KELMORIX"
  wait_for_text "PRESS ANY KEY TO CONTINUE:"
  send_keys Space
  wait_for_text "Regatta File Selection"
}

# new_regatta NAME: NEW in the regatta list, and its file name.
new_regatta() {
  wait_for_text " NEW "
  pick 1
  wait_for_text "Enter the File Name:"
  send_text "$1"
  send_keys Enter
  wait_for_text "SCORE THE EVENT"
}

start
new_regatta Cup26

# ---- The handicap file (item 8): two keelboats and the Laser.
menu 8
wait_for_text "PERMANENT HANDICAP INFORMATION ENTRY PROCEDURE"
send_keys Enter                 # 1. ENTER Handicap Numbers for a NEW CLASS.
# handicap TYPE PHRF TCF D-PN LIGHT MEDIUM HEAVY: one record; F2 on the multihull number.
handicap() {
  wait_for_text "HANDICAP DATA INPUT"
  fields "$@"
  send_keys F2
  wait_for_text "Do you wish to ENTER another record (Y/N):"
}
handicap "J/24" 171 0.902
send_keys Enter                 # YES
wait_for_text "Record Number: 2"
handicap "C&C 30" 150 0.929
send_keys Enter
wait_for_text "Record Number: 3"
handicap LASER "" "" 91.1 94.0 91.1 89.6
no                              # saved, sorted by yacht type

# ---- The classes (item 1).
menu 1
wait_for_text "Establish Racing Classes and Handicap Method"
fields "Harbour Cup 2026" "June 2026" PHRF h Lasers
send_text f
wait_for_text "Lasers____________         F"
send_keys F2

# ---- Two skippers on the full registration form (item 6); the first is entered in the regatta
# there, the second later from the registration grid's skipper list.
# full_form LAST FIRST CREW STREET CITY STATE ZIP PHONE TYPE-LINE YACHT SAIL: the form from its
# first field; the yacht type and its numbers come from the handicap list (line TYPE-LINE after
# CANCEL), then F2.
full_form() {
  wait_for_text "PARTICIPANT FULL REGISTRATION"
  fields "$1" "$2" "$3" "" "$4" "" "$5" "$6" "$7" "$8" ""
  send_keys F1
  wait_for_text " CANCEL "
  pick "$9"
  wait_for_gone " CANCEL "
  send_keys Enter
  fields "${10}"
  send_text "${11}"
  wait_for_text "${11}"
  send_keys F2
}
menu 6
wait_for_text "SKIPPER FILE REGISTRATION OPTIONS"
send_keys Enter                 # 1. ADD or MODIFY skipper file entries
wait_for_text " NEW SKIPPER"
pick 1
full_form Harper Ellen "T. Harper" "12 Quay Road" Harbourtown me 04101 207-555-0101 2 Windsong \
  "USA 1234"
wait_for_text "Do you wish to enter HARPER, EL in this regatta?"
send_keys Enter                 # YES
wait_for_text "Select the racing class"
pick 1
wait_for_text "Do you wish to enter another record:"
send_keys Enter
full_form Okafor Daniel "" "4 Mill Lane" Harbourtown me 04102 "" 1 "Blue Heron" 40211
wait_for_text "Do you wish to enter OKAFOR, DA in this regatta?"
no
wait_for_text "Do you wish to enter another record:"
no

# ---- The registration grid (item 2): HARPER is there already.
menu 2
wait_for_text "Class #   Racer Name"
wait_for_text "1. 1 HARPER, EL_____ USA 1234__ J/24___________ 171"
send_keys Down                  # line 2: OKAFOR from the skipper list
fields 1
send_keys F1
wait_for_text "OKAFOR, DANIEL"
pick 3                          # past CANCEL, NEW SKIPPER and HARPER
wait_for_text "2. 1 OKAFOR, DA_____ 40211_____ C&C 30_________ 150"
send_keys Down Left Left Left   # from the yacht type to the class of line 3: typed in; the
fields 1 MISTRAL 118 "c&c 30"   # handicap comes from the handicap file
wait_for_text "3. 1 MISTRAL________ 118_______ C&C 30_________ 150"
fields ""                       # line 4: a new skipper through the full form
fields 2
send_keys F1
wait_for_text " NEW SKIPPER"
pick 1
full_form Quinn Sarah "" "9 Beach Street" Seaport me 04103 "" 3 Sprat 201456
wait_for_text "Select the racing class"
pick 2
wait_for_text "4. 2 QUINN, SA______ 201456____ LASER"
send_keys Down Left             # lines 5 and 6 typed in
fields 2 FISCHER 181234 laser ""
fields 2 PATEL 190077 laser
wait_for_text "6. 2 PATEL__________ 190077____ LASER"
send_keys F2

# ---- Start data (item 3): RACE DATE START DISTANCE WIND for both classes.
start_data() {
  menu 3
  wait_for_text "Which race do you wish to work with?"
  send_text "$1"
  send_keys Enter
  wait_for_text "Starting Times, Distance and Wind speed"
  fields "$2" 100000 "$3" "$4" 100500 "" "$4"
  wait_for_text "10:05:00    ______      $4"
  send_keys F2
}
start_data 1 06/13/26 5.5 12
start_data 2 06/14/26 6.1 8

# ---- Race 1 by sail number (item 4, TYPE SAIL NUMBERS).
menu 4
wait_for_text "Which race do you wish to work with?"
send_keys 1 Enter
wait_for_text "Which option do you wish to use?"
send_keys Enter
for finish in "USA 1234:114512" 40211:113958 118:DNF 201456:2 181234:1 190077:3; do
  wait_for_text "Move down the list by using the arrow"
  send_text "${finish%%:*}"
  send_keys Enter
  wait_for_text "PRESS F1 FOR LIST OF PENALTY DESIGNATIONS"
  send_text "${finish#*:}"
  send_keys F2
  wait_for_gone "PRESS F1 FOR LIST OF PENALTY DESIGNATIONS"
done
wait_for_text "Move down the list by using the arrow"
send_keys Enter                 # RETURN

# ---- Race 2 in the full grid (item 4, FULL SCREEN OPTION), in sail number order: MISTRAL's
# time, FISCHER disqualified, PATEL and QUINN the next positions (Insert), OKAFOR with a handicap
# of 162 for this race alone, HARPER's time.
menu 4
wait_for_text "Which race do you wish to work with?"
send_keys 2 Enter
wait_for_text "Which option do you wish to use?"
send_keys Right Enter
wait_for_text "Race No.:  2           Special*"
send_text 114120
send_keys Down
send_text DSQ
send_keys Down IC Down IC Down Left Left
fields 162 ""
send_text 114300
send_keys Down
send_text 114810
wait_for_text " 6. HARPER, EL_____  1  ______  USA 1234__  11:48:10"
race2_grid="$(screen_text | head -n 10 | cut -c1-52 | sed "s/ *$//")"
send_keys F2

# ---- Scoring (item 5).
# score CHOICE CLASS-LINE OUTPUT-LINE FILE: scoring menu line CHOICE (0: the entire regatta of the
# class on CLASS-LINE of the chooser; 3: all classes), both races, one throw-out, output line
# OUTPUT-LINE (2: ASCII file; 3: ASCII file and printer) to FILE.
score() {
  menu 5
  wait_for_text "Do you wish to score a single race, or"
  pick "$1"
  if [[ "$1" == 0 ]]; then
    wait_for_text "FIRST: SELECT THE CLASS TO BE SCORED"
    pick "$2"
  fi
  wait_for_text "There are apparently 2 races in this series."
  send_keys Enter               # YES
  wait_for_text "THIRD: HOW MANY THROW-OUT RACES IN THIS REGATTA"
  pick 1
  wait_for_text "SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"
  pick "$3"
  wait_for_text "File Name:"
  send_text "$4"
  send_keys Enter
}
score 0 1 3 phrf.asc
wait_for_text "Press any key to continue:" 20
send_keys Space
score 0 2 2 lasers.asc
wait_for_text "Press any key to continue:" 20
send_keys Space
score 3 "" 3 all.asc
for class in PHRF Lasers; do    # each class ends with a key prompt on row 24
  wait_for_text "Class: $class" 20
  wait_for_text "Press any key to continue:" 20
  send_keys Space
  wait_for_gone "Class: $class"
done

# ---- A finish worksheet (item 7, line 2), sorted by sail number, to the printer.
menu 7
wait_for_text "PRINT REGISTRATION AND REPORT FORMS"
pick 1
wait_for_text "Do you wish the list sorted by SAIL NUMBER?"
send_keys Enter                 # YES
wait_for_text "SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"
pick 1
wait_for_text "For single spacing on the printout, press S."
send_keys s

# ---- The 24-hour clock (item C, 2); it changes nothing here, every time is after 10:00.
menu C
wait_for_text "PROGRAM CONFIGURATION OPTIONS AND UTILITIES"
send_keys 2 Enter
wait_for_text "The current selection is the 12 hour clock"
send_keys Enter                 # YES, the 24 hour clock

# ---- Another regatta (item 9), a new one, then back to the first.
menu 9
wait_for_text "Regatta File Selection"
new_regatta Summer26
menu 9
wait_for_text "Cup26"
pick 2                          # past CANCEL and NEW
wait_for_text "SCORE THE EVENT"
menu X
expect_exit 0
check_terminal_restored

# ---- The results, byte for byte.
# same GOLDEN-NAME FILE: FILE holds exactly the golden file.
same() {
  [[ -f "$2" ]] || fail "no $(basename "$2")"
  if [[ -n "${KELMORIX_UPDATE_GOLDEN:-}" ]]; then
    cp "$2" "$GOLDEN/$1"
    return
  fi
  if ! cmp -s "$GOLDEN/$1" "$2"; then
    fail "$(basename "$2") differs from walkthrough/$1:
$(diff <(tr -d '\r' <"$GOLDEN/$1") <(tr -d '\r' <"$2") || true)
(cmp: $(cmp "$GOLDEN/$1" "$2" 2>&1 || true))"
  fi
}
same phrf.asc "$dir/phrf.asc"
same lasers.asc "$dir/lasers.asc"
same all.asc "$dir/all.asc"
same printer.txt "$printer"

# ---- Every file loads again: the settings, the regatta and its finishes, the entries in the
# registration grid, the skipper and handicap lists, the second regatta.
start
wait_for_text "Summer26"
pick 2                          # Cup26, before Summer26
menu C
wait_for_text "PROGRAM CONFIGURATION OPTIONS AND UTILITIES"
send_keys 2 Enter
wait_for_text "The current selection is the 24 hour clock"
send_keys Enter
menu 4
wait_for_text "Which race do you wish to work with?"
send_keys 2 Enter
wait_for_text "Which option do you wish to use?"
send_keys Right Enter
wait_for_text "Race No.:  2           Special*"
[[ "$(screen_text | head -n 10 | cut -c1-52 | sed "s/ *$//")" == "$race2_grid" ]] ||
  fail "the finish grid of race 2 is not as it was typed:
$(diff <(echo "$race2_grid") <(screen_text | head -n 10 | cut -c1-52 | sed "s/ *$//") || true)"
send_keys F2
menu 2
wait_for_text "Class #   Racer Name"
expect_row 3 "  1. 2 FISCHER________ 181234____ LASER__________ one design by position_______"
expect_row 4 "  2. 1 HARPER, EL_____ USA 1234__ J/24___________ 171__________________________"
expect_row 6 "  4. 1 OKAFOR, DA_____ 40211_____ C&C 30_________ 150__________________________"
expect_row 8 "  6. 2 QUINN, SA______ 201456____ LASER__________ one design by position_______"
send_keys F2
menu 6
wait_for_text "SKIPPER FILE REGISTRATION OPTIONS"
send_keys Enter
wait_for_text "QUINN, SARAH"
expect_row 9 "    at the right.                        │ HARPER, ELLEN             │"
expect_row 10 "                                         │ OKAFOR, DANIEL            │"
send_keys Enter                 # CANCEL
menu 8
wait_for_text "PERMANENT HANDICAP INFORMATION ENTRY PROCEDURE"
pick 1                          # 2. MODIFY: the list of yacht types
wait_for_text "MODIFY HANDICAP INFORMATION"
expect_row 6 "    are already in the system are                │ C&C 30             │"
expect_row 7 "    listed at the right.                         │ J/24               │"
expect_row 8 "                                                 │ LASER              │"
send_keys F2
menu 9                          # and the second regatta, still empty
wait_for_text "Summer26"
pick 3
menu 2
wait_for_text "Class #   Racer Name"
expect_row 3 "  1. _ _______________ __________ _______________ _____________________________"
send_keys F2
menu X
expect_exit 0

# ---- The command line gives the same text as the scoring menu.
cd "$E2E_TMP"
"$KELMORIX" score --dir "$dir" --regatta Cup26 --class 1 --throwouts 1 >"$E2E_TMP/phrf.cmd" ||
  fail "kelmorix score --class 1 failed"
same phrf.asc "$E2E_TMP/phrf.cmd"
"$KELMORIX" score --dir "$dir" --regatta Cup26 --class 2 --throwouts 1 >"$E2E_TMP/lasers.cmd" ||
  fail "kelmorix score --class 2 failed"
same lasers.asc "$E2E_TMP/lasers.cmd"
"$KELMORIX" score --dir "$dir" --regatta Cup26 --all --throwouts 1 >"$E2E_TMP/all.cmd" ||
  fail "kelmorix score --all failed"
same all.asc "$E2E_TMP/all.cmd"

# the HTML page of the same regatta:
"$KELMORIX" score --dir "$dir" --regatta Cup26 --all --throwouts 1 --format html \
  >"$E2E_TMP/results.html" || fail "kelmorix score --format html failed"
same results.html "$E2E_TMP/results.html"

echo "PASS"
