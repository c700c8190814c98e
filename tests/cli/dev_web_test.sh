#!/bin/sh
# ./dev web with a port it cannot have: a message at once, before any build, instead
# of Python's traceback; the same for a port that is no port.
#   dev_web_test.sh DEV
set -eu
dev=$1
work=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill "$holder"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A port taken by a listener of the test's own, which says its number once it listens.
mkfifo "$work/said"
python3 -c '
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(600)
' >"$work/said" &
holder=$!
read -r port <"$work/said"

expect() {
    want_status=$1 want_err=$2
    shift 2
    status=0
    "$dev" web "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" -eq "$want_status" ] || fail "./dev web $*: status $status, not $want_status"
    printf '%s\n' "$want_err" | cmp -s - "$work/err" || fail "./dev web $*: said $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "./dev web $*: wrote $(cat "$work/out")"
}

expect 1 "./dev web: port $port is in use; ./dev web --port N chooses another" --port "$port"
expect 1 "./dev web: port $port is in use; ./dev web --port N chooses another" "--port=$port"
for wrong in "" 0 08000 65536 123456 x8000 -1; do
    expect 2 "./dev web: --port needs a number from 1 to 65535" --port "$wrong"
done
expect 2 "usage: ./dev web [--port N]" --host 0.0.0.0
expect 2 "usage: ./dev web [--port N]" --port 8000 more
echo "ok"
