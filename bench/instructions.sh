#!/bin/bash
# Instructions a `parkcalc --batch` record costs, for this tree's build and another's,
# counted by valgrind's cachegrind: unlike a timing, the count does not move with what
# else the machine does, so a small change shows even on a busy or shared machine. The
# start-up (reading the tables of the trigonometry, for one) cancels out: the figure is
# the difference between runs on 2N and on N generated cars, divided by N.
#   bench/instructions.sh OTHER_BUILD [N]      e.g. bench/instructions.sh /tmp/before/build
set -euo pipefail
cd "$(dirname "$0")/.."
other=${1:?the other build directory}
count=${2:-10000}
once=$(mktemp)
twice=$(mktemp)
trap 'rm -f "$once" "$twice"' EXIT
build/tests/support/make_batch_records --cars $((2 * count)) >"$twice"
head -n "$count" "$twice" >"$once"
instructions() {
    valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
        "$1/src/cli/parkcalc" --batch --separator , <"$2" 2>&1 >/dev/null |
        awk '/I *refs/ { gsub(",", "", $4); print $4 }'
}
for tree in build "$other"; do
    awk -v tree="$tree" -v n="$count" -v a="$(instructions "$tree" "$once")" -v b="$(instructions "$tree" "$twice")" \
        'BEGIN { printf "%-28s %.0f instructions a record\n", tree, (b - a) / n }'
done
