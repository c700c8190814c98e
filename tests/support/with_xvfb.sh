#!/bin/sh
# Runs a command in an X server of its own and gives back its status:
#   with_xvfb.sh SCREEN COMMAND [ARGUMENT...]      (SCREEN e.g. 1024x768x24)
# The server is a fresh Xvfb through xvfb-run (-a), its search for a free display
# starting at a number of this run's own, so that runs started together rarely meet.
# xvfb-run runs the command even when its server did not come up (another run took
# the display first); such a start is told apart, before the command runs, and tried
# again, up to three times. Standard input is closed.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 SCREEN COMMAND [ARGUMENT...]" >&2; exit 2; }
screen=$1
shift
for tool in xvfb-run xauth Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (./dev installs it)" >&2; exit 1; }
done
# 75: no server; anything else is the command's own status.
inside='xdotool getdisplaygeometry >/dev/null 2>&1 || exit 75; exec "$@"'
for attempt in 1 2 3; do
    status=0
    xvfb-run -n $((100 + ($$ + attempt) % 800)) -a -s "-screen 0 $screen -nolisten tcp" \
        sh -c "$inside" sh "$@" </dev/null || status=$?
    [ "$status" -ne 75 ] && exit "$status"
    echo "the X server did not start (attempt $attempt)" >&2
done
echo "no X server could be started" >&2
exit 1
