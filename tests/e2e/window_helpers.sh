# Shell functions of the window's end-to-end tests; sourced, not run.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Polls a command until it succeeds, at most $1 seconds.
within() {
    seconds=$1; shift
    tries=$((seconds * 10))
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# The window's place and size on the X screen, in the screen's own pixels.
has_geometry() { # window x y width height
    [ "$(xwininfo -id "$1" | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | tr '\n' ' ')" = "$2 $3 $4 $5 " ]
}
expect_geometry() { # window x y width height
    within 5 has_geometry "$@" ||
        fail "window geometry is not $2,$3 $4x$5: $(xwininfo -id "$1" | grep -E 'Absolute|Width|Height' | tr -s ' \n' ' ')"
}

# Clicks at a point given in the window's own coordinates, the window at its stored place.
click_at() {
    xdotool mousemove --sync $((205 + $1)) $((154 + $2)) click 1
    sleep 0.2
}

# The visible X window of process $1 named exactly as the application title, once it
# is there (at most 20 seconds); fails when it is not.
window_of() {
    within 20 sh -c '[ -n "$(xdotool search --onlyvisible --pid "$1" --name "^Parkanleitung\$" 2>/dev/null)" ]' sh "$1" &&
        xdotool search --onlyvisible --pid "$1" --name '^Parkanleitung$' | head -n 1
}
