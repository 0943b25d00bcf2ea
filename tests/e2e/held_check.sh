#!/bin/sh
# The session's check that the X server holds no key or button down, on a virtual X display: it
# passes with nothing held, names a key and a button held, and fails with a message, never in
# silence, when xinput cannot tell: missing, failing, listing no devices or unable to read one.
#   held_check.sh
set -eu

# shellcheck source=tests/e2e/session.sh
. "$(dirname "$0")/session.sh"
stubs="$work/stubs"
mkdir -p "$stubs"

# Runs the check with $1 as the path; prints what it printed and fails when it failed.
probe() {
    (
        PATH="$1"
        check_nothing_held "probe"
    )
}

# Expects the check to fail with a line that holds $2; $1 names the case. xinput is the real one
# without $3, none at all on the path when $3 is "none", else a script of the commands $3.
expect_failure() {
    folder="$stubs/$1"
    mkdir -p "$folder"
    path="$PATH"
    if [ "${3:-}" = none ]; then
        # What the check runs besides xinput.
        for tool in cat grep sed sort tr; do
            ln -s "$(command -v "$tool")" "$folder/"
        done
        path="$folder"
    elif [ -n "${3:-}" ]; then
        printf '#!/bin/sh\n%s\n' "$3" >"$folder/xinput"
        chmod +x "$folder/xinput"
        path="$folder:$PATH"
    fi
    if said=$(probe "$path"); then
        fail "$1: the check passed"
    fi
    case "$said" in
    *"FAIL: probe: "*"$2"*) echo "$1: failed as it should: $(echo "$said" | head -n 1)" ;;
    *) fail "$1: the check failed without saying \"$2\": $said" ;;
    esac
}

said=$(probe "$PATH") || fail "nothing held: the check failed: $said"
echo "nothing held: passed"

xdotool keydown shift
expect_failure "shift held" "the X server holds down key "
xdotool keyup shift
xdotool mousedown 1
expect_failure "button held" "the X server holds down button 1"
xdotool mouseup 1

real=$(command -v xinput)
expect_failure "xinput missing" "cannot tell whether the X server holds a key down" none
expect_failure "xinput failing" "cannot tell" 'echo "unable to connect to X server" >&2; exit 1'
expect_failure "no devices" "xinput lists no keyboard" 'exit 0'
expect_failure "a device unreadable" "xinput cannot read the device" \
    "[ \"\$1\" = query-state ] && { echo \"unable to find device \$2\" >&2; exit 1; }; exec $real \"\$@\""

said=$(probe "$PATH") || fail "nothing held again: the check failed: $said"
echo "PASS: the held-key check passes only when xinput tells that nothing is held"
