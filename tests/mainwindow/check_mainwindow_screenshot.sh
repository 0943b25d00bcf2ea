#!/bin/sh
# Runs the main window screenshot program on a virtual X display and checks both pictures: each
# shows a window of at least the main window's size with content, and write mode differs from
# read mode.
set -eu
program="$1"
read_png="$2"
write_png="$3"
rm -f "$read_png" "$write_png"
xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$read_png" "$write_png"
for png in "$read_png" "$write_png"; do
    [ -s "$png" ] || { echo "no screenshot $png was written"; exit 1; }
    size=$(identify -format "%w %h" "$png")
    colours=$(convert "$png" -format "%k" info:)
    echo "screenshot $png: size $size, $colours colours"
    set -- $size
    [ "$1" -ge 750 ] && [ "$2" -ge 553 ] || { echo "the window is too small"; exit 1; }
    [ "$colours" -ge 16 ] || { echo "too few colours: blank"; exit 1; }
done
difference=$(compare -metric AE "$read_png" "$write_png" null: 2>&1 || true)
echo "pixels that differ between the modes: $difference"
[ "${difference%%.*}" -gt 500 ] || { echo "write mode looks like read mode"; exit 1; }
