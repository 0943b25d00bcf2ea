#!/bin/sh
# Names and fields edited while an entry is being written, on a virtual X display with a real
# keyboard and mouse, with openbox as the window manager or with none: "Today's Entry", words
# typed, then File > Rename Book (from the keyboard, then from a menu opened with the mouse), a
# name and Return, or Escape, or a click in the entry; Setup Password given up with Cancel and
# with Escape, and Print... given up; a click on another tab refused in a box; Preferences and
# Help closed, alone and together, in either order; each time more words typed at once, without a
# click. The quick-save must find them in the entry, and the journal the new name. New Book while
# writing ends writing; "Today's Entry" writes on, and a click in the book list ends writing
# again. After quitting, the journal holds every word in the entry and the books as named.
#   keyboard_while_writing.sh <program> <journal dump program> openbox|none <folder for the
#   screenshots>
set -eu
program="$1"
dump="$2"
manager="$3"
shots="$4"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"

window_manager "$manager"

# File > Rename Book, the menu opened from the keyboard: its second item.
rename_from_keyboard() {
    press "$window" alt+f
    await_menu "File from the keyboard"
    press_where_focused Down Return
    await_no_menu "Rename Book"
}

# File > Rename Book, the menu opened with a click on its title.
rename_from_mouse_menu() {
    xdotool mousemove --window "$window" 18 $((top / 2)) click 1
    await_menu "File with the mouse"
    press_where_focused Down Down Return
    await_no_menu "Rename Book"
}

# A click in the entry, below its text: the caret goes to the end.
click_in_entry() {
    xdotool mousemove --window "$window" 460 $((top + 440)) click 1
}

# Waits for the journal to hold today's entry with the text $1; $2 tells the step.
await_entry() {
    await_saved "^entry [0-9-]* $1\$" || {
        "$dump" "$work/saved" 2>&1 || true
        fail "$2: the journal does not hold the entry \"$1\""
    }
}

# Fails unless the last copy of the journal holds a book named $1; $2 tells the step.
check_book() {
    "$dump" "$work/saved" | grep -q "^book $1\$" || fail "$2: no book named $1"
}

start 1
top=$(menu_bar_height)
click_todays_entry
type_in "$window" "Morning tide"

rename_from_keyboard
type_where_focused "Log"
press_where_focused Return
type_where_focused " and noon"
import -window root "$shots/keyboard-after-rename-$manager.png"
await_entry "Morning tide and noon" "Rename Book, Return, words"
check_book "Log" "Rename Book, Return"

rename_from_mouse_menu
type_where_focused "Other"
press_where_focused Escape
type_where_focused " calm"
await_entry "Morning tide and noon calm" "Rename Book, Escape, words"
check_book "Log" "Rename Book, Escape"

rename_from_keyboard
type_where_focused "Sea Log"
click_in_entry
type_where_focused " bright"
await_entry "Morning tide and noon calm bright" "Rename Book, a click in the entry, words"
check_book "Sea Log" "Rename Book, a click in the entry"

# Windows and boxes over the entry being written give the keyboard back when they close: Setup
# Password (two items above the Edit menu's end), a password typed and given up with Cancel;
# Print... given up with Escape; a click on the Search tab, refused in a box, closed with Return.
# Without a window manager a new window may not take the keyboard by itself: the keys for it are
# pressed once it has it, as the person's click gives it.
press "$window" alt+e
await_menu "Edit from the keyboard"
press_where_focused Up Up Return
shown=$(await_window '^Setup Password$') || fail "Setup Password did not open"
press "$shown" s e c r e t
# Its Cancel button, at (88, 284) in the window, 90 by 20.
xdotool mousemove --window "$shown" 133 294 click 1
await_gone "$shown" || fail "Setup Password stayed open"
type_where_focused " tonight"
await_entry "Morning tide and noon calm bright tonight" "Setup Password, Cancel, words"

# Setup Password again, a password typed and given up with Escape, which is Cancel there too.
press "$window" alt+e
await_menu "Edit from the keyboard"
press_where_focused Up Up Return
shown=$(await_window '^Setup Password$') || fail "Setup Password did not open again"
press "$shown" s e c r e t
press_closing "$shown" Escape
await_gone "$shown" || fail "Setup Password stayed open after Escape"
type_where_focused " soon"
await_entry "Morning tide and noon calm bright tonight soon" "Setup Password, Escape, words"

press "$window" ctrl+p
shown=$(await_window '^Quillory - Print Book$') || fail "Print... did not open"
press "$shown" Escape
await_gone "$shown" || fail "Print... stayed open"
type_where_focused " late"
await_entry "Morning tide and noon calm bright tonight soon late" "Print..., Escape, words"

