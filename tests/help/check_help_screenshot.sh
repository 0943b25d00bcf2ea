#!/bin/sh
# Runs the help screenshot program on a virtual X display and checks that the picture shows a
# window of at least the help window's size with content, not a blank area.
set -eu
program="$1"
png="$2"
rm -f "$png"
xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$png"
[ -s "$png" ] || { echo "no screenshot was written"; exit 1; }
size=$(identify -format "%w %h" "$png")
colours=$(convert "$png" -format "%k" info:)
echo "screenshot $png: size $size, $colours colours"
set -- $size
[ "$1" -ge 550 ] && [ "$2" -ge 500 ] || { echo "the window is too small"; exit 1; }
[ "$colours" -ge 16 ] || { echo "too few colours: blank"; exit 1; }
