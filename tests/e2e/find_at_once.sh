#!/bin/sh
# Find right after typing, on a virtual X display with a real keyboard and mouse, well within the
# five seconds before the quick-save: "Today's Entry", a sentence typed, Ctrl+F at once, a word of
# it searched for. The search finds the entry (its text shows below the results), the journal file
# holds the sentence at once, and the person is not left writing behind the Search page: a click
# on the Read & Write tab goes back to the entry, Edit and more words are taken, and Ctrl+Q keeps
# them.
#   find_at_once.sh <program> <journal dump program> <folder for the screenshots>
set -eu
program="$1"
dump="$2"
shots="$3"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"
typed="The lighthouse keeper waved"
more=" and rowed home"

# The height of the menu bar above the window's content, which is 553 high at its first size.
bar() {
    echo $(($(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 553))
}

# The dark pixels in the search's preview, below the results; on the Read & Write page the same
# place is the lower part of the entry's text, empty for one line.
preview_ink() {
    import -window "$window" "$work/preview.png"
    convert "$work/preview.png" -crop 500x80+210+$((381 + $(bar))) +repage -colorspace Gray \
        -threshold 50% -format "%[fx:round((1-mean)*w*h)]" info:
}

# Waits until the preview has at least $1 dark pixels and at most $2; true when it came to that.
await_preview_ink() {
    await_between "$1" "$2" preview_ink
}

# Dumps a copy of the journal file into $work/dump.txt; $1 tells the step.
dump_journal() {
    cp "$journal" "$work/copy"
    "$dump" "$work/copy" >"$work/dump.txt" 2>&1 ||
        fail "$1: the journal does not open: $(cat "$work/dump.txt")"
}

start 1
click_todays_entry
type_in "$window" "$typed"
press "$window" ctrl+f
type_in "$window" "lighthouse"
press "$window" Return
await_preview_ink 50 20000 ||
    fail "the search does not find the words just typed ($shown dark pixels in its preview)"
import -window root "$shots/find-at-once.png"
dump_journal "after Find"
grep -q " $typed\$" "$work/dump.txt" || fail "after Find, the file lacks the words: $(cat "$work/dump.txt")"

# Back to the entry by its tab, then writing again: a refusal would leave a box in front, which
# would take the click on Edit and the words.
xdotool mousemove --window "$window" 243 $((81 + $(bar))) click 1
await_preview_ink 0 0 || fail "the Read & Write tab did not come back ($shown dark pixels)"
xdotool mousemove --window "$window" 697 $((513 + $(bar))) click 1
type_in "$window" "$more"
quit 1
dump_journal "after quitting"
grep -q " $typed$more\$" "$work/dump.txt" ||
    fail "after quitting, the file lacks the words typed after Find: $(cat "$work/dump.txt")"
echo "PASS: Find at once found the words just typed, and writing went on after it"
