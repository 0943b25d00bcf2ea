#!/bin/sh
# Edit > Paste into a book's name, on a virtual X display with a real keyboard and mouse, with
# openbox as the window manager or with none: a word typed in today's entry and copied (Ctrl+A,
# Ctrl+C); New Book on the toolbar, then Edit > Paste from a menu opened with a click on its title,
# which replaces the selected "Untitled Book", and more of the name typed; File > Rename Book and
# Edit > Paste, both menus opened from the keyboard, over the selected name. The journal holds the
# books as named.
#   edit_menu_paste.sh <program> <journal dump program> openbox|none <folder for the screenshots>
set -eu
program="$1"
dump="$2"
manager="$3"
shots="$4"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"

window_manager "$manager"

# Paste is the sixth item from the end of the Edit menu, and every item below it (Clear, Select
# All, Find, Setup Password..., Preferences...) is offered while a name with a selection is
# edited: six steps up from the top of the menu, or from no item, reach it.
choose_paste() {
    await_menu "$1"
    press_where_focused Up Up Up Up Up Up
    import -window root "$shots/edit-menu-paste-$manager.png"
    press_where_focused Return
    await_no_menu "$1, Paste"
}

start 1
top=$(menu_bar_height)
click_todays_entry
type_in "$window" "Sea"
press "$window" ctrl+a
press "$window" ctrl+c

# "New Book", the second item of the toolbar, opens the new row's name, all of it selected.
xdotool mousemove --window "$window" 134 47 click 1
# "Edit", right of "File" in the menu bar.
xdotool mousemove --window "$window" 52 $((top / 2)) click 1
choose_paste "Edit with the mouse"
type_where_focused " Trips"
press_where_focused Return
await_saved "^book Sea Trips$" || {
    "$dump" "$work/saved" || true
    fail "the new book's name lacks what Edit > Paste pasted"
}

# File > Rename Book and Edit > Paste, both from the keyboard, on the selected book.
press "$window" alt+f
await_menu "File from the keyboard"
press_where_focused Down Return
await_no_menu "Rename Book"
press "$window" alt+e
choose_paste "Edit from the keyboard"
type_where_focused " Log"
press_where_focused Return
await_saved "^book Sea Log$" || {
    "$dump" "$work/saved" || true
    fail "the renamed book's name lacks what Edit > Paste pasted"
}

quit 1
cp "$journal" "$work/saved"
"$dump" "$work/saved" >"$work/dump.txt" 2>&1 ||
    fail "the journal does not open: $(cat "$work/dump.txt")"
sed 's/^entry [0-9-]* /entry /' "$work/dump.txt" >"$work/found.txt"
printf 'book Sea Log\nentry Sea\nbook Sea Trips\n' >"$work/expected.txt"
cmp -s "$work/found.txt" "$work/expected.txt" || {
    echo "expected:"; cat "$work/expected.txt"; echo "found:"; cat "$work/dump.txt"
    fail "after quitting, the journal does not hold the names pasted"
}
echo "PASS: with window manager $manager, Edit > Paste pasted into the names being typed"
