# What the end-to-end scripts share, sourced by each before it does anything else: the script
# run again on a virtual display of its own (with the same arguments), a temporary home with the
# journal's path in $journal, and starting and quitting the program. Expects $program, the
# program to start.

if [ -z "${QUILLORY_E2E_INSIDE:-}" ]; then
    export QUILLORY_E2E_INSIDE=1
    # -noreset: a server that resets whenever its last client leaves (each xdotool call, the
    # program between two starts) refuses some of the clients that connect while it does.
    exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-e2e-XXXXXX")
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR XDG_DATA_HOME
journal="$HOME/Documents/Quillory Database"

fail() {
    echo "FAIL: $*"
    for log in "$work"/run*.log; do
        [ -f "$log" ] && { echo "--- $log"; cat "$log"; }
    done
    exit 1
}

# Prints the id of a visible window of the program titled as the pattern $1 once there is one;
# false when the program ends or $2 seconds (30 without) pass first. Windows may go while the
# display is searched: a search that trips over one is made again.
await_window() {
    for _ in $(seq 1 $((${2:-30} * 10))); do
        found=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null |
            head -n 1) || true
        [ -n "$found" ] && { echo "$found"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds (30 without) for the program's window $1 to go; false if it stays. A
# search that trips over a window going while the display is searched fails with an X error and
# lists nothing: it is made again rather than taken for the window gone.
await_gone() {
    for _ in $(seq 1 $((${2:-30} * 10))); do
        shown=$(xdotool search --onlyvisible --pid "$pid" 2>"$work/search.err") || true
        if ! grep -q "X Error" "$work/search.err"; then
            echo "$shown" | grep -qx "$1" || return 0
        fi
        sleep 0.1
    done
    return 1
}

# Starts the program and waits for its main window, whose id it leaves in $window.
start() {
    "$program" >"$work/run$1.log" 2>&1 &
    pid=$!
    window=$(await_window '^Quillory$' 60) || fail "run $1: no main window"
    timeout 30 xdotool windowfocus --sync "$window" || fail "run $1: the main window took no focus"
}

# Presses the keys $2 in the window $1 when they close it. The window can go at the press, before
# xdotool sends the release, which then fails on a window that is no more: that is no failure, and
# the caller checks what the press did.
press_closing() {
    xdotool key --window "$1" "$2" 2>/dev/null || true
}

# Quits with Ctrl+Q and waits for the program to end with 0.
quit() {
    press_closing "$window" ctrl+q
    # The window goes at the press, and xdotool may stop before the releases: keys left down
    # would repeat into the next start's window as another Ctrl+Q.
    sleep 0.2
    xdotool keyup ctrl q
    code=0
    timeout 60 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done" || fail "run $1: still running"
    wait "$pid" || code=$?
    pid=""
    [ "$code" -eq 0 ] || fail "run $1: exit code $code"
    [ ! -e "$journal.lock" ] || fail "run $1: the lock file stayed"
}

# "Today's Entry", the first item of the toolbar under the menu bar.
click_todays_entry() {
    xdotool mousemove --window "$window" 50 47 click 1
}
