#!/bin/sh
# End-to-end test of the real program in a real X server: the window's place and
# size (fixed, and kept on the screen when scaled), typing and clicking, the memo and the error box read back through the
# clipboard, the screenshot, and the exit status after "Beenden".
#   window_e2e.sh PROGRAM SCREENSHOT.png
# Starts its own Xvfb (tests/support/with_xvfb.sh). Missing tools make it fail, never skip.
set -eu

. "$(dirname "$0")/window_helpers.sh"

if [ "${E2E_INSIDE_X:-}" != 1 ]; then
    [ $# -eq 2 ] || fail "usage: $0 PROGRAM SCREENSHOT.png"
    for tool in xwininfo xclip import; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (./dev installs it)"
    done
    exec sh "$(dirname "$0")/../support/with_xvfb.sh" 1024x768x24 env E2E_INSIDE_X=1 sh "$0" "$@"
fi

program=$1
screenshot=$2
mkdir -p "$(dirname "$screenshot")"

clipboard() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }

expect_clipboard() {
    expected=$1 what=$2
    if ! within 5 sh -c '[ "$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null)" = "$1" ]' sh "$expected"; then
        printf 'expected %s:\n%s\ngot:\n%s\n' "$what" "$expected" "$(clipboard)" >&2
        fail "$what differs"
    fi
}

# The visible windows named exactly as the application title.
titled_windows() { xdotool search --onlyvisible --name '^Parkanleitung$' 2>/dev/null || true; }

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(window_of "$pid") || fail "the window did not appear"

expect_geometry "$window" 205 154 512 318
# Without a window manager to refuse it, the resize reaches the window itself.
xdotool windowsize "$window" 300 200
expect_geometry "$window" 205 154 512 318

# The focus starts in L; Tab walks through the fields in their order.
xdotool windowfocus --sync "$window"
sleep 0.3
for value in 4500 1800 2700 5500 500; do
    xdotool type --delay 20 "$value"
    xdotool key Tab
done
click_at 340 288 # Parkanleitung

guide='Die Parklücke muss mindestens eine Größe von 6415 mm haben.

Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht.

Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um 45 Grad gedreht hat.

Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder parallel zur Straße steht!'
xdotool mousemove 0 0
sleep 0.3
import -window "$window" "$screenshot" || fail "no screenshot"
click_at 300 150 # into the memo
xdotool key ctrl+a ctrl+c
expect_clipboard "$guide" "the memo's text"

# A text that is not a number: the box names it, with the application title as caption.
click_at 76 70 # into L
xdotool key ctrl+a
xdotool type --delay 20 4500mm
click_at 340 288
within 10 sh -c '[ "$(xdotool search --onlyvisible --name "^Parkanleitung\$" 2>/dev/null | wc -l)" -ge 2 ]' ||
    fail "no error box with the caption Parkanleitung"
box=$(titled_windows | grep -vx "$window" | head -n 1)
xdotool windowfocus --sync "$box"
sleep 0.3
xdotool key ctrl+c
rule=---------------------------
expect_clipboard "$rule
Parkanleitung
$rule
'4500mm' ist kein gültiger Fließkommawert.
$rule
OK   
$rule" "the error box's text"
xdotool key Return
within 5 sh -c '[ "$(xdotool search --onlyvisible --name "^Parkanleitung\$" 2>/dev/null | wc -l)" -eq 1 ]' ||
    fail "the error box did not close"

# The guide is still there, and nothing was added.
click_at 300 150
xdotool key ctrl+a ctrl+c
expect_clipboard "$guide" "the memo's text after the failure"

# A 10 MB paste into L (lines of 99 digits): the field keeps its first 32767
# characters, the window stays responsive, and the box quoting them fits the screen.
pasted=$(mktemp)
awk 'BEGIN { line = sprintf("%099d", 0); for (i = 0; i < 100000; i++) print line }' >"$pasted"
xclip -selection clipboard -i "$pasted"
click_at 76 70
xdotool key ctrl+a ctrl+v
click_at 340 288
within 10 sh -c '[ "$(xdotool search --onlyvisible --name "^Parkanleitung\$" 2>/dev/null | wc -l)" -ge 2 ]' ||
    fail "no error box within 10 s after a 10 MB paste"
box=$(titled_windows | grep -vx "$window" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    fail "the error box $WIDTH""x$HEIGHT at $X,$Y leaves the 1024x768 screen"
xdotool windowfocus --sync "$box"
sleep 0.3
import -window "$box" "${screenshot%.png}-long-error.png" || fail "no screenshot"
xdotool key ctrl+c
quoted=$(head -c 32767 "$pasted")
expect_clipboard "$rule
Parkanleitung
$rule
'$quoted' ist kein gültiger Fließkommawert.
$rule
OK   
$rule" "the long error box's text"
rm -f "$pasted"
xdotool key Return
within 5 sh -c '[ "$(xdotool search --onlyvisible --name "^Parkanleitung\$" 2>/dev/null | wc -l)" -eq 1 ]' ||
    fail "the long error box did not close"

click_at 465 288 # Beenden
status=0
within 10 sh -c '! kill -0 "$1"' sh "$pid" || fail "Beenden did not end the program"
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "exit status $status after Beenden"

# Text half as large again: through Qt's scaling (from the font DPI) and, with that
# off, through the layout's own. Either way everything grows by 1.5 and the window
# keeps its place on the screen.
scaled_screenshot=${screenshot%.png}-scaled.png
for scaling in "QT_FONT_DPI=144" "QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0"; do
    # shellcheck disable=SC2086 # the settings are meant to split into words
    env $scaling "$program" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    window=$(window_of "$pid") || fail "the window did not appear with $scaling"
    expect_geometry "$window" 205 154 768 477
    xdotool windowsize "$window" 300 200
    expect_geometry "$window" 205 154 768 477
    sleep 0.3
    import -window "$window" "$scaled_screenshot" || fail "no screenshot"
    kill "$pid"
    wait "$pid" || true
    trap - EXIT
done
echo "window end-to-end test passed; screenshots in $screenshot and $scaled_screenshot"
