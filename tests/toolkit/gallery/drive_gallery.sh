#!/bin/sh
# The gallery driven as a person drives it, on a virtual X display with a real keyboard and
# mouse: a click into a text field and typing, Tab to the next field and Shift+Tab back, Return
# pushing the default button, a radio button clicked, the pop-up menu opened and a row chosen, and
# a scroll bar's arrow held down. The gallery runs as a program in its by-hand mode, in which it prints the line of
# every view whose state changed, with its place on the screen; each effect is read back from
# those lines, and a screenshot of the driven window is checked for content.
#   drive_gallery.sh <gallery program> <folder for the screenshot>
set -eu
program="$1"
shots="$2"
display_size=1400x900

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/../../e2e/session.sh"
mkdir -p "$shots"
# What the gallery prints, which fail shows.
log="$work/run1.log"

# The last line the gallery printed for the view named $1.
state() {
    grep "^$1 at " "$log" | tail -n 1
}

# Waits until the last line of the view named $1 matches the pattern $2; fails with $3.
await() {
    for attempt in $(seq 1 100); do
        state "$1" | grep -q -- "$2" && return 0
        sleep 0.1
    done
    fail "$3 (last: $(state "$1"))"
}

# The middle of the view named $1 in the window, as "x y".
middle() {
    state "$1" | sed -n 's/^.* at \(-*[0-9]*\),\(-*[0-9]*\),\([0-9]*\),\([0-9]*\).*$/\1 \2 \3 \4/p' |
        awk '{ print int($1 + $3 / 2), int($2 + $4 / 2) }'
}

check_nothing_held "before the gallery starts"
"$program" "$work/unused.png" --by-hand 120 >"$log" 2>&1 &
pid=$!
window=$(await_window '^Quillory toolkit gallery$' 60) || fail "no gallery window"
timeout 30 xdotool windowfocus --sync "$window" || fail "the gallery window took no focus"
await popup 'text "Sans"' "the gallery printed no pop-up menu"

# A click into the first field, right of its text, and typing.
set -- $(state field_plain | sed -n 's/^.* at \([0-9]*\),\([0-9]*\),\([0-9]*\),\([0-9]*\).*$/\1 \2 \3 \4/p')
xdotool mousemove $(($1 + $3 - 10)) $(($2 + $4 / 2)) click 1
await field_plain 'focused' "a click did not focus the text field"
type_in "$window" " by hand"
await field_plain 'text "Type, select and copy by hand"' "the typing did not reach the field"

# Tab to the password field, Shift+Tab back and Tab again; Return, which a field leaves alone, pushes the default button.
press "$window" Tab
await field_secure 'focused' "Tab did not move on to the next field"
press "$window" shift+Tab
await field_plain 'focused' "Shift+Tab did not go back to the field before"
press "$window" Tab
await field_secure 'focused' "Tab did not move on to the password field again"
press "$window" Return
await default_button 'text "Default (1)"' "Return did not push the default button"

# A radio of the buttons' window: it comes on and turns its family's other radio off.
await medium ' on ' "the gallery printed no radio buttons"
mark=$(state small | sed -n 's/^.* mark \([0-9]*\),\([0-9]*\).*$/\1 \2/p')
set -- $mark
xdotool mousemove "$1" "$2" click 1
await small ' on ' "a click did not turn the radio on"
await medium ' off ' "the radio's family kept another radio on"

# The pop-up menu: a press opens it at the control's corner on the current row, "Sans", so Down
# then Return picks the row after it.
set -- $(middle popup)
xdotool mousemove "$1" "$2" mousedown 1
sleep 0.5
xdotool mouseup 1
press "$window" Down Return
await popup 'text "Monospace" index 2' "the third row of the pop-up menu was not chosen"

# The horizontal scroll bar's right arrow, held for a second: the document keeps moving left.
arrow=$(state scroller | sed -n 's/^.* right arrow \([0-9]*\),\([0-9]*\).*$/\1 \2/p')
[ -n "$arrow" ] || fail "the scrolling view shows no horizontal bar"
set -- $arrow
xdotool mousemove "$1" "$2" mousedown 1
sleep 1.2
xdotool mouseup 1
# One line is 20 pixels; a held arrow repeats several times a second. The lines of the last
# steps may be printed after the release.
for _ in $(seq 1 50); do
    origin=$(state scroller | sed -n 's/^.* document origin \(-*[0-9]*\),.*$/\1/p')
    [ "${origin:-0}" -le -80 ] && break
    sleep 0.1
done
[ "${origin:-0}" -le -80 ] || fail "the held arrow scrolled the document only to $origin"

import -window "$window" "$shots/gallery-driven.png"
"$(dirname "$0")/../../support/check_picture.sh" "$shots/gallery-driven.png" 640x700 0.05 ||
    fail "the driven gallery's screenshot is blank"
# The window grown by a person: the view pinned to the bottom right keeps its distance to those
# edges, the one pinned to the top and both sides grows as wide as the window did.
set -- $(state corner | sed -n 's/^.* at \([0-9]*\),\([0-9]*\),.*$/\1 \2/p')
wide=$(state wide | sed -n 's/^.* at [0-9]*,[0-9]*,\([0-9]*\),.*$/\1/p')
size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\)$/\1 \2/p')
[ -n "$size" ] || fail "the gallery window has no size"
xdotool windowsize "$window" $((${size% *} + 100)) $((${size#* } + 50))
await corner " at $(($1 + 100)),$(($2 + 50))," "the bottom-right view did not follow the grown window"
await wide " at [0-9]*,[0-9]*,$((wide + 100))," "the wide view did not grow with the window"
check_nothing_held "after driving the gallery"

echo "typed, tabbed back and on, pushed the default button, chose a radio and a pop-up menu row, a"
echo "held scroll arrow scrolled to $origin, and the pinned views followed the grown window"
