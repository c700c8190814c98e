#!/bin/sh
# Records per second of `parkcalc --batch` on generated car records, on one core.
#   bench/batch_throughput.sh [records]     (after a build of build/)
set -eu
cd "$(dirname "$0")/.."
count=${1:-200000}
records=$(mktemp)
trap 'rm -f "$records"' EXIT
build/bench/make_car_records "$count" >"$records"
start=$(date +%s%N)
taskset -c 0 build/src/cli/parkcalc --batch --separator , <"$records" >/dev/null
end=$(date +%s%N)
echo "$count records in $(( (end - start) / 1000000 )) ms: $(( count * 1000000000 / (end - start) )) records/s"
