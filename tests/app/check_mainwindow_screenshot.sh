#!/bin/sh
# Runs the main window screenshot program through the shared check, which sees that both pictures
# show a window of at least the main window's size with content, and checks that write mode
# differs from read mode.
set -eu
program="$1"
read_png="$2"
write_png="$3"
"$(dirname "$0")/../support/check_screenshot.sh" --screen 1280x1024 \
    --picture "$read_png" 750x553 --picture "$write_png" 750x553 \
    -- "$program" "$read_png" "$write_png"
difference=$(compare -metric AE "$read_png" "$write_png" null: 2>&1 || true)
echo "pixels that differ between the modes: $difference"
[ "${difference%%.*}" -gt 500 ] || { echo "write mode looks like read mode"; exit 1; }
