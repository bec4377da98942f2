#!/usr/bin/env bash
# One copy of the program at a time in a club directory: a second copy started beside a running
# one is turned away at once, with a line on standard error that names the directory and the
# running copy's process id, and without touching the terminal; the first copy goes on. The
# running copy has removed the work files an earlier run left; the refused one removes nothing.
# Once the first copy is killed, the directory is free again.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"

dir="$(realpath "$(new_dir)")"
# Left by a run that was killed while saving.
touch "$dir/.kx-77-3.tmp" "$dir/skip.tmp" "$dir/keep.tmp"

run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
first="$(program_pid)"
[[ ! -e "$dir/.kx-77-3.tmp" && ! -e "$dir/skip.tmp" ]] || fail "the leftover work files are still there"
[[ -e "$dir/keep.tmp" ]] || fail "a file that is not a work file was removed"

# A work file of the running copy, which the second copy must leave alone.
touch "$dir/.kx-$first-0.tmp"
code=0
(cd "$dir" && timeout 10 "$KELMORIX" </dev/null >"$E2E_TMP/second.out" 2>"$E2E_TMP/second.err") || code=$?
[[ "$code" == 1 ]] || fail "the second copy ended with exit code $code, expected 1"
[[ ! -s "$E2E_TMP/second.out" ]] || fail "the second copy wrote to the terminal: $(cat "$E2E_TMP/second.out")"
grep -qF "the directory $dir is in use by another copy of the program (process $first)." \
  "$E2E_TMP/second.err" || fail "the second copy's message is: $(cat "$E2E_TMP/second.err")"
[[ -e "$dir/.kx-$first-0.tmp" ]] || fail "the refused copy removed the running copy's work file"

# The first copy still answers keys.
send_keys Space
wait_for_text "Regatta File Selection"

# Killed outright, it leaves the directory free: a new copy starts.
send_signal KILL
wait_for_exit >/dev/null
run_in "$dir" "$KELMORIX"
wait_for_text "PRESS ANY KEY TO CONTINUE:"
[[ "$(cat "$dir/.kelmorix.lock")" == "$(program_pid)" ]] || fail "the lock file does not name the new copy"

echo "PASS"
