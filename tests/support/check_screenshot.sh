#!/bin/bash
# Runs a screenshot program on a virtual X display and checks each picture it was to take with
# check_picture.sh: written, at least the given size, many colours, and with --contrast, greys
# that deviate more than that. The program's own output comes first on the standard output.
#
#   check_screenshot.sh [--screen WxH] [--contrast D] --picture PNG WxH [--picture PNG WxH]... \
#       -- PROGRAM [ARGUMENT]...
set -eu
# The program's text and what the checks print are UTF-8, and a stock container sets no locale.
export LC_ALL=C.UTF-8
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    echo "the locale C.UTF-8 is missing, and the screenshots' text needs UTF-8"
    exit 1
fi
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
# -noreset: a server that resets whenever its last client leaves refuses some of the clients
# that connect while it does.
xvfb-run -a -s "-noreset -screen 0 ${screen}x24" "$@"

for i in "${!pngs[@]}"; do
    "$(dirname "$0")/check_picture.sh" "${pngs[$i]}" "${sizes[$i]}" "$contrast"
done
