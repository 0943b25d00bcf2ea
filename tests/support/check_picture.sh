#!/bin/bash
# Checks one picture: that it was written, is at least the given size and has many colours, and
# with a contrast, that its greys deviate more than that; so not a blank or single-coloured area.
# Prints what it found.
#
#   check_picture.sh PNG WxH [CONTRAST]
set -eu
png="$1"
least="$2"
contrast="${3:-}"

[ -s "$png" ] || { echo "no screenshot $png was written"; exit 1; }
size=$(identify -format "%w %h" "$png")
colours=$(convert "$png" -format "%k" info:)
report="screenshot $png: size $size, $colours colours"
if [ -n "$contrast" ]; then
    deviation=$(convert "$png" -colorspace Gray -format "%[fx:standard_deviation]" info:)
    report="$report, grey deviation $deviation"
fi
echo "$report"
set -- $size
[ "$1" -ge "${least%x*}" ] && [ "$2" -ge "${least#*x}" ] || { echo "the window is too small"; exit 1; }
[ "$colours" -ge 16 ] || { echo "too few colours: blank"; exit 1; }
[ -z "$contrast" ] || awk -v d="$deviation" -v least="$contrast" 'BEGIN { exit !(d > least) }' ||
    { echo "no contrast: blank"; exit 1; }
