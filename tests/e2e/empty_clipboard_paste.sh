#!/bin/sh
# Pastes with an empty clipboard, on a virtual X display with a real keyboard and mouse: a fresh
# display has no clipboard owner, as a fresh login before anything was copied. Ctrl+V and a middle
# click go to the entry being written, the Search field, a new book's name, Preferences, Help, the
# password set-up and, after a restart, the password prompt. The program must live through each,
# and the journal keep the words typed around the pastes, the book's name and the password.
#   empty_clipboard_paste.sh <program> <journal dump program>
set -eu
program="$1"
dump="$2"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"

alive() {
    kill -0 "$pid" 2>/dev/null || fail "$1: the program died"
}

# Waits for the quick-save (5 seconds after the last key) to put today's entry with the text $1
# in the journal, read from a copy; $2 tells the step.
await_saved() {
    for _ in $(seq 1 150); do
        alive "$2"
        if cp "$journal" "$work/saved" 2>/dev/null &&
            "$dump" "$work/saved" >"$work/dump.txt" 2>&1 &&
            grep -q "^entry [0-9-]* $1\$" "$work/dump.txt"; then
            return 0
        fi
        sleep 0.1
    done
    fail "$2: the journal does not hold \"$1\": $(cat "$work/dump.txt")"
}

# Waits for the window titled $1 and gives it the keyboard; its id goes to $shown, and $top
# becomes the height of what lies above its content, $3 being the content's designed height.
focus_window() {
    shown=$(await_window "$1") || { alive "$2"; fail "$2: no window titled $1"; }
    timeout 30 xdotool windowfocus --sync "$shown" || fail "$2: $1 took no focus"
    eval "$(xdotool getwindowgeometry --shell "$shown")"
    top=$((HEIGHT - $3))
}

# Without a window manager the keyboard does not come back by itself when a window closes.
refocus_main() {
    timeout 30 xdotool windowfocus --sync "$window" || fail "the main window took no focus again"
}

# Ctrl+V, then a middle click at ($2, $3) of the window $1, whose content begins $top below it.
paste_both_ways() {
    press "$1" ctrl+v
    xdotool mousemove --window "$1" "$2" $((top + $3)) click 2
}

start 1
focus_window '^Quillory$' "the main window" 553
click_todays_entry
type_in "$window" "hello"
# The entry fills the page from 136 to 473; the click lies below its text, so the caret stays at
# the end.
paste_both_ways "$window" 460 440
type_in "$window" " world"
await_saved "hello world" "Ctrl+V and a middle click in the entry"

# Find leaves the entry for the Search field.
press "$window" ctrl+f
paste_both_ways "$window" 490 118
type_in "$window" "hello"
alive "Ctrl+V and a middle click in the Search field"

# A new book (File > New Book, the menu's first item) is named in the book list.
press "$window" alt+f
press "$window" Return
press "$window" ctrl+v
type_in "$window" "Trips"
press "$window" Return
alive "Ctrl+V in a new book's name"

press "$window" ctrl+comma
focus_window '^Quillory Preferences$' "Preferences" 350
# The sample of the chosen font, a field that only shows.
paste_both_ways "$shown" 366 59
alive "Ctrl+V and a middle click in Preferences"
press_closing "$shown" Escape
await_gone "$shown" || fail "Preferences stayed open"
refocus_main

press "$window" ctrl+question
focus_window '^Help Window$' "Help" 500
paste_both_ways "$shown" 377 238
alive "Ctrl+V and a middle click in Help"
press_closing "$shown" ctrl+w
await_gone "$shown" || fail "Help stayed open"
refocus_main

# Edit > Setup Password..., two items above the menu's end.
press "$window" alt+e
press "$window" Up Up Return
focus_window '^Setup Password$' "the password set-up" 324
paste_both_ways "$shown" 150 128
type_in "$shown" "secret"
press "$shown" Tab
paste_both_ways "$shown" 150 194
type_in "$shown" "secret"
alive "Ctrl+V and a middle click in the password fields"
press_closing "$shown" Return
await_gone "$shown" || fail "the password set-up stayed open"

quit 1
cp "$journal" "$work/quit"
"$dump" "$work/quit" >"$work/dump.txt" 2>&1 || fail "the journal does not open: $(cat "$work/dump.txt")"
grep -q "^entry [0-9-]* hello world$" "$work/dump.txt" ||
    fail "the entry lost words: $(cat "$work/dump.txt")"
grep -q "^book Trips$" "$work/dump.txt" || fail "the new book lost its name: $(cat "$work/dump.txt")"

# The password prompt comes before the main window.
"$program" >"$work/run2.log" 2>&1 &
pid=$!
focus_window '^Quillory Password$' "the password prompt" 200
paste_both_ways "$shown" 225 91
type_in "$shown" "secret"
alive "Ctrl+V and a middle click in the password prompt"
press_closing "$shown" Return
window=$(await_window '^Quillory$' 60) || fail "run 2: the password was not taken"
timeout 30 xdotool windowfocus --sync "$window" || fail "run 2: the main window took no focus"
quit 2
echo "Empty pastes left the program running and every word typed around them kept"
