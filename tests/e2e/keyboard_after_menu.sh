#!/bin/sh
# The keyboard back after a menu, on a virtual X display with a real keyboard and mouse, with
# openbox as the window manager or with none: a menu of the bar closed without a choice (opened
# with the mouse or by Alt and its letter, left with Escape, by a click beside it, or after the
# arrows or the pointer went on to another menu), Alt pressed and released alone, and F10, each
# while an entry is written, while a new book's name is typed and while words are typed in
# Search. After each, a word typed at once, without a click, must reach the text that had the
# keyboard: the journal holds the entry with every word, each new book named with both halves,
# and the words typed in Search (copied from there as a book's name) whole.
#   keyboard_after_menu.sh <program> <journal dump program> openbox|none <folder for the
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

# The titles of the menu bar, by where their middles lie.
title_x() {
    case "$1" in
    File) echo 18 ;;
    Edit) echo 52 ;;
    Style) echo 97 ;;
    esac
}
click_title() {
    xdotool mousemove --window "$window" "$(title_x "$1")" $((top / 2)) click 1
}

# The roads, each leaving no menu open; $1 tells the row.
road_mouse_escape() {
    click_title Edit
    await_menu "$1, Edit with the mouse"
    press_where_focused Escape
    await_no_menu "$1, Escape"
}
road_letter_escape() {
    press_where_focused alt+e
    await_menu "$1, Alt+E"
    press_where_focused Escape
    await_no_menu "$1, Escape"
}
road_alt_alone() {
    press_where_focused Alt_L
}
road_f10() {
    press_where_focused F10
}
road_arrows_escape() {
    press_where_focused alt+f
    await_menu "$1, Alt+F"
    press_where_focused Right Right
    press_where_focused Escape
    await_no_menu "$1, Escape"
}
road_pointer_escape() {
    click_title File
    await_menu "$1, File with the mouse"
    xdotool mousemove --window "$window" "$(title_x Style)" $((top / 2))
    press_where_focused Escape
    await_no_menu "$1, Escape"
}
road_click_beside() {
    click_title Edit
    await_menu "$1, Edit with the mouse"
    click_in_entry
    await_no_menu "$1, a click beside the menu"
}

# A click in the entry, below its text: the caret goes to the end. Each lies 20 pixels right of
# the one before, so that two soon after each other are never taken for a double click.
clicks=0
click_in_entry() {
    clicks=$(((clicks + 1) % 10))
    xdotool mousemove --window "$window" $((300 + clicks * 20)) $((top + 440)) click 1
}

# Closes a menu that a road which failed left open, so that the next row starts with none; the
# click each row starts with ends what the menu bar kept of it.
settle() {
    if [ "$(shown_windows)" -gt 1 ]; then
        press_where_focused Escape
        await_no_menu "$1, Escape"
    fi
}

start 1
top=$(menu_bar_height)
click_todays_entry
type_in "$window" "Tide"

# While an entry is written: each road from the keyboard in the entry, the caret at its end (a
# click in the entry below its text), and a word typed after it.
entry_rows="mouse_escape letter_escape alt_alone f10 arrows_escape pointer_escape click_beside"
expected="Tide"
for row in $entry_rows; do
    click_in_entry
    "road_$row" "the entry, $row"
    type_where_focused " $row"
    expected="$expected $row"
    settle "the entry, $row"
done
import -window root "$shots/keyboard-after-menu-entry-$manager.png"

# While a new book's name is typed ("New Book", the second item of the toolbar, which ends
# writing): half the name, the road, the other half and Return.
name_rows="mouse_escape letter_escape alt_alone f10"
for row in $name_rows; do
    xdotool mousemove --window "$window" 134 47 click 1
    type_where_focused "Bo"
    "road_$row" "a new book's name, $row"
    type_where_focused "ok $row"
    press_where_focused Return
    settle "a new book's name, $row"
done

# While words are typed in Search (Ctrl+F): a word, the road and another word each time, the
# caret at the end of the field (a click at its right end). What Search holds then, copied, is
# pasted as the name of a new book.
press "$window" ctrl+f
search_rows="mouse_escape letter_escape alt_alone f10"
# A book's name keeps 30 bytes: the rows are numbered.
searched=""
number=0
for row in $search_rows; do
    number=$((number + 1))
    xdotool mousemove --window "$window" $((560 + number * 20)) $((top + 118)) click 1
    type_where_focused "<$number"
    "road_$row" "Search, $row"
    type_where_focused ">"
    searched="$searched<$number>"
    settle "Search, $row"
done
import -window root "$shots/keyboard-after-menu-search-$manager.png"
xdotool mousemove --window "$window" 640 $((top + 118)) click 1
press "$window" ctrl+a ctrl+c
xdotool mousemove --window "$window" 134 47 click 1
press "$window" ctrl+v
press "$window" Return

quit 1
cp "$journal" "$work/saved"
"$dump" "$work/saved" >"$work/dump.txt" 2>&1 ||
    fail "the journal does not open: $(cat "$work/dump.txt")"
sed 's/^entry [0-9-]* /entry /' "$work/dump.txt" >"$work/found.txt"
{
    echo "book Personal"
    echo "entry $expected"
    for row in $name_rows; do
        echo "book Book $row"
    done
    echo "book $searched"
} >"$work/expected.txt"
if ! cmp -s "$work/found.txt" "$work/expected.txt"; then
    failed=""
    for row in $entry_rows; do
        grep -q "^entry .* $row\( \|\$\)" "$work/found.txt" || failed="$failed, the entry after $row"
    done
    for row in $name_rows; do
        grep -q "^book Book $row\$" "$work/found.txt" || failed="$failed, a new book's name after $row"
    done
    number=0
    for row in $search_rows; do
        number=$((number + 1))
        grep -q "^book .*<$number>" "$work/found.txt" || failed="$failed, Search after $row"
    done
    echo "expected:"; cat "$work/expected.txt"; echo "found:"; cat "$work/dump.txt"
    fail "the words typed after a menu were lost:${failed#,}"
fi
echo "PASS: with window manager $manager, the words typed after each menu reached the text"
