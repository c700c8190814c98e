#!/bin/bash
# The two speed goals of the core, for this tree's build and another's, in one run on
# one core: a click's ComputeInstructions for the typical car, and `parkcalc --batch`
# on the same generated cars (by CPU time, which others' work on the machine disturbs
# less than the wall clock). The other build is any older checkout built with the
# test preset, e.g.
#   git worktree add /tmp/before <commit> && (cd /tmp/before && cmake --preset test &&
#       cmake --build --preset test --target calc_bench parkcalc)
#   bench/side_by_side.sh /tmp/before/build [records] [core]
set -euo pipefail
cd "$(dirname "$0")/.."
other=${1:?the other build directory}
count=${2:-200000}
core=${3:-2}
records=$(mktemp)
trap 'rm -f "$records"' EXIT
build/tests/support/make_batch_records --cars "$count" >"$records"
TIMEFORMAT='%U %S'
for round in 1 2 3; do
    for tree in build "$other"; do
        click=$(taskset -c "$core" "$tree/bench/calc_bench" --benchmark_filter='^BM_ComputeInstructions$' \
            --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
            awk '/_median/ { print $2, $3 }')
        read -r user sys < <({ time taskset -c "$core" "$tree/src/cli/parkcalc" --batch --separator , \
            <"$records" >/dev/null; } 2>&1)
        awk -v tree="$tree" -v round="$round" -v click="$click" -v n="$count" -v u="$user" -v s="$sys" \
            -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
            printf "round %d  %-28s click %s  batch %.0f records/s (CPU)  load %s\n", round, tree, click, n / (u + s), load
        }'
    done
done
