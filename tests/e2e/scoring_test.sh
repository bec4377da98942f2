#!/usr/bin/env bash
# Scoring a whole regatta through the menus, the way a race committee does it: main menu item 5,
# score the entire regatta, the class, all the races it has, one throw-out, output to an ASCII
# file whose name is typed. The file must be byte for byte the golden one that the unit tests
# check (tests/golden/onedesign_time_brief.asc): the same J/24 regatta, made here by the
# sample-club maker from the table below. The unit-test fixture also gives CALYPSO a special
# handicap for race 2; a class sailing level ignores it, so the files are the same.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"
GOLDEN="$(realpath "$(dirname "$0")/../golden/onedesign_time_brief.asc")"

dir=$(new_dir)
cat >"$E2E_TMP/j24.txt" <<'TABLE'
regatta | J24club | J/24 Club Series | Summer 2026
class   | 1 | J/24 | T
start   | 1 | 1 | 08:00:00 | |
start   | 1 | 2 | 08:00:00 | |
start   | 1 | 3 | 09:00:00 | |
entry   | AURORA  | 1 | 2101 | J/24 | | Alvarez | Rosa | Aurora  | M. Alvarez
entry   | BOREAS  | 1 | 2102 | J/24 | | Berg    | Jon  | Boreas  |
entry   | CALYPSO | 1 | 2103 | J/24 | | Chen    | Wei  | Calypso | L. Chen, A. Chen
entry   | DELPHI  | 1 | 2104 | J/24 | | Doyle   | Sean | Delphi  |
finish  | AURORA  | 1 | 085500
finish  | BOREAS  | 1 | 085500
finish  | CALYPSO | 1 | 090210
finish  | DELPHI  | 1 | PMS
finish  | AURORA  | 2 | 085015
finish  | BOREAS  | 2 | DNS
finish  | CALYPSO | 2 | 084530
finish  | DELPHI  | 2 | 084000
finish  | AURORA  | 3 | 095000
finish  | BOREAS  | 3 | 094510
finish  | DELPHI  | 3 | 095000
TABLE
"$SAMPLECLUB" "$E2E_TMP/j24.txt" "$dir" || fail "the sample-club maker could not make the regatta"

run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
send_keys Space
wait_for_text "J24club"
send_keys Down Down       # past CANCEL and NEW
sleep 0.2
send_keys Enter
wait_for_text "SCORE THE EVENT"

send_keys 5
wait_for_text "Enter:  5"
send_keys Enter
wait_for_text "Do you wish to score a single race, or"
send_keys Enter           # 1. Score the ENTIRE REGATTA - Class by class.
wait_for_text "FIRST: SELECT THE CLASS TO BE SCORED"
wait_for_text "1. J/24"
send_keys Down            # the bar starts on CANCEL
sleep 0.2
send_keys Enter
wait_for_text "There are apparently 3 races in this series."
send_keys Enter           # YES
wait_for_text "THIRD: HOW MANY THROW-OUT RACES IN THIS REGATTA"
send_keys Down            # from "0" to "1"
sleep 0.2
send_keys Enter
wait_for_text "SEND INFORMATION TO PRINTER, ASCII FILE OR SCREEN"
send_keys Down Down       # 3. Send Output to an ASCII file on the disk.
sleep 0.2
send_keys Enter
wait_for_text "File Name:"
send_text "j24.asc"
send_keys Enter

# The standings went to the screen too; the visit ends with the main menu's key prompt.
wait_for_text "Press any key to continue:" 20
wait_for_text "STANDINGS"
[ -f "$dir/j24.asc" ] || fail "no j24.asc in the regatta directory"
if ! cmp -s "$GOLDEN" "$dir/j24.asc"; then
  fail "j24.asc differs from $(basename "$GOLDEN"):
$(diff <(tr -d '\r' <"$GOLDEN") <(tr -d '\r' <"$dir/j24.asc") || true)
(cmp: $(cmp "$GOLDEN" "$dir/j24.asc" 2>&1 || true))"
fi

send_keys Space
wait_for_text "SCORE THE EVENT"
send_keys x
sleep 0.2
send_keys Enter
expect_exit 0
check_terminal_restored

# Scoring wrote no regatta file: the entries are still in the order they were registered.
"$SAMPLECLUB" "$E2E_TMP/j24.txt" "$E2E_TMP/again" || fail "the sample-club maker failed twice"
cmp -s "$E2E_TMP/again/J24club.fin" "$dir/J24club.fin" || fail "scoring changed J24club.fin"
echo "PASS"
