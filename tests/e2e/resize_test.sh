#!/usr/bin/env bash
# The window made too small and large again in the middle of the work: in the finish grid, in
# the regatta list at the start and in the finish by sail number list. While too small the
# program asks for a larger window and lets no key through; once large enough it shows the same
# screen whole, with the cursor where it was, and goes on taking keys; what was typed before is
# kept and saved.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"

cat >"$E2E_TMP/club.txt" <<'EOF2'
regatta | E2E | Spring Cup | May 2026
class | 1 | PHRF | H
race | 1 | 04/11/26
start | 1 | 1 | 10:00:00 | 5.5 | 12
entry | ALBATROSS  | 1 | 200 | | 171
entry | BLUE HERON | 1 | 100 | | 150
entry | CORMORANT  | 1 | 300 | | 180
EOF2

menu() {  # choose a main menu item once the menu is on the screen
  wait_for_text "Choose a Different REGATTA"
  send_text "$1"
  send_keys Enter
}

# too_small_and_back COLS ROWS: shrinks the window, checks the request and that a key typed
# meanwhile is refused, makes it 80 x 25 again and waits for the screen as it was, cursor too.
too_small_and_back() {
  local before colours cursor deadline
  before="$(screen_text)"
  colours="$(screen_with_colours)"
  cursor="$(cursor_position)"
  resize_terminal "$1" "$2"
  wait_for_text "Please enlarge the terminal to at least 80 x 25 (now $1 x $2)."
  send_text "9"
  wait_for_text "Keys are ignored until then."
  resize_terminal 80 25
  wait_for_screen "$before"
  deadline=$((SECONDS + E2E_DEFAULT_TIMEOUT))
  while [[ "$(screen_with_colours)" != "$colours" ]]; do
    ((SECONDS < deadline)) || fail "the screen's colours are not as they were after the resize"
    sleep 0.05
  done
  [[ "$(cursor_position)" == "$cursor" ]] ||
    fail "the cursor is at $(cursor_position) after the resize, was at $cursor"
}

# The stored finish of race 1 of the racer with sail number SAIL, read from the entries file by
# the record layout (722 bytes; the sail number is a counted string at 55, race 1's finish at 283).
strn_at() {  # FILE OFFSET: the text of the counted string at OFFSET
  local length
  length="$(od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' ')"
  dd if="$1" bs=1 skip=$(($2 + 1)) count="$length" status=none
}
finish_of() {  # SAIL
  local file="$dir/E2E.fin" k base
  for ((k = 0; k < $(stat -c %s "$file") / 722; k++)); do
    base=$((k * 722))
    if [[ "$(strn_at "$file" $((base + 55)))" == "$1" ]]; then
      strn_at "$file" $((base + 283))
      return 0
    fi
  done
  fail "no racer with sail number $1 in E2E.fin"
}

dir="$(new_dir)"
"$SAMPLECLUB" "$E2E_TMP/club.txt" "$dir" >/dev/null || fail "the sample club could not be made"
run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
send_keys Space

# The regatta list at the start.
wait_for_text "Regatta File Selection"
send_keys Down
too_small_and_back 72 18
send_text "E2E"
send_keys Enter

# The finish grid, with one finish typed and the cursor on the next row.
menu 4
wait_for_text "Which race do you wish to work with?"
send_text "1"
send_keys Enter
wait_for_text "Which option do you wish to use?"
send_keys Right Enter
wait_for_text "Race No.:  1"
expect_row 4 " 1. BLUE HERON_____  1  ______  100_______  __:__:__"
send_text "114512"
wait_for_text "11:45:12"
send_keys Down
too_small_and_back 70 20
expect_row 4 " 1. BLUE HERON_____  1  ______  100_______  11:45:12"
expect_row 5 " 2. ALBATROSS______  1  ______  200_______  __:__:__"
send_text "114530"
wait_for_text "11:45:30"
too_small_and_back 80 24  # one row short is too small as well
send_keys F2
menu 4
wait_for_text "Which race do you wish to work with?"
[[ "$(finish_of 100)" == 114512 ]] || fail "sail 100's finish is \"$(finish_of 100)\", not 114512"
[[ "$(finish_of 200)" == 114530 ]] || fail "sail 200's finish is \"$(finish_of 200)\", not 114530"

# The finish by sail number list.
send_text "1"
send_keys Enter
wait_for_text "Which option do you wish to use?"
send_keys Enter
wait_for_text "Move down the list by using the arrow"
too_small_and_back 79 25
send_text "300"
send_keys Enter
wait_for_text "Enter the finish time below."
send_text "114601"
send_keys F2
wait_for_text "Move down the list by using the arrow"
send_keys Enter  # RETURN

menu X
expect_exit 0
check_terminal_restored
[[ "$(finish_of 300)" == 114601 ]] || fail "sail 300's finish is \"$(finish_of 300)\", not 114601"
[[ "$(finish_of 100)" == 114512 ]] || fail "sail 100's finish was lost"

echo "PASS"
