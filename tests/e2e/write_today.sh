#!/bin/sh
# A user's first day with the program, on a virtual X display with a real keyboard and mouse:
# start it on a new journal in an empty home, click "Today's Entry", type a paragraph with one
# word in bold (Ctrl+B before and after it), wait for the quick-save, quit with Ctrl+Q; start it
# again, see the entry shown, quit again. The journal file is read back by the dump program after
# the quick-save (from a copy taken while the program runs) and after each run.
#   write_today.sh <program> <journal dump program> <folder for the screenshots>
set -eu
program="$1"
dump="$2"
shots="$3"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"

# The dark pixels in the top of the entry's text area in a fresh screenshot (the window sits at
# the top left of the display, which has no window manager). An area not painted yet is dark.
ink() {
    import -window root "$work/ink.png"
    convert "$work/ink.png" -crop 500x120+210+160 +repage -colorspace Gray -threshold 50% \
        -format "%[fx:round((1-mean)*w*h)]" info:
}

# Waits until the text area is painted with as many dark pixels as a line of text has, from
# $1 to $2; true when it came to that.
await_ink() {
    await_between "$1" "$2" ink
}

# Compares the dump of a journal file with the expected entry, of either day the clock showed.
check() {
    "$dump" "$1" >"$work/dump.txt" 2>&1 || fail "$2: the journal does not open: $(cat "$work/dump.txt")"
    for day in "$day1" "$day2"; do
        printf 'book Personal\nentry %s A walk by the river at dusk.\nbold river\n' "$day" \
            >"$work/expected.txt"
        cmp -s "$work/dump.txt" "$work/expected.txt" && return 0
    done
    echo "expected:"; cat "$work/expected.txt"; echo "found:"; cat "$work/dump.txt"
    fail "$2: the journal does not hold the entry"
}

start 1
[ -f "$journal" ] || fail "no new journal in $journal"
await_ink 0 0 || fail "the new journal shows no empty text area ($shown dark pixels)"
day1=$(date +%F)
click_todays_entry
type_in "$window" "A walk by the "
press "$window" ctrl+b
type_in "$window" "river"
press "$window" ctrl+b
type_in "$window" " at dusk."
day2=$(date +%F)
import -window root "$shots/write-today.png"
# The quick-save comes 5 seconds after the last key.
await_saved "at dusk\.$" || fail "no quick-save holds the words"
quit 1
check "$work/saved" "the quick-save"
check "$journal" "after quitting"

start 2
await_ink 50 3000 || fail "the reopened journal does not show today's entry ($shown dark pixels)"
import -window root "$shots/reopened.png"
quit 2
check "$journal" "after the second run"
echo "today's entry written, quick-saved, kept and shown again"
