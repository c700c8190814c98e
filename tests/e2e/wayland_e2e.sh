#!/bin/sh
# The window program on a Wayland desktop, in a headless weston of its own:
# - with an X server beside it (DISPLAY and WAYLAND_DISPLAY, as under XWayland) it
#   opens on X11 at its stored place 205,154, whether XDG_SESSION_TYPE says wayland
#   or not; so it does with DISPLAY and XDG_SESSION_TYPE=wayland alone, also on a Qt
#   without its Wayland plugin; "Beenden" ends it with status 0;
# - on Wayland alone it opens there, frameless at its stored size, under the desktop
#   file's id as app id, with its title, and stays up; the compositor places it.
# It writes nothing to standard error in any of these.
#   wayland_e2e.sh PROGRAM QT_PLUGINS   (QT_PLUGINS: the folder of Qt's plugins)
# Starts its own Xvfb (tests/support/with_xvfb.sh). Missing tools make it fail, never skip.
set -eu

. "$(dirname "$0")/window_helpers.sh"

if [ "${E2E_INSIDE_X:-}" != 1 ]; then
    [ $# -eq 2 ] || fail "usage: $0 PROGRAM QT_PLUGINS"
    for tool in weston xwininfo; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (./dev installs it)"
    done
    exec sh "$(dirname "$0")/../support/with_xvfb.sh" 1024x768x24 env E2E_INSIDE_X=1 sh "$0" "$@"
fi

program=$1
work=$(mktemp -d)
weston=
pid=
trap 'kill $pid $weston 2>/dev/null || true; rm -rf "$work"' EXIT
without_wayland=$(sh "$(dirname "$0")/without_wayland.sh" "$program" "$2" "$work/no-wayland")

# The compositor's socket lives in a runtime folder only its user may enter.
runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=parkanleitung-$$
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" \
    weston --no-config --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
within 10 test -S "$runtime/$socket" || fail "weston did not start: $(cat "$work/weston.log")"

expect_no_errors() { # what
    [ ! -s "$work/errors" ] || fail "$1: standard error reads: $(cat "$work/errors")"
}

# Each case: a name, the program, and the environment beside the X server's DISPLAY.
while IFS='|' read -r what binary settings; do
    # shellcheck disable=SC2086 # the settings are meant to split into words
    env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" $settings \
        "$binary" </dev/null 2>"$work/errors" &
    pid=$!
    window=$(window_of "$pid") || fail "$what: the window did not appear; standard error: $(cat "$work/errors")"
    expect_geometry "$window" 205 154 512 318
    click_at 465 288 # Beenden
    # Away again: a move to where the pointer is already waits in vain for the motion.
    xdotool mousemove 0 0
    status=0
    within 10 sh -c '! kill -0 "$1"' sh "$pid" || fail "$what: Beenden did not end the program"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$what: exit status $status after Beenden"
    expect_no_errors "$what"
    echo "$what: on X11 at 205,154, nothing on standard error"
done <<EOF
X11 and Wayland|$program|WAYLAND_DISPLAY=$socket
X11 and Wayland in a Wayland session|$program|WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
X11 in a Wayland session|$program|XDG_SESSION_TYPE=wayland
X11 in a Wayland session without Qt's Wayland plugin|$without_wayland|XDG_SESSION_TYPE=wayland
EOF

# Wayland alone. The client's protocol log shows the window; any other line on
# standard error is a message of the program or of Qt.
env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
    WAYLAND_DEBUG=client "$program" </dev/null 2>"$work/protocol" &
pid=$!
# Frameless: the window's geometry and its picture are the stored 512x318.
shown() {
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id("de\.parkanleitung\.Parkanleitung")' "$work/protocol" &&
        grep -q 'xdg_toplevel@[0-9]*\.set_title("Parkanleitung")' "$work/protocol" &&
        grep -q 'xdg_surface@[0-9]*\.set_window_geometry(0, 0, 512, 318)' "$work/protocol" &&
        grep -q 'create_buffer(new id wl_buffer@[0-9]*, 0, 512, 318,' "$work/protocol" &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/protocol"
}
within 20 shown ||
    fail "on Wayland alone no frameless 512x318 window titled Parkanleitung with the app id de.parkanleitung.Parkanleitung was shown"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "on Wayland alone the program ended: $(grep -v '^\[ *[0-9.]*\] ' "$work/protocol")"
grep -v '^\[ *[0-9.]*\] ' "$work/protocol" >"$work/errors" || true
expect_no_errors "Wayland alone"
echo "Wayland alone: the window is shown under its app id and stays up, nothing on standard error"
