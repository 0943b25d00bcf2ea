#!/bin/sh
# The password kept is the one typed, on a virtual X display with a real keyboard, with openbox
# as the window manager or with none: in Setup Password a '*' typed over a selection (made by
# Select All, by Shift+Left and by Shift+Tab into a field) is a '*', not one of the characters it
# replaced. At the next start "*x" opens the journal and "ax" is refused.
#   password_typed.sh <program> openbox|none
set -eu
program="$1"
manager="$2"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"

window_manager "$manager"

# Waits for the window titled $1 and gives it the keyboard, leaving its id in $shown; $2 tells
# the step.
focus_window() {
    shown=$(await_window "$1") || fail "$2: no window titled $1"
    timeout 30 xdotool windowfocus --sync "$shown" || fail "$2: $1 took no focus"
}

start 1
# Edit > Setup Password..., two items above the menu's end.
press "$window" alt+e
press "$window" Up Up Return
focus_window '^Setup Password$' "Setup Password"
setup="$shown"
# "Enter new password:" has the keyboard: "ab", Select All, "*x".
press "$setup" a b ctrl+a asterisk x
# "Confirm new password:": "ab", both letters selected by Shift+Left, "*x".
press "$setup" Tab a b shift+Left shift+Left asterisk x
# Shift+Tab back into the first field selects all of it: "*x" once more.
press "$setup" shift+Tab asterisk x
# Accept, the default button, is enabled only while both fields hold the same.
press_closing "$setup" Return
await_gone "$setup" 10 || fail "Setup Password stayed open: the fields differ"
timeout 30 xdotool windowfocus --sync "$window" || fail "the main window took no focus again"
quit 1

# The next start asks for the password before the main window shows.
"$program" >"$work/run2.log" 2>&1 &
pid=$!
focus_window '^Quillory Password$' "run 2"
prompt="$shown"
press_closing "$prompt" a x Return
# The refusal is a box titled as the program, which the main window would be too: the box is
# the small one.
box=$(await_window '^Quillory$' 30) || fail "run 2: \"ax\" neither opened nor was refused"
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$WIDTH" -lt 700 ] || fail "run 2: \"ax\" opened the journal"
press_closing "$box" Return
await_gone "$box" 10 || fail "run 2: the refusal stayed"
focus_window '^Quillory Password$' "run 2, asked again"
prompt="$shown"
press_closing "$prompt" asterisk x Return
window=$(await_window '^Quillory$' 30) || fail "run 2: \"*x\" did not open the journal"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -ge 700 ] || fail "run 2: \"*x\" was refused"
timeout 30 xdotool windowfocus --sync "$window" || fail "run 2: the main window took no focus"
quit 2
echo "PASS: the password typed with stars over selections is the one kept ($manager)"
