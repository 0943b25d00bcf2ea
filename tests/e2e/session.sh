# What the end-to-end scripts share, sourced by each before it does anything else: a UTF-8
# locale, the script run again on a virtual display of its own (with the same arguments), a
# temporary home with the journal's path in $journal, starting and quitting the program, and
# keys and text sent as a keyboard sends them, each checked. Expects $program, the program to
# start; $display_size sets the display's size (1280x1024 without).

# xdotool reads the text it types in the locale's encoding, and a stock container sets no
# locale: without UTF-8 it cannot type a letter beyond ASCII.
export LC_ALL=C.UTF-8
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    echo "FAIL: the locale C.UTF-8 is missing, and the keys typed need UTF-8"
    exit 1
fi

if [ -z "${QUILLORY_E2E_INSIDE:-}" ]; then
    export QUILLORY_E2E_INSIDE=1
    # -noreset: a server that resets whenever its last client leaves (each xdotool call, the
    # program between two starts) refuses some of the clients that connect while it does.
    exec xvfb-run -a -s "-noreset -screen 0 ${display_size:-1280x1024}x24" "$0" "$@"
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

# Starts openbox as the window manager when $1 is "openbox", and waits until it manages the
# display; nothing for "none".
window_manager() {
    [ "$1" = openbox ] || return 0
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    timeout 30 sh -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done' ||
        fail "openbox did not start"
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

# Waits up to $2 seconds (30 without) for the program's window $1 to go: unmapped or destroyed,
# as the server tells of that one window; false if it stays shown. Any other answer (a server
# busy or refusing) is asked again, never taken for the window gone.
await_gone() {
    for _ in $(seq 1 $((${2:-30} * 10))); do
        state=$(xwininfo -id "$1" 2>&1) || true
        case "$state" in
        *"Map State: IsViewable"*) ;;
        *"Map State:"* | *"No such window"*) return 0 ;;
        esac
        sleep 0.1
    done
    return 1
}

# Prints the keycodes and pointer buttons the X server holds down, one a line ("key 33",
# "button 1"), from every device that sends them to the display. False, with what went wrong on
# the standard error, when xinput cannot tell: a display always has a keyboard and a pointer.
held_down() {
    devices=$(xinput list --short 2>&1) || {
        echo "xinput cannot list the devices: $devices" >&2
        return 1
    }
    ids=$(echo "$devices" | sed -n 's/^.*id=\([0-9]*\)[[:space:]]*\[slave  *\(keyboard\|pointer\).*$/\1/p')
    for kind in keyboard pointer; do
        echo "$devices" | grep -q "slave  *$kind" || {
            echo "xinput lists no $kind: $devices" >&2
            return 1
        }
    done
    held=""
    for device in $ids; do
        state=$(xinput query-state "$device" 2>&1) || {
            echo "xinput cannot read the device $device: $state" >&2
            return 1
        }
        held="$held$(echo "$state" | sed -n 's/^[[:space:]]*\(key\|button\)\[\([0-9]*\)\]=down$/\1 \2/p')
"
    done
    printf '%s' "$held" | sed '/^$/d' | sort -u
}

# Fails when the X server holds a key or a button down, naming them, or when it cannot tell; $1
# tells when.
check_nothing_held() {
    held=$(held_down 2>"$work/held.err") ||
        fail "$1: cannot tell whether the X server holds a key down: $(cat "$work/held.err")"
    [ -z "$held" ] || fail "$1: the X server holds down $(echo "$held" | tr '\n' ',' | sed 's/,$//; s/,/, /g')"
}

# Runs xdotool with the arguments $2...; fails with $1 and what xdotool said when it fails or says
# anything at all (a key name it does not know it only warns of, and goes on without the key).
xdotool_checked() {
    what="$1"
    shift
    if ! said=$(xdotool "$@" 2>&1) || [ -n "$said" ]; then
        fail "$what: xdotool $*: ${said:-failed}"
    fi
}

# Starts the program and waits for its main window, whose id it leaves in $window.
start() {
    check_nothing_held "before run $1"
    "$program" >"$work/run$1.log" 2>&1 &
    pid=$!
    window=$(await_window '^Quillory$' 60) || fail "run $1: no main window"
    timeout 30 xdotool windowfocus --sync "$window" || fail "run $1: the main window took no focus"
}

