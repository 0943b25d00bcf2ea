#!/bin/sh
# A report saved as RTF for another word processor, on a virtual X display with a real keyboard
# and mouse: on a new journal, whose person never chose a Default Size, Edit, a Hebrew paragraph
# and an English one typed at the default size, Ctrl+P and Save As RTF. Every size in the file is
# a real one, the Hebrew paragraph says it reads right to left and the English one after it left
# to right, and pandoc reads both paragraphs back.
#   report_rtf_sizes.sh <program> <folder for the screenshots>
set -eu
program="$1"
shots="$2"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"
hebrew="שלום 2025"
english="In English again"

# Waits for a visible window of the program titled $1 and leaves its id in $dialog.
await_dialog() {
    dialog=$(await_window "^$1\$") || fail "no window \"$1\""
}

# A keyboard with a Hebrew group, so that xdotool types each Hebrew letter on a key of its own:
# a key it maps on the fly gives letters the program reads before it hears of the new map.
setxkbmap -layout us,il || fail "no Hebrew keyboard layout"
start 1
# Edit, right below the entry, in the window at its first size (553 high below the menu bar).
bar=$(($(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 553))
xdotool mousemove --window "$window" 697 $((513 + bar)) click 1
type_in "$window" "$hebrew"
press "$window" Return
type_in "$window" "$english"
press "$window" ctrl+p
await_dialog "Quillory - Print Book"
range="$dialog"
# Save As RTF..., then the save dialog's own Save for the name it proposes.
xdotool mousemove --window "$range" 261 245 click 1
await_dialog "Save As"
import -window root "$shots/report-rtf-save.png"
press_closing "$dialog" Return
await_gone "$range" || fail "the print dialog stayed"
rtf="$HOME/Documents/Untitled Report.rtf"
[ -f "$rtf" ] || fail "no RTF saved"
tr -d '\r\n' <"$rtf" >"$work/saved.rtf"
saved=$(cat "$work/saved.rtf")

# Fails with $1 after the RTF as it is (the shell's echo would take its backslashes for escapes).
bad_rtf() {
    cat "$work/saved.rtf"
    echo
    fail "$1"
}

# Every size word gives a size above 0, the entry's words too.
grep -o '\\fs-\?[0-9]*' "$work/saved.rtf" | sed 's/\\fs//' >"$work/sizes.txt"
[ -s "$work/sizes.txt" ] || bad_rtf "the RTF gives no size"
while read -r size; do
    [ "$size" -gt 0 ] || bad_rtf "the RTF gives a size of $size half-points"
done <"$work/sizes.txt"
before_english=${saved%%"$english"*}
[ "$before_english" != "$saved" ] || bad_rtf "the RTF lacks \"$english\""
last_size=$(printf '%s' "$before_english" | grep -o '\\fs[0-9]*' | tail -n 1 | sed 's/\\fs//')
[ "${last_size:-0}" -gt 0 ] || bad_rtf "the entry's words have no size of their own"

# The Hebrew paragraph reads right to left, with its characters; the English one left to right.
case "$before_english" in
    *'\rtlpar\rtlch'*'\u1513\u1500\u1493\u1501  2025\par '*'\ltrpar\ltrch'*) ;;
    *) bad_rtf "the paragraphs do not carry their directions" ;;
esac

pandoc -f rtf -t plain --wrap=none "$rtf" >"$work/pandoc.txt" 2>&1 ||
    fail "pandoc does not read the RTF: $(cat "$work/pandoc.txt")"
grep -qx "$hebrew" "$work/pandoc.txt" || fail "pandoc reads no \"$hebrew\": $(cat "$work/pandoc.txt")"
grep -qx "$english" "$work/pandoc.txt" ||
    fail "pandoc reads no \"$english\": $(cat "$work/pandoc.txt")"
quit 1
echo "PASS: the RTF report gives every word a real size and each paragraph its direction"
