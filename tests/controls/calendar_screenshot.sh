#!/bin/sh
# Runs the calendar screenshot program on a virtual X display and checks the picture: the
# squares it names show the selected blue, the hover grey and the calendar's background.
set -eu
program="$1"
png="$2"
rm -f "$png"
places=$(xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$png")
[ -s "$png" ] || { echo "no screenshot was written"; exit 1; }
echo "screenshot $png: $(identify -format "%w x %h" "$png")"
check() {
    expected="$2"
    set -- $(echo "$places" | grep "^$1 ")
    colour=$(convert "$png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6)
    echo "$1 square at $2,$3: $colour"
    [ "$colour" = "$expected" ] || { echo "expected $expected"; exit 1; }
}
check selected 3C76C0
check hovered CCCCCC
check plain FEFFFE
