#!/bin/bash
# Records per second of `parkcalc --batch` on generated car records, by wall-clock time
# and by the CPU time it used, which a busy machine disturbs less. One thread runs
# pinned to one core (taskset); each further --jobs count runs on that many cores.
# Other parkcalc builds (say, one of an older commit) can be measured in the same run
# on the same records, side by side.
#   bench/batch_throughput.sh [records [jobs...]]     (after a build of build/)
#   PARKCALC="build/src/cli/parkcalc /tmp/old/parkcalc" bench/batch_throughput.sh 1000000 1 15
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-200000}
shift || true
jobs_list=${*:-1}
programs=${PARKCALC:-build/src/cli/parkcalc}
records=$(mktemp)
trap 'rm -f "$records"' EXIT
build/bench/make_car_records "$count" >"$records"
TIMEFORMAT='%R %U %S'
for program in $programs; do
    for jobs in $jobs_list; do
        cores="0-$((jobs - 1))"
        # Without the option for one thread, so that builds from before --jobs run too.
        threads=()
        [ "$jobs" -eq 1 ] || threads=(--jobs "$jobs")
        read -r wall user sys < <({ time taskset -c "$cores" "$program" --batch --separator , "${threads[@]}" \
            <"$records" >/dev/null; } 2>&1)
        awk -v p="$program" -v j="$jobs" -v n="$count" -v wall="$wall" -v cpu="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" 'BEGIN {
            printf "%s --jobs %d: %d records: %.2f s wall, %.0f records/s; %.2f s CPU, %.0f records/s\n", p, j, n, wall, n / wall, cpu, n / cpu
        }'
    done
done
