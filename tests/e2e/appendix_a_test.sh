#!/usr/bin/env bash
# Scoring by the Appendix A rules, chosen the way a club chooses them: configuration item 4,
# 1 point for first place, then Appendix A. A one-design fleet of six sails two races; four
# boats end on 5 points and two on 11. The classic count-back leaves each pair tied (positions
# 1, 1, 3, 3, 5, 5); after the change and a restart the same regatta scores in the published
# order Woods, Braverman, Siljander, Costa, Charles, Larson, and a note after the standings
# names the rule that decided each pair.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"

dir=$(new_dir)
cat >"$E2E_TMP/fleet.txt" <<'TABLE'
regatta | Spring26 | Spring Series | 05/02/26
class   | 1 | Lasers | T
start   | 1 | 1 | 10:00:00 | |
start   | 1 | 2 | 10:00:00 | |
entry   | Braverman | 1 | 100 | Laser | | Braverman | Ann  | |
entry   | Costa     | 1 | 101 | Laser | | Costa     | Luis | |
entry   | Siljander | 1 | 102 | Laser | | Siljander | Eva  | |
entry   | Woods     | 1 | 103 | Laser | | Woods     | Tom  | |
entry   | Larson    | 1 | 104 | Laser | | Larson    | Per  | |
entry   | Charles   | 1 | 105 | Laser | | Charles   | Kim  | |
finish  | Braverman | 1 | 101100
finish  | Costa     | 1 | 101200
finish  | Siljander | 1 | 101300
finish  | Woods     | 1 | 101400
finish  | Larson    | 1 | 101500
finish  | Charles   | 1 | 101600
finish  | Woods     | 2 | 101100
finish  | Siljander | 2 | 101200
finish  | Costa     | 2 | 101300
finish  | Braverman | 2 | 101400
finish  | Charles   | 2 | 101500
finish  | Larson    | 2 | 101600
TABLE
"$SAMPLECLUB" "$E2E_TMP/fleet.txt" "$dir" >/dev/null || fail "the sample-club maker could not make the regatta"

# start: the program in the regatta directory, past the start screen, with Spring26 chosen.
start() {
  run_in "$dir" "$KELMORIX"
  wait_for_text "PRESS ANY KEY TO CONTINUE:"
  send_keys Space
  wait_for_text "Spring26"
  send_keys Down Down      # past CANCEL and NEW
  sleep 0.2
  send_keys Enter
  wait_for_text "SCORE THE EVENT"
}

# score FILE: the entire regatta, class 1, both races, no throw-outs, to the ASCII file FILE;
# then the program is left.
score() {
  send_keys 5
  wait_for_text "Enter:  5"
  send_keys Enter
  wait_for_text "Do you wish to score a single race, or"
  send_keys Enter          # 1. Score the ENTIRE REGATTA - Class by class.
  wait_for_text "FIRST: SELECT THE CLASS TO BE SCORED"
  wait_for_text "1. Lasers"
  send_keys Down           # the bar starts on CANCEL
  sleep 0.2
  send_keys Enter
  wait_for_text "There are apparently 2 races in this series."
  send_keys Enter          # YES
  wait_for_text "THIRD: HOW MANY THROW-OUT RACES IN THIS REGATTA"
  send_keys Enter          # none
  wait_for_text "SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"
  send_keys Down Down      # an ASCII file on the disk
  sleep 0.2
  send_keys Enter
  wait_for_text "File Name:"
  send_text "$1"
  send_keys Enter
  wait_for_text "Press any key to continue:" 20
  send_keys Space
  wait_for_text "SCORE THE EVENT"
  send_keys x
  sleep 0.2
  send_keys Enter
  expect_exit 0
  [ -f "$dir/$1" ] || fail "no $1 in the regatta directory"
}

# expect_lines FILE LINE...: FILE holds each LINE, whole (its CR LF ends ignored).
expect_lines() {
  local file="$1" line
  shift
  for line in "$@"; do
    tr -d '\r' <"$dir/$file" | grep -qxF -- "$line" ||
      fail "$file has no line \"$line\":
$(tr -d '\r' <"$dir/$file" | sed -n '/STANDINGS/,$p')"
  done
}

# ---- The classic rules, as every club has them to begin with: each pair stays tied.
start
send_keys C Enter
wait_for_text "PROGRAM CONFIGURATION OPTIONS AND UTILITIES"
send_keys 4 Enter
wait_for_text "Select 3/4 point or 1 point for first place:"
send_keys 2              # 1 point
wait_for_text "The current selection is the classic rules."
send_keys Enter          # classic rules
wait_for_text "SCORE THE EVENT"
score classic.asc
expect_lines classic.asc \
  "  1. Woods      103     4.00   1.00                                     5.00" \
  "  1. Braverman  100     1.00   4.00                                     5.00" \
  "  3. Siljander  102     3.00   2.00                                     5.00" \
  "  3. Costa      101     2.00   3.00                                     5.00"
if grep -q "Ties broken" "$dir/classic.asc"; then fail "classic.asc notes broken ties"; fi

# ---- Appendix A, chosen in the configuration menu and in force after a restart.
start
send_keys C Enter
wait_for_text "PROGRAM CONFIGURATION OPTIONS AND UTILITIES"
send_keys 4 Enter
wait_for_text "The current selection is 1 point for first place."
send_keys 2
wait_for_text "SCORING RULES CONFIGURATION"
send_keys Right
sleep 0.2
send_keys Enter          # Appendix A
wait_for_text "SCORE THE EVENT"
send_keys x
sleep 0.2
send_keys Enter
expect_exit 0
bytes=$(od -An -tu1 -j22 -N3 "$dir/kelmorix.cfg" | tr -s ' ')
[[ "$bytes" == " 1 50 1" ]] || fail "kelmorix.cfg bytes 22 to 24 are$bytes"

start
send_keys C Enter
wait_for_text "PROGRAM CONFIGURATION OPTIONS AND UTILITIES"
send_keys 4 Enter
wait_for_text "Select 3/4 point or 1 point for first place:"
send_keys 2
wait_for_text "The current selection is Appendix A."
send_keys Right
sleep 0.2
send_keys Enter          # Appendix A again
wait_for_text "SCORE THE EVENT"
score appendix.asc
expect_lines appendix.asc \
  "   o: OCS, u: UFD, b: BFD, n: NSC" \
  "  1. Woods      103     4.00   1.00                                     5.00" \
  "  2. Braverman  100     1.00   4.00                                     5.00" \
  "  3. Siljander  102     3.00   2.00                                     5.00" \
  "  4. Costa      101     2.00   3.00                                     5.00" \
  "  5. Charles    105     6.00   5.00                                    11.00" \
  "  6. Larson     104     5.00   6.00                                    11.00" \
  "Ties broken under Appendix A (A8.1: scores best first; A8.2: last race first):" \
  "   1. Woods ahead of 2. Braverman by A8.2 (race 2)" \
  "   2. Braverman ahead of 3. Siljander by A8.1" \
  "   3. Siljander ahead of 4. Costa by A8.2 (race 2)" \
  "   5. Charles ahead of 6. Larson by A8.2 (race 2)"
check_terminal_restored
echo "PASS"
