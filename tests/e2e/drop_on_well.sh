#!/bin/sh
# A word dragged from the entry onto the colour well, on a virtual X display with a real mouse:
# start the program on a new journal, click "Today's Entry", type, select the first word with a
# double click and drag it onto the well. The word is a colour's hexadecimal text, which the well
# takes: it shows that colour. The well only reads the word, so the entry keeps it: the text on
# the screen and in the journal after the quick-save is what was typed.
#   drop_on_well.sh <program> <journal dump program> <folder for the screenshots>
set -eu
program="$1"
dump="$2"
shots="$3"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"
colour=C0FFEE
typed="$colour lights over the harbour"

start 1
# The window sits at the top left of the display, with no window manager; its content, 553
# high at first, lies below the menu bar.
bar=$(($(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 553))
click_todays_entry
sleep 0.5
type_in "$window" "$typed"
# The first word, at the entry's top left (200, 136), and the colour well (306, 503, 60 x 20).
word_x=215
word_y=$((146 + bar))
well_x=336
well_y=$((513 + bar))
xdotool mousemove --window "$window" "$word_x" "$word_y" click --repeat 2 --delay 80 1
sleep 0.5
xdotool mousemove --window "$window" "$word_x" "$word_y" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $((word_x + (well_x - word_x) * step / 10)) \
        $((word_y + (well_y - word_y) * step / 10))
    sleep 0.1
done
sleep 0.3
xdotool mouseup 1
# The colour in the middle of the well, as the screen shows it.
eval "$(xdotool getwindowgeometry --shell "$window")"
shown=""
for _ in $(seq 1 50); do
    import -window root "$shots/dropped-on-well.png"
    shown=$(convert "$shots/dropped-on-well.png" -format "%[hex:p{$((X + well_x)),$((Y + well_y))}]" info:)
    [ "$shown" = "$colour" ] && break
    sleep 0.2
done
[ "$shown" = "$colour" ] || fail "the well shows $shown, not the colour $colour dropped on it"
# The quick-save comes 5 seconds after the last key: the journal holds the entry then.
for _ in $(seq 1 150); do
    cp "$journal" "$work/quick-saved"
    "$dump" "$work/quick-saved" >"$work/dump.txt" 2>&1 &&
        grep -q "^entry [0-9-]* $typed\$" "$work/dump.txt" && break
    sleep 0.2
done
quit 1

"$dump" "$work/quick-saved" >"$work/dump.txt" 2>&1 ||
    fail "the journal does not open: $(cat "$work/dump.txt")"
grep -q "^entry [0-9-]* $typed\$" "$work/dump.txt" ||
    fail "the entry lost what was dragged onto the well: $(cat "$work/dump.txt")"
echo "PASS: a word dropped on the colour well stays in the entry"
