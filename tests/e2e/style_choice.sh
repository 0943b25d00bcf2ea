#!/bin/sh
# A size chosen with the mouse, on a virtual X display with a real keyboard and mouse: start the
# program on a new journal, click "Today's Entry", type, open the size box with a click and click
# a larger size in its list, type on. The keyboard must be back in the entry: the words typed after
# the choice are in it, in the chosen size, and the journal file keeps them so after the
# quick-save.
#   style_choice.sh <program> <journal dump program> <folder for the screenshots>
set -eu
program="$1"
dump="$2"
shots="$3"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"

start 1
eval "$(xdotool getwindowgeometry --shell "$window")"
click_todays_entry
sleep 0.5
type_in "$window" "Morning "
import -window root "$work/before.png"
# The size box: 600 + 31 across and 10 down from the row's top, which lies 50 pixels above the
# bottom of the window.
xdotool mousemove --window "$window" 631 $((HEIGHT - 40)) click 1
# The list is what changed on the screen, once it has been drawn whole: the same in two shots
# running. Its lower part holds sizes larger than the one shown.
list=""
for attempt in $(seq 1 30); do
    sleep 0.3
    import -window root "$work/open.png"
    # Only the strip of the screen above and below the box: the caret blinks elsewhere.
    for shot in before open; do
        convert "$work/$shot.png" -crop "120x1024+$((X + 585))+0" +repage "$work/$shot-strip.png"
    done
    changed=$(compare -metric AE -fuzz 2% "$work/before-strip.png" "$work/open-strip.png" \
        -compose src -highlight-color white -lowlight-color black png:- 2>/dev/null |
        convert - -trim -format "%w %h %X %Y" info: 2>/dev/null) || true
    [ -n "$changed" ] && [ "$changed" = "$list" ] && break
    list="$changed"
done
[ -n "$list" ] || fail "the size box's list did not open"
set -- $list
[ "$1" -gt 20 ] && [ "$2" -gt 60 ] || fail "the size box's list did not open (changed: $list)"
cp "$work/open.png" "$shots/size-list.png"
xdotool mousemove $(( X + 585 + $3 + $1 / 2 )) $(( $4 + $2 * 4 / 5 ))
sleep 0.3
xdotool click 1
sleep 0.5
type_in "$window" "by the sea"
sleep 0.3
import -window root "$shots/size-chosen.png"
# The quick-save comes 5 seconds after the last key.
await_saved "^size [0-9.]* by the sea$" --sizes || fail "no quick-save holds the words typed"
quit 1

"$dump" --sizes "$work/saved" >"$work/dump.txt" 2>&1 ||
    fail "the journal does not open: $(cat "$work/dump.txt")"
grep -q "^entry [0-9-]* Morning by the sea$" "$work/dump.txt" || {
    cat "$work/dump.txt"
    fail "the words typed after the choice are not in the entry"
}
first=$(sed -n 's/^size \([0-9.]*\) Morning $/\1/p' "$work/dump.txt")
chosen=$(sed -n 's/^size \([0-9.]*\) by the sea$/\1/p' "$work/dump.txt")
[ -n "$first" ] && [ -n "$chosen" ] || {
    cat "$work/dump.txt"
    fail "the words typed after the choice are not a run of their own size"
}
[ "$chosen" != "$first" ] || fail "the words typed after the choice keep the size $first"
echo "a size chosen with the mouse: the words typed next are in the entry, in size $chosen"
