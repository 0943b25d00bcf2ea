#!/bin/sh
# A password is kept once Setup Password is accepted, on a virtual X display with a real keyboard,
# with openbox as the window manager or with none: while today's entry is being written, its words
# saved, a password is set, and the program is killed (SIGKILL) one second after Accept. The
# journal holds the words, and the next start asks for the password before it shows anything.
#   password_kept.sh <program> <journal dump program> openbox|none
set -eu
program="$1"
dump="$2"
manager="$3"

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"

window_manager "$manager"

start 1
click_todays_entry
press "$window" w o r d s
# The quick-save writes the words; while they stay as they are, no timed save writes again, so
# nothing but Accept can put the password in the file.
await_saved "^entry [0-9-]* words$" || fail "the quick-save did not write the words"
# Edit > Setup Password..., two items above the menu's end.
press "$window" alt+e
press "$window" Up Up Return
setup=$(await_window '^Setup Password$') || fail "no Setup Password"
press "$setup" s e s a m e Tab s e s a m e
cp "$journal" "$work/before"
accepted=$(date +%s%N)
press_closing "$setup" Return
await_gone "$setup" 10 || fail "Setup Password stayed open"
# Accept writes the journal: the file changes within a few seconds, else it was not written.
for _ in $(seq 1 50); do
    cmp -s "$journal" "$work/before" || break
    sleep 0.1
done
cmp -s "$journal" "$work/before" && fail "Accept left the journal file as it was"
# The kill comes one second after Accept, long before any timed save.
left=$((1000 - ($(date +%s%N) - accepted) / 1000000))
[ "$left" -le 0 ] || sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""

cp "$journal" "$work/killed"
"$dump" "$work/killed" >"$work/dump.txt" 2>&1 || fail "the journal does not open: $(cat "$work/dump.txt")"
grep -q "^entry [0-9-]* words$" "$work/dump.txt" ||
    fail "the words typed before Accept are not in the journal: $(cat "$work/dump.txt")"

# The next start asks for the password before the main window shows.
"$program" >"$work/run2.log" 2>&1 &
pid=$!
shown=$(await_window '^Quillory( Password)?$' 60) || fail "run 2: no window"
[ "$(xdotool getwindowname "$shown")" = "Quillory Password" ] ||
    fail "run 2: the journal opened without asking for its password"
press_closing "$shown" s e s a m e Return
window=$(await_window '^Quillory$' 60) || fail "run 2: the password was not taken"
timeout 30 xdotool windowfocus --sync "$window" || fail "run 2: the main window took no focus"
quit 2
echo "PASS: a password accepted one second before a kill is asked for at the next start ($manager)"
