#!/bin/bash
# Runs a screenshot program on a virtual X display and checks each picture it was to take: that it
# was written, is at least the given size and has many colours, and with --contrast, that its
# greys deviate more than that; so not a blank or single-coloured area. The program's own output
# comes first on the standard output.
#
#   check_screenshot.sh [--screen WxH] [--contrast D] --picture PNG WxH [--picture PNG WxH]... \
#       -- PROGRAM [ARGUMENT]...
set -eu
screen=1024x768
contrast=
pngs=()
sizes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --screen) screen="$2"; shift 2 ;;
        --contrast) contrast="$2"; shift 2 ;;
        --picture) pngs+=("$2"); sizes+=("$3"); shift 3 ;;
        --) shift; break ;;
        *) echo "unknown option $1"; exit 2 ;;
    esac
done
[ $# -gt 0 ] && [ ${#pngs[@]} -gt 0 ] || { echo "no program or no picture to check"; exit 2; }

for png in "${pngs[@]}"; do
    mkdir -p "$(dirname "$png")"
    rm -f "$png"
done
xvfb-run -a -s "-screen 0 ${screen}x24" "$@"

for i in "${!pngs[@]}"; do
    png="${pngs[$i]}"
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
    [ "$1" -ge "${sizes[$i]%x*}" ] && [ "$2" -ge "${sizes[$i]#*x}" ] ||
        { echo "the window is too small"; exit 1; }
    [ "$colours" -ge 16 ] || { echo "too few colours: blank"; exit 1; }
    [ -z "$contrast" ] || awk -v d="$deviation" -v least="$contrast" 'BEGIN { exit !(d > least) }' ||
        { echo "no contrast: blank"; exit 1; }
done
