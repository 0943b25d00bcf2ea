#!/bin/sh
# A new book outlives a crash right after it is named, on a virtual X display with a real
# keyboard and mouse: "New Book" on the toolbar, a name typed, Return, and the program killed
# (SIGKILL) as soon as the journal file holds the name, which the naming saves itself: no timed
# save comes while nothing is being written. The journal file holds the book with its name, and
# the program opens it again and quits cleanly.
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
type_in "$window" "$name"
press "$window" Return
await_saved "^book $name\$" ||
    fail "30 seconds after the naming, the journal holds: $("$dump" "$work/saved" 2>&1)"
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
echo "PASS: a book named just before a kill is kept with its name"
