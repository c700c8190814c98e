#!/bin/sh
# The window program started where no window system can be reached: no display at
# all, an X display that nobody serves, a Wayland display that nobody serves, both,
# and a Wayland session on a Qt without its Wayland plugin. Each time it says in
# German on standard error what it tried and Qt's reason, writes nothing else, and
# ends with status 1.
#   no_display.sh PROGRAM QT_PLUGINS   (QT_PLUGINS: the folder of Qt's plugins)
set -eu

fail() { echo "FAIL: $*" >&2; exit 1; }

[ $# -eq 2 ] || fail "usage: $0 PROGRAM QT_PLUGINS"
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A display number no X server of this machine serves.
unserved=:$((5000 + $$ % 1000))
while [ -e "/tmp/.X11-unix/X${unserved#:}" ]; do unserved=:$((${unserved#:} + 1)); done

without_wayland=$(sh "$(dirname "$0")/without_wayland.sh" "$program" "$2" "$work/no-wayland")

name=$(basename "$program")
headline="$name: Dieses Programm braucht eine grafische Oberfläche, konnte aber keine öffnen."
x_unserved="Versucht: „xcb“ – Qt meldet: „could not connect to display $unserved“"
wayland_unserved="Versucht: „wayland“ – Qt meldet: „Failed to create wl_display (No such file or directory)“"

# Each case: a name, the environment beyond XDG_RUNTIME_DIR, the program, and the
# message expected, lines separated by "|".
cases="no display||$program|$headline|Weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.|Versucht: „xcb“ – Qt meldet: „could not connect to display“
X display unserved|DISPLAY=$unserved|$program|$headline|$x_unserved
Wayland display unserved|WAYLAND_DISPLAY=nobody|$program|$headline|$wayland_unserved
both unserved|DISPLAY=$unserved WAYLAND_DISPLAY=nobody|$program|$headline|$x_unserved|$wayland_unserved
Wayland session without the plugin|WAYLAND_DISPLAY=nobody XDG_SESSION_TYPE=wayland|$without_wayland|$headline|Versucht: „wayland“ – das Qt-Plugin dafür ist nicht installiert (Debian-Paket qt6-wayland)."

echo "$cases" | while IFS='|' read -r what settings binary expected; do
    expected=$(echo "$expected" | tr '|' '\n')
    status=0
    # shellcheck disable=SC2086 # the settings are meant to split into words
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" \
        $settings "$binary" </dev/null >"$work/out" 2>"$work/errors" || status=$?
    [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1"
    [ ! -s "$work/out" ] || fail "$what: standard output reads: $(cat "$work/out")"
    [ "$(cat "$work/errors")" = "$expected" ] ||
        fail "$what: standard error reads:
$(cat "$work/errors")
expected:
$expected"
    echo "$what: the German message naming what was tried, and status 1"
done
