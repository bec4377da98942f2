#!/usr/bin/env bash
# A new user's first run in an empty directory: the start screen, NEW regatta, the main menu
# exactly as drawn, moving the bar, the version line, and X to leave with everything on disk.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"

dir=$(new_dir)
run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
send_keys Space
wait_for_text "Regatta File Selection"
send_keys Down
sleep 0.2
send_keys Enter
wait_for_text "Enter the File Name:"
send_text "Spring2026"
send_keys Enter
wait_for_text "SCORE THE EVENT"

expected_menu=$(cat <<'MENU'
            KELMORIX!  REGATTA SCORING PROGRAM

   SETUP THE CLASSES AND REGISTER THE YACHTS
       1. Enter the Racing CLASSES and Handicap Method
       2. REGISTER the Racers for the Event

   ENTER START AND FINISH TIMES
       3. Enter START Times, Wind Speed and Distance Information
       4. Enter FINISH Times for Racers

   SCORE THE EVENT
       5. COMPUTE the Finishes (Race or Regatta)

    MISCELLANEOUS PROCEDURES
       6. FULL INFORMATION Registration of Skippers
       7. PRINT Registration and Participant information
       8. Work with HANDICAP (PHRF/Portsmouth) Information
       9. Choose a Different REGATTA

       C. CONFIGURE Penalties, Tiebreaker, time, printouts, etc.
       X. EXIT from this program

Use arrow keys to move cursor and Press ENTER to select
Or Type in the number of the option chosen and press Enter:  1
MENU
)
actual_menu=$(screen_text | head -n 24)
[ "$actual_menu" = "$expected_menu" ] || fail "the main menu differs:
$(diff <(echo "$expected_menu") <(echo "$actual_menu"))"
# The bar and the indicator are drawn in the highlight attribute (black on light grey).
expect_highlight() {
  local actual
  actual="$(highlighted_text "$1")"
  [ "$actual" = "$2" ] || fail "row $1 shows \"$actual\" in the bar colours, expected \"$2\""
}
expect_highlight 4 " 1. Enter the Racing CLASSES and Handicap Method "
expect_highlight 24 " 1 "
for row in 5 8 9 12 15 16 17 18 20 21; do expect_highlight "$row" ""; done
cursor=$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_x},#{cursor_y}')
[ "$cursor" = "60,23" ] || fail "the cursor is at $cursor, not at row 24 column 61"

send_keys Up
wait_for_text "Enter:  X"
expect_highlight 21 " X. EXIT from this program "
expect_highlight 4 ""
send_keys Down Down
wait_for_text "Enter:  2"
send_keys 5
wait_for_text "Enter:  5"
send_keys '#'
wait_for_text "Version 8.1c  --  June, 1996"
# Written over the start of the prompt; the rest of the prompt and the indicator stay.
expect_row 24 "            Version 8.1c  --  June, 1996           s Enter:  5"
send_keys x
sleep 0.2
send_keys Enter
expect_exit 0
check_terminal_restored

for name in skippers.prm Spring20.fin Spring20.rac; do
  [ -f "$dir/$name" ] || fail "$name is missing after the first run"
done

# The next run lists the new regatta, and CANCEL still ends the program.
run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
send_keys Space
wait_for_text "Spring20"
send_keys Enter
expect_exit 0
echo "PASS"
