#!/usr/bin/env bash
# A failed file operation in a real terminal: the program ends with the run-time error report.
# The terminal is given back first, so the report is a line on the shell's own screen after the
# program's screen has gone, and the exit code is the error number. Once when the entries file
# cannot be read as the finish grid opens, once when it cannot be replaced as the grid saves.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"

cat >"$E2E_TMP/club.txt" <<'EOF'
regatta | E2E | Spring Cup | May 2026
class | 1 | PHRF | H
race | 1 | 04/11/26
start | 1 | 1 | 10:00:00 | 5.5 | 12
entry | ALBATROSS  | 1 | 200 | | 171
entry | BLUE HERON | 1 | 100 | | 150
EOF

# club: a fresh club directory with the regatta E2E in it.
club() {
  local dir
  dir="$(new_dir)"
  "$SAMPLECLUB" "$E2E_TMP/club.txt" "$dir" >/dev/null || fail "the sample club could not be made"
  echo "$dir"
}

# open_finish_grid DIR: from the start to the finish grid of race 1 (the last step's Enter is
# left to the caller).
open_finish_grid() {
  run_in "$1" "$KELMORIX"
  wait_for_text "PRESS ANY KEY TO CONTINUE:"
  send_keys Space
  wait_for_text "Regatta File Selection"
  send_text "E2E"
  send_keys Enter
  wait_for_text "Choose a Different REGATTA"
  send_text "4"
  send_keys Enter
  wait_for_text "Which race do you wish to work with?"
  send_text "1"
  send_keys Enter
  wait_for_text "Which option do you wish to use?"
  send_keys Right
}

# expect_report N WHERE: the program ended with exit code N, the terminal is back in line mode,
# and the shell's screen (empty before the program started) shows the report, then the exit.
expect_report() {
  expect_exit "$1"
  check_terminal_restored
  expect_row 1 "Runtime error $1 at $2."
  expect_row 2 "KXEXIT=$1"
}

# The entries file is a directory: it opens, but reading it fails (a disk read error).
dir="$(club)"
rm "$dir/E2E.fin"
mkdir "$dir/E2E.fin"
open_finish_grid "$dir"
send_keys Enter
expect_report 100 LoadEntriesFile

# The grid is open and a finish typed when the entries file becomes a directory: the save
# cannot put the new file in its place (a disk write error), and the directory is left as it was.
dir="$(club)"
open_finish_grid "$dir"
send_keys Enter
wait_for_text "Race No.:  1"
expect_row 4 " 1. BLUE HERON_____  1  ______  100_______  __:__:__"
send_text "114512"
wait_for_text "11:45:12"
rm "$dir/E2E.fin"
mkdir "$dir/E2E.fin"
send_keys F2
expect_report 101 SaveEntriesFile
[[ -d "$dir/E2E.fin" ]] || fail "the entries directory was replaced"
leftovers="$(find "$dir" -name '*.tmp')"
[[ -z "$leftovers" ]] || fail "the failed save left files behind: $leftovers"

echo "PASS"
