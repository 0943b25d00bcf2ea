#!/bin/sh
# A report made right after typing, on a virtual X display with a real keyboard and mouse, well
# within the five seconds before the quick-save: on a day without an entry, Edit, a sentence typed,
# Ctrl+P and Print to a PDF file at once; then on that day's entry, Edit, more words typed, Ctrl+P
# and Save As RTF at once. The PDF (read as text) and the RTF hold every word typed.
#   report_at_once.sh <program> <folder for the screenshots>
set -eu
program="$1"
shots="$2"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
mkdir -p "$shots"
first="The lighthouse keeper waved"
second="and rowed home"

# The Edit button, right below the entry, in the window at its first size (553 high below the
# menu bar).
click_edit() {
    bar=$(($(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 553))
    xdotool mousemove --window "$window" 697 $((513 + bar)) click 1
}

# Waits for a visible window of the program titled $1 and leaves its id in $dialog.
await_dialog() {
    dialog=$(await_window "^$1\$") || fail "no window \"$1\""
}

# Waits for the window $1 to go.
await_closed() {
    await_gone "$1" || fail "the window $1 stayed"
}

# Edit, $1 typed, Ctrl+P at once; leaves the print dialog's id in $range.
type_and_ask_for_report() {
    click_edit
    type_in "$window" "$1"
    press "$window" ctrl+p
    await_dialog "Quillory - Print Book"
    range="$dialog"
}

start 1
type_and_ask_for_report "$first"
# Print..., the default button, then the printer dialog's Print, which writes ~/print.pdf.
press_closing "$range" Return
await_dialog "Print"
import -window root "$shots/report-printer-dialog.png"
press_closing "$dialog" Return
await_closed "$range"
pdftotext -layout "$HOME/print.pdf" "$work/printed.txt" || fail "no PDF printed"
grep -q "$first" "$work/printed.txt" ||
    fail "the PDF lacks the words just typed: $(cat "$work/printed.txt")"
quit 1

start 2
type_and_ask_for_report " $second"
# Save As RTF..., then the save dialog's own Save for the name it proposes.
xdotool mousemove --window "$range" 261 245 click 1
await_dialog "Save As"
press_closing "$dialog" Return
await_closed "$range"
rtf="$HOME/Documents/Untitled Report.rtf"
[ -f "$rtf" ] || fail "no RTF saved"
tr -d '\r\n' <"$rtf" >"$work/saved.rtf"
for words in "$first" "$second"; do
    grep -q "$words" "$work/saved.rtf" || fail "the RTF lacks \"$words\": $(cat "$work/saved.rtf")"
done
quit 2
echo "PASS: the printout and the RTF hold what was typed just before"
