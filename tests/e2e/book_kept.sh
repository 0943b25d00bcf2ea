#!/bin/sh
# A new book outlives a crash right after it is named, on a virtual X display with a real
# keyboard and mouse: "New Book" on the toolbar, a name typed, Return, and the program killed
# (SIGKILL) two seconds later. The journal file holds the book with its name, and the program
# opens it again and quits cleanly.
#   book_kept.sh <program> <journal dump program>
set -eu
program="$1"
dump="$2"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
name="Dreams of May"

# Dumps a copy of the journal file into $work/dump.txt; $1 tells the step.
dump_journal() {
    cp "$journal" "$work/copy"
    "$dump" "$work/copy" >"$work/dump.txt" 2>&1 ||
        fail "$1: the journal does not open: $(cat "$work/dump.txt")"
}

start 1
dump_journal "before the new book"
printf 'book Personal\n' >"$work/expected.txt"
cmp -s "$work/dump.txt" "$work/expected.txt" || fail "a new journal holds: $(cat "$work/dump.txt")"

# "New Book", the second item of the toolbar, opens the new row's name for typing.
xdotool mousemove --window "$window" 134 47 click 1
timeout 30 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool type --delay 20 "$name"
xdotool key Return
# The crash comes a moment after the naming, long before any timed save of the journal.
sleep 2
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""

dump_journal "after the kill"
printf 'book Personal\nbook %s\n' "$name" >"$work/expected.txt"
cmp -s "$work/dump.txt" "$work/expected.txt" ||
    fail "after the kill, the journal holds: $(cat "$work/dump.txt")"

start 2
quit 2
dump_journal "after the second run"
cmp -s "$work/dump.txt" "$work/expected.txt" ||
    fail "after the second run, the journal holds: $(cat "$work/dump.txt")"
echo "PASS: a book named two seconds before a kill is kept with its name"
