#!/bin/sh
# Undo stays inside one stay in write mode, on a virtual X display with a real keyboard and mouse:
# today's entry is typed and quick-saved, then writing begins again by each road (Edit released
# and pressed, Enter then Edit, Edit released then "Today's Entry") and Ctrl+Z is pressed; each
# quick-save after it must still find the entry. Then new typing and one Ctrl+Z take back the new
# typing alone. The journal file is read back by the dump program after each quick-save (from a
# copy taken while the program runs) and after quitting.
#   undo_writing.sh <program> <journal dump program>
set -eu
program="$1"
dump="$2"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"

# The "Edit" button, at the bottom right of the Read & Write page, 513 pixels below the top of
# the window's content, which begins under the menu bar.
click_edit() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" 697 $((HEIGHT - 553 + 513)) click 1
}

# Waits for the quick-save, 5 seconds after the last key, then compares the dump of a copy of the
# journal with today's entry holding the text $1; $2 tells the step.
check_saved() {
    sleep 6
    cp "$journal" "$work/saved"
    "$dump" "$work/saved" >"$work/dump.txt" 2>&1 ||
        fail "$2: the journal does not open: $(cat "$work/dump.txt")"
    for day in "$day1" "$(date +%F)"; do
        printf 'book Personal\nentry %s %s\n' "$day" "$1" >"$work/expected.txt"
        cmp -s "$work/dump.txt" "$work/expected.txt" && return 0
    done
    echo "expected:"; cat "$work/expected.txt"; echo "found:"; cat "$work/dump.txt"
    fail "$2: the journal does not hold the entry"
}

start 1
day1=$(date +%F)
click_todays_entry
type_in "$window" "hello"
check_saved "hello" "the first quick-save"

click_edit
click_edit
press "$window" ctrl+z
check_saved "hello" "Ctrl+Z after Edit released and pressed"

press "$window" KP_Enter
click_edit
press "$window" ctrl+z
check_saved "hello" "Ctrl+Z after Enter and Edit"

click_edit
click_todays_entry
press "$window" ctrl+z
check_saved "hello" "Ctrl+Z after Today's Entry on the shown day"

type_in "$window" " world"
press "$window" ctrl+z
check_saved "hello" "Ctrl+Z after new typing"
press "$window" ctrl+shift+z
check_saved "hello world" "Ctrl+Shift+Z"

quit 1
cp "$journal" "$work/quit"
"$dump" "$work/quit" >"$work/dump.txt" 2>&1 || fail "after quitting: the journal does not open"
grep -q " hello world$" "$work/dump.txt" || fail "after quitting: $(cat "$work/dump.txt")"
echo "Ctrl+Z took back only what was typed since writing began, on every road"
