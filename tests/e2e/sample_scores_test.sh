#!/usr/bin/env bash
# The sample club that scripts/demo makes scores the same from the command line as through the
# scoring menu: for every class, `kelmorix score --class N` with the sample's one throw-out
# writes byte for byte the ASCII file that menu item 5 ("Score the ENTIRE REGATTA", the class,
# the races the dialog offers, one throw-out) writes; and `kelmorix score --all` the file of
# "Score the entire regatta - all classes, all races". The command line runs first, so it also
# shows that the whole sample scores without a stop.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"
TABLE="$(realpath "$(dirname "$0")/../../tools/sample/club.txt")"

dir=$(new_dir)
"$SAMPLECLUB" "$TABLE" "$dir" >/dev/null || fail "the sample-club maker could not make the club"
classes=(1 2 3 4 5)
races=6

for class in "${classes[@]}"; do
  "$KELMORIX" score --dir "$dir" --class "$class" --throwouts 1 >"$E2E_TMP/class$class.cmd" ||
    fail "kelmorix score --class $class failed"
done
"$KELMORIX" score --dir "$dir" --all --throwouts 1 >"$E2E_TMP/all.cmd" ||
  fail "kelmorix score --all failed"

# pick LINES: the bar of the list or chooser on the screen LINES lines down, then Enter (keys
# typed ahead are read in order).
pick() {
  local -a keys=()
  local n
  for ((n = 0; n < $1; n++)); do keys+=(Down); done
  send_keys "${keys[@]}" Enter
}

# score MENU-LINE CLASS-LINE FILE: a scoring visit to an ASCII file (output line 3), with the
# races the dialog offers and one throw-out; MENU-LINE 0 scores the class on CLASS-LINE of the
# class chooser (after its CANCEL), 3 all classes.
score() {
  wait_for_text "SCORE THE EVENT"
  send_keys 5 Enter
  wait_for_text "Do you wish to score a single race, or"
  pick "$1"
  if [[ "$1" == 0 ]]; then
    wait_for_text "FIRST: SELECT THE CLASS TO BE SCORED"
    pick "$2"
  fi
  wait_for_text "There are apparently $races races in this series."
  send_keys Enter
  wait_for_text "THIRD: HOW MANY THROW-OUT RACES IN THIS REGATTA"
  pick 1
  wait_for_text "SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"
  pick 2
  wait_for_text "File Name:"
  send_text "$3"
  send_keys Enter
}

run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
send_keys Space
wait_for_text "Spring26"
pick 2                            # past CANCEL and NEW
for class in "${classes[@]}"; do
  score 0 "$class" "class$class.asc"
  wait_for_text "Press any key to continue:" 20
  send_keys Space
done
score 3 "" all.asc
for name in "PHRF Spinnaker" "PHRF Cruising" Portsmouth J/24 Lasers; do  # a key prompt after each
  wait_for_text "Class: $name  Date:" 20
  wait_for_text "Press any key to continue:" 20
  send_keys Space
done
wait_for_text "SCORE THE EVENT"
send_keys x Enter
expect_exit 0

for name in "${classes[@]/#/class}" all; do
  [[ -f "$dir/$name.asc" ]] || fail "no $name.asc"
  if ! cmp -s "$E2E_TMP/$name.cmd" "$dir/$name.asc"; then
    fail "kelmorix score differs from the scoring menu's $name.asc:
$(diff <(tr -d '\r' <"$dir/$name.asc") <(tr -d '\r' <"$E2E_TMP/$name.cmd") || true)"
  fi
done
echo "PASS"
