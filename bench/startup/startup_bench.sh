#!/bin/sh
# Start-up time (exec to the window being mapped) and peak RSS of Parkanleitung
# against the reference window with the same controls and no logic, and against an
# empty Qt window, in alternating runs under one Xvfb. Prints medians and ratios.
#   bench/startup/startup_bench.sh [BUILD_DIR [ROUNDS]]    (default: build 30)
# Targets: start and peak RSS each at most 1.10 times the reference's.
set -eu

build=$(cd "${1:-build}" && pwd)
rounds=${2:-30}

if [ "${BENCH_INSIDE_X:-}" != 1 ]; then
    exec sh "$(dirname "$0")/../../tests/support/with_xvfb.sh" 1024x768x24 \
        env BENCH_INSIDE_X=1 sh "$0" "$build" "$rounds"
fi

timer=$build/bench/map_timer
program=$build/src/gui/Parkanleitung
reference=$build/bench/reference_window
for file in "$timer" "$program" "$reference"; do
    [ -x "$file" ] || { echo "missing $file: build the default or test preset first" >&2; exit 1; }
done

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
# Qt's own run-time folder, so that it has nothing to complain about.
XDG_RUNTIME_DIR=$results/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR

measure() { # name command...
    name=$1; shift
    "$timer" "$@" >>"$results/$name"
}

# One warm-up round, not counted, then rounds in a rotating order.
"$timer" "$program" >/dev/null
"$timer" "$reference" >/dev/null
"$timer" "$reference" empty >/dev/null
i=0
while [ "$i" -lt "$rounds" ]; do
    case $((i % 3)) in
        0) measure program "$program"; measure reference "$reference"; measure empty "$reference" empty ;;
        1) measure reference "$reference"; measure empty "$reference" empty; measure program "$program" ;;
        2) measure empty "$reference" empty; measure program "$program"; measure reference "$reference" ;;
    esac
    i=$((i + 1))
done

median() { # file column
    sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

start_p=$(median "$results/program" 1); rss_p=$(median "$results/program" 2)
start_r=$(median "$results/reference" 1); rss_r=$(median "$results/reference" 2)
start_e=$(median "$results/empty" 1); rss_e=$(median "$results/empty" 2)

echo "medians of $rounds runs each (start: exec to MapNotify; peak RSS)"
printf '%-22s %10s %14s\n' program "start ms" "peak RSS KiB"
printf '%-22s %10s %14s\n' Parkanleitung "$start_p" "$rss_p"
printf '%-22s %10s %14s\n' "reference window" "$start_r" "$rss_r"
printf '%-22s %10s %14s\n' "empty Qt window" "$start_e" "$rss_e"
awk -v sp="$start_p" -v sr="$start_r" -v se="$start_e" -v rp="$rss_p" -v rr="$rss_r" -v re="$rss_e" 'BEGIN {
    printf "Parkanleitung / reference: start %.3f, peak RSS %.3f (targets <= 1.10)\n", sp / sr, rp / rr
    printf "Parkanleitung / empty window: start %.3f, peak RSS %.3f\n", sp / se, rp / re
    exit (sp / sr > 1.10 || rp / rr > 1.10) ? 1 : 0
}'
