#!/bin/sh
# Message boxes carry the program's name as their title, not the name of its file, on a virtual X
# display: the question that Backspace in the book list asks.
#   message_title.sh <program>
set -eu
program="$1"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"

# Waits for a window other than the main one to be active and checks its title; $1 tells the step.
check_box_title() {
    box=""
    for _ in $(seq 1 100); do
        for shown in $(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null || true); do
            # A window may go while it is looked at.
            name=$(xdotool getwindowname "$shown" 2>/dev/null || true)
            if [ "$shown" != "$window" ] && [ -n "$name" ]; then
                box="$shown"
                title="$name"
            fi
        done
        [ -z "$box" ] || break
        sleep 0.1
    done
    [ -n "$box" ] || fail "$1: no box opened"
    [ "$title" = "Quillory" ] || fail "$1: the box is titled \"$title\", not \"Quillory\""
    # Escape answers Cancel: the book stays.
    press_closing "$box" Escape
    await_gone "$box" 10 || fail "$1: the box stayed"
    timeout 30 xdotool windowfocus --sync "$window" || fail "$1: the main window took no focus again"
}

start 1
# The first row of the book list, left under the calendar and the "Books" caption: a click
# selects the book, Backspace asks to delete it.
xdotool mousemove --window "$window" 60 320 click 1
press "$window" BackSpace
check_box_title "the question"

quit 1
echo "PASS: message boxes are titled Quillory"
