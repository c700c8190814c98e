#!/bin/sh
# Runs a command in an X server of its own and gives back its status:
#   with_xvfb.sh SCREEN COMMAND [ARGUMENT...]      (SCREEN e.g. 1024x768x24)
# The server is a fresh Xvfb that takes a free display number itself (-displayfd), so
# that runs started together never share a server, which the first to end would take
# from the others; only this run's cookie opens it. Standard input is closed.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 SCREEN COMMAND [ARGUMENT...]" >&2; exit 2; }
screen=$1
shift
for tool in Xvfb xauth; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (./dev installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
server=
trap 'if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

# The server reads every cookie of its file, whatever display it is written for.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$work/server"
: >"$work/client"
xauth -q -f "$work/server" add :0 . "$cookie"
Xvfb -displayfd 3 -auth "$work/server" -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" </dev/null \
    >"$work/log" 2>&1 &
server=$!
tries=100
until grep -q '^[0-9][0-9]*$' "$work/display"; do
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "no X server could be started: $(cat "$work/log")" >&2
        exit 1
    fi
    sleep 0.1
done
display=:$(cat "$work/display")
export XAUTHORITY="$work/client"
xauth -q add "$display" . "$cookie"

status=0
DISPLAY=$display "$@" </dev/null || status=$?
exit "$status"