# Presses the keys $2... in the window $1 as a keyboard does: the window takes the focus first,
# then the keys go through XTEST, whose releases reach the server whatever window has the focus
# by then. (Keys sent to a window by name go as synthetic events once it has lost the focus, as
# it does when a key opens another window: the server never sees the release and holds the key
# down into the next start.)
press() {
    to="$1"
    shift
    timeout 30 xdotool windowfocus --sync "$to" || fail "the window $to took no focus for $*"
    echo "$@" >>"$work/pressed"
    xdotool_checked "the keys $* in the window $to" key "$@"
}

# Types the text $2 in the window $1 as press presses keys, a character at a time.
type_in() {
    timeout 30 xdotool windowfocus --sync "$1" || fail "the window $1 took no focus for typing \"$2\""
    xdotool_checked "typing \"$2\" in the window $1" type --delay 25 "$2"
}

# Presses the keys $@ wherever the keyboard is, without giving any window the focus first: in an
# open menu, or to check that a window got the keyboard back by itself, as a person types on
# without a click.
press_where_focused() {
    echo "$@" >>"$work/pressed"
    xdotool_checked "the keys $* where the keyboard is" key "$@"
}

# Types the text $1 wherever the keyboard is, as press_where_focused presses keys.
type_where_focused() {
    xdotool_checked "typing \"$1\" where the keyboard is" type --delay 25 "$1"
}

# Presses the keys $2... in the window $1 when they close it, and releases them again: the window
# can go at the press, and a key still down then stays down. The caller checks what the press did.
press_closing() {
    to="$1"
    shift
    press "$to" "$@"
    xdotool_checked "releasing $*" keyup "$@"
}

# Quits with Ctrl+Q, releases every key the run pressed and waits for the program to end with
# 0; checks that the server holds nothing down before and after.
quit() {
    check_nothing_held "run $1, before quitting"
    press_closing "$window" ctrl+q
    # shellcheck disable=SC2046
    xdotool_checked "releasing the keys pressed" keyup $(tr ' ' '\n' <"$work/pressed" | sort -u)
    code=0
    timeout 60 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done" || fail "run $1: still running"
    wait "$pid" || code=$?
    pid=""
    [ "$code" -eq 0 ] || fail "run $1: exit code $code"
    [ ! -e "$journal.lock" ] || fail "run $1: the lock file stayed"
    check_nothing_held "after run $1"
}

# Waits up to 20 seconds for the number the command $3... prints to lie from $1 to $2, leaving
# the last one in $shown; true when it came to that.
await_between() {
    low="$1"
    high="$2"
    shift 2
    for _ in $(seq 1 100); do
        shown=$("$@")
        [ "$shown" -ge "$low" ] && [ "$shown" -le "$high" ] && return 0
        sleep 0.2
    done
    return 1
}

# Waits up to 30 seconds for a save to leave the journal holding a line that matches the pattern
# $1 as the dump program $dump (with the options $2...) shows it, and leaves that copy of the
# journal in $work/saved; false if none does.
await_saved() {
    pattern="$1"
    shift
    for _ in $(seq 1 150); do
        cp "$journal" "$work/saved" 2>/dev/null &&
            "$dump" "$@" "$work/saved" 2>/dev/null | grep -q "$pattern" && return 0
        sleep 0.2
    done
    return 1
}

# "Today's Entry", the first item of the toolbar under the menu bar.
click_todays_entry() {
    xdotool mousemove --window "$window" 50 47 click 1
}

# The height of the menu bar above the main window's content, which is 553 high at its first size.
menu_bar_height() {
    echo $(($(xwininfo -id "$window" | awk '/Height:/ {print $2}') - 553))
}

# The program's windows on the screen: the main window, and a menu while one is open.
shown_windows() {
    xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}

# Waits for a menu of the program to open, or to close; $1 tells the step.
await_menu() {
    await_between 2 9 shown_windows || fail "$1: no menu opened"
}
await_no_menu() {
    await_between 1 1 shown_windows || fail "$1: the menu stayed open"
}