xdotool mousemove --window "$window" 327 $((top + 82)) click 1
await_between 2 2 shown_windows || fail "a click on the Search tab while writing: no box"
shown=$(xdotool search --all --onlyvisible --pid "$pid" | grep -v "^$window\$" | head -n 1)
press "$shown" Return
await_gone "$shown" || fail "the box of the Search tab stayed open"
type_where_focused " still"
await_entry "Morning tide and noon calm bright tonight soon late still" "the Search tab refused, words"

# Preferences and Help are not modal, yet the one that closes gives the keyboard back to
# the window that held it before, however it closes and in whichever order two of them close:
# Preferences (Ctrl+,) closed with Escape; Help (Ctrl+?) closed with Ctrl+W; Preferences with
# Help opened over it, Help closed, then Preferences, each by the keys typed on without a click;
# both again, Preferences taking the keyboard back (as a click gives it) and closing first, then
# Help.
open_preferences() {
    press "$1" ctrl+comma
    shown=$(await_window '^Quillory Preferences$') || fail "$2: Preferences did not open"
    preferences="$shown"
}
open_help() {
    press "$1" ctrl+question
    shown=$(await_window '^Help Window$') || fail "$2: Help did not open"
    help="$shown"
}

# The pointer rests off every window: without a window manager a keyboard nobody was given goes to
# the window under the pointer, which would hide the fault where that is the main window.
xdotool mousemove 1270 1015
open_preferences "$window" "alone"
press_closing "$preferences" Escape
await_gone "$preferences" || fail "Preferences stayed open after Escape"
type_where_focused " windy"
await_entry "Morning tide and noon calm bright tonight soon late still windy" "Preferences, Escape, words"

open_help "$window" "alone"
press_closing "$help" ctrl+w
await_gone "$help" || fail "Help stayed open after Ctrl+W"
type_where_focused " cold"
await_entry "Morning tide and noon calm bright tonight soon late still windy cold" "Help, Ctrl+W, words"

open_preferences "$window" "Help over Preferences"
open_help "$preferences" "Help over Preferences"
press_closing "$help" ctrl+w
await_gone "$help" || fail "Help over Preferences stayed open after Ctrl+W"
press_where_focused Escape
await_gone "$preferences" ||
    fail "Help over Preferences closed: Escape typed on did not reach Preferences"
type_where_focused " dark"
await_entry "Morning tide and noon calm bright tonight soon late still windy cold dark" \
    "Help, then Preferences, words"
import -window root "$shots/keyboard-after-help-and-preferences-$manager.png"

open_preferences "$window" "Preferences closed first"
open_help "$preferences" "Preferences closed first"
press_closing "$preferences" Escape
await_gone "$preferences" || fail "Preferences closed first stayed open after Escape"
press_where_focused ctrl+w
await_gone "$help" || fail "Preferences closed first: Ctrl+W typed on did not reach Help"
type_where_focused " stars"
await_entry "Morning tide and noon calm bright tonight soon late still windy cold dark stars" \
    "Preferences, then Help, words"

# "New Book", the second item of the toolbar, ends writing and opens the new row's name.
xdotool mousemove --window "$window" 134 47 click 1
type_where_focused "Trips"
press_where_focused Return
import -window root "$shots/keyboard-after-new-book-$manager.png"
await_saved "^book Trips$" || fail "New Book: the journal lacks the book"

# Writing again on the selected book, then a click on its row in the list, which ends writing.
click_todays_entry
type_where_focused " again"
xdotool mousemove --window "$window" 60 $((top + 288 + 11)) click 1
await_entry "Morning tide and noon calm bright tonight soon late still windy cold dark stars again" \
    "a click in the book list"

quit 1
cp "$journal" "$work/saved"
"$dump" "$work/saved" >"$work/dump.txt" 2>&1 ||
    fail "the journal does not open: $(cat "$work/dump.txt")"
sed 's/^entry [0-9-]* /entry /' "$work/dump.txt" >"$work/found.txt"
printf 'book Sea Log\nentry %s\nbook Trips\n' \
    "Morning tide and noon calm bright tonight soon late still windy cold dark stars again" \
    >"$work/expected.txt"
cmp -s "$work/found.txt" "$work/expected.txt" || {
    echo "expected:"; cat "$work/expected.txt"; echo "found:"; cat "$work/dump.txt"
    fail "after quitting, the journal lost words or names"
}
echo "PASS: with window manager $manager, the words typed after each name reached the entry"
