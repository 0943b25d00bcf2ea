#!/bin/sh
# Where the windows open, on a virtual X display with openbox as the window manager or with
# none: the main window and Help have their title bars on the screen (each frame's top at 0 or
# below), and Help leaves the main window's toolbar in sight, below it or beside the window; the
# main window opens again where it was. Without a window manager the main window can never come
# back above Help, so this matters most there.
#   window_places.sh <program> openbox|none <folder for the screenshots>
set -eu
program="$1"
manager="$2"
shots="$3"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"
screen_width=1280
screen_height=1024
# The main window's toolbar is 56 pixels high, below a menu bar of at least this height.
toolbar_bottom_at_least=70

window_manager "$manager"

# The window a window manager put around $1, or $1 itself when there is none: its ancestor
# right below the root.
frame_of() {
    current="$1"
    while :; do
        tree=$(xwininfo -tree -id "$current")
        parent=$(echo "$tree" | awk '/Parent window id:/ {print $4}')
        root=$(echo "$tree" | awk '/Root window id:/ {print $4}')
        [ "$parent" != "$root" ] || break
        current="$parent"
    done
    echo "$current"
}

# Sets left, top, width and height to the place and size of the window $1 on the screen.
left=0 top=0 width=0 height=0
measure() {
    eval "$(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {print "left=" $4} /Absolute upper-left Y:/ {print "top=" $4}
        /Width:/ {print "width=" $2} /Height:/ {print "height=" $2}')"
}

# Checks that the frame of the window $1, named $2, has its title bar on the screen.
check_title_bar() {
    measure "$(frame_of "$1")"
    [ "$top" -ge 0 ] || fail "$2: the frame's top is at $top, above the screen"
    [ $((top + 20)) -le "$screen_height" ] || fail "$2: the frame's top is at $top, below the screen"
    if [ "$left" -lt 0 ] || [ $((left + 100)) -gt "$screen_width" ]; then
        fail "$2: the frame's left is at $left, its title bar out of reach"
    fi
    echo "$2: frame at $left,$top, ${width}x$height"
}

# Checks that all of the frame of the window $1, named $2, lies on the screen.
check_wholly_on() {
    measure "$(frame_of "$1")"
    if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ $((left + width)) -gt "$screen_width" ] ||
        [ $((top + height)) -gt "$screen_height" ]; then
        fail "$2: the frame, ${width}x$height at $left,$top, reaches off the ${screen_width}x$screen_height screen"
    fi
    echo "$2: wholly on the screen, ${width}x$height at $left,$top"
}

# Stores the main window's place and size as $1 ("left,top,width,height") for the next start.
store_main_window() {
    mkdir -p "$HOME/.config"
    printf '<RPReferenceData0100 key="MainWindow.window" type="String" value="%s">' "$1" \
        >"$HOME/.config/Quillory Preferences"
}

# Opens Help with Ctrl+? and leaves its id in $help.
open_help() {
    press "$window" ctrl+question
    help=$(await_window '^Help Window$') || fail "no Help window"
    settle "$help"
}

# Waits for the window $1 to settle where the window manager puts it.
settle() {
    last=""
    for _ in $(seq 1 50); do
        measure "$(frame_of "$1")"
        now="$left $top $width $height"
        [ "$now" = "$last" ] && return 0
        last="$now"
        sleep 0.2
    done
}

start 1
settle "$window"
check_title_bar "$window" "the main window"
measure "$window"
main_left=$left
main_top=$top
measure "$(frame_of "$window")"
main_frame="$left,$top"
main_frame_top=$top
main_frame_right=$((left + width))
if [ "$manager" = openbox ]; then
    [ "$main_top" -gt "$main_frame_top" ] || fail "openbox put no title bar above the main window"
fi

open_help
check_title_bar "$help" "Help"
measure "$(frame_of "$help")"
if [ "$top" -lt $((main_top + toolbar_bottom_at_least)) ] && [ "$left" -lt "$main_frame_right" ]; then
    fail "Help, its frame at $left,$top, covers the main window's toolbar (the main window's inside at $main_left,$main_top)"
fi
import -window root "$shots/window-places-$manager.png"

quit 1

start 2
settle "$window"
check_title_bar "$window" "the main window again"
measure "$(frame_of "$window")"
[ "$left,$top" = "$main_frame" ] || fail "the main window came back at $left,$top, not at $main_frame"
quit 2

store_main_window "20,30,2000,2000"
start 3
settle "$window"
check_wholly_on "$window" "the main window stored at 2000x2000"
import -window root "$shots/window-fits-$manager.png"
quit 3

run=4
for stored in "120,$((screen_height - 200)),750,553" "$((screen_width - 300)),$((screen_height - 100)),750,553"; do
    store_main_window "$stored"
    start "$run"
    settle "$window"
    check_wholly_on "$window" "the main window stored at $stored"
    open_help
    check_wholly_on "$help" "Help over the main window stored at $stored"
    import -window root "$shots/help-fits-$manager-$run.png"
    quit "$run"
    run=$((run + 1))
done
echo "PASS: with window manager $manager, the main window and Help show their title bars and the toolbar, and fit the screen"
