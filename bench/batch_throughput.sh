#!/bin/bash
# Records per second of `parkcalc --batch` on generated car records, once for each
# --jobs count given, side by side on the same records: by wall-clock time, by the CPU
# time used (which a busy machine disturbs less), and the speed-up over the first
# count. The machine's load before each run is printed with it: others' work skews
# the wall-clock figures.
#   bench/batch_throughput.sh [records [jobs...]]     (after a build of build/)
#   e.g. bench/batch_throughput.sh 1000000 1 15
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-200000}
shift $(($# > 0 ? 1 : 0))
counts=("${@:-1}")
records=$(mktemp)
trap 'rm -f "$records"' EXIT
build/tests/support/make_batch_records --cars "$count" >"$records"
TIMEFORMAT='%R %U %S'
first=""
for jobs in "${counts[@]}"; do
    load=$(cut -d' ' -f1 /proc/loadavg)
    read -r wall user sys < <({ time build/src/cli/parkcalc --batch --separator , --jobs "$jobs" \
        <"$records" >/dev/null; } 2>&1)
    first=${first:-$wall}
    awk -v n="$count" -v jobs="$jobs" -v wall="$wall" -v cpu="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" \
        -v first="$first" -v load="$load" 'BEGIN {
        printf "--jobs %d, %d records: %.2f s wall, %.0f records/s; %.2f s CPU, %.0f records/s; %.1fx; load %s\n",
            jobs, n, wall, n / wall, cpu, n / cpu, first / wall, load
    }'
done
