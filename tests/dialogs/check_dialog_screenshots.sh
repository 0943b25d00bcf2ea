#!/bin/sh
# Runs the dialog screenshot program on a virtual X display and checks that each picture shows a
# window of at least its dialog's size with content, not a blank area.
set -eu
program="$1"
folder="$2"
mkdir -p "$folder"
rm -f "$folder/print-range.png" "$folder/setup-password.png" "$folder/preferences.png"
xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$folder"
check() {
    png="$folder/$1"
    [ -s "$png" ] || { echo "no screenshot $1 was written"; exit 1; }
    size=$(identify -format "%w %h" "$png")
    colours=$(convert "$png" -format "%k" info:)
    echo "screenshot $png: size $size, $colours colours"
    set -- $size "$2" "$3"
    [ "$1" -ge "$3" ] && [ "$2" -ge "$4" ] || { echo "the window is too small"; exit 1; }
    [ "$colours" -ge 16 ] || { echo "too few colours: blank"; exit 1; }
}
check print-range.png 600 275
check setup-password.png 300 300
check preferences.png 500 350
