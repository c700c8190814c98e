#!/bin/bash
# Records per second of `parkcalc --batch` (single-threaded) on generated car records,
# by wall-clock time and by the CPU time it used, which a busy machine disturbs less.
#   bench/batch_throughput.sh [records]     (after a build of build/)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-200000}
records=$(mktemp)
trap 'rm -f "$records"' EXIT
build/tests/support/make_batch_records --cars "$count" >"$records"
TIMEFORMAT='%R %U %S'
read -r wall user sys < <({ time build/src/cli/parkcalc --batch --separator , <"$records" >/dev/null; } 2>&1)
awk -v n="$count" -v wall="$wall" -v cpu="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" 'BEGIN {
    printf "%d records: %.2f s wall, %.0f records/s; %.2f s CPU, %.0f records/s\n", n, wall, n / wall, cpu, n / cpu
}'
