#!/bin/sh
# The window program started where no window system can be reached: no display at
# all, and a display that nobody serves. Either way it says so in German on standard
# error, writes nothing else, and ends with status 1.
#   no_display.sh PROGRAM
set -eu

fail() { echo "FAIL: $*" >&2; exit 1; }

[ $# -eq 1 ] || fail "usage: $0 PROGRAM"
program=$1
expected="$(basename "$program"): Dieses Programm braucht eine grafische Oberfläche, es wurde aber keine gefunden."
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# A display number no X server of this machine serves.
unserved=:$((5000 + $$ % 1000))
while [ -e "/tmp/.X11-unix/X${unserved#:}" ]; do unserved=:$((${unserved#:} + 1)); done

for display in "" "$unserved"; do
    status=0
    if [ -z "$display" ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" </dev/null >/dev/null 2>"$errors" || status=$?
    else
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" </dev/null >/dev/null 2>"$errors" ||
            status=$?
    fi
    [ "$status" -eq 1 ] || fail "exit status $status with DISPLAY='$display', not 1"
    [ "$(cat "$errors")" = "$expected" ] ||
        fail "with DISPLAY='$display' standard error reads: $(cat "$errors")"
done
echo "without a display: the German message and status 1"
