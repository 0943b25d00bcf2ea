#!/bin/sh
# Runs the calendar screenshot program through the shared check and checks the picture: the
# squares it names show the selected blue, the hover grey and the calendar's background.
set -eu
program="$1"
png="$2"
places=$("$(dirname "$0")/../support/check_screenshot.sh" --picture "$png" 220x312 \
    -- "$program" "$png") || { echo "$places"; exit 1; }
echo "$places"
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
