#!/bin/sh
# Runs the screenshot program on a virtual X display and checks that the picture it took shows a
# window with content: the right size and many colours, not a blank or single-coloured area.
set -eu
program="$1"
png="$2"
rm -f "$png"
xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$png"
[ -s "$png" ] || { echo "no screenshot was written"; exit 1; }
size=$(identify -format "%w %h" "$png")
colours=$(convert "$png" -format "%k" info:)
deviation=$(convert "$png" -colorspace Gray -format "%[fx:standard_deviation]" info:)
echo "screenshot $png: size $size, $colours colours, grey deviation $deviation"
set -- $size
[ "$1" -ge 640 ] && [ "$2" -ge 420 ] || { echo "the window is too small"; exit 1; }
[ "$colours" -ge 16 ] || { echo "too few colours: blank"; exit 1; }
awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }' || { echo "no contrast: blank"; exit 1; }
