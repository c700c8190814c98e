#!/bin/bash
# parkcalc --batch --jobs N against N processes on slices of the same records: the
# records split by lines into N slices, N separate `parkcalc --batch` run side by
# side, each on its slice into a file of its own, against one `--jobs N` into one
# file. Both write into files of DIR (by default a new folder in $TMPDIR), removed
# before each run. Generated car records, JSON and CSV; each figure the median of
# ROUNDS runs, taken in turn, and the ratio of the throughputs (100 % = as fast as
# the processes). The machine's load before the runs is printed with them.
#   bench/batch_slices.sh [records [jobs [rounds [dir]]]]     (after a build of build/)
#   e.g. bench/batch_slices.sh 1000000 15 7
# PARKCALC names another build's parkcalc to measure instead.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000000}
jobs=${2:-15}
rounds=${3:-5}
work=$(mktemp -d "${4:-${TMPDIR:-/tmp}}/batch_slices.XXXXXX")
trap 'rm -rf "$work"' EXIT
parkcalc=${PARKCALC:-$PWD/build/src/cli/parkcalc}
build/tests/support/make_batch_records --cars "$count" >"$work/records.tsv"
tr '\t' ';' <"$work/records.tsv" >"$work/records.csv"
split -n "l/$jobs" -d -a 3 "$work/records.tsv" "$work/slice.tsv."
split -n "l/$jobs" -d -a 3 "$work/records.csv" "$work/slice.csv."

# Seconds of wall-clock time the command took.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", b - a }'
}
# parkcalc's options for the format.
options() { if [ "$1" = csv ]; then echo --batch --csv --separator ,; else echo --batch --separator ,; fi; }
processes() {
    local slice
    for slice in "$work"/slice."$1".???; do
        # shellcheck disable=SC2046
        "$parkcalc" $(options "$1") <"$slice" >"$slice.out" &
    done
    wait
}
threads() {
    # shellcheck disable=SC2046
    "$parkcalc" $(options "$1") --jobs "$jobs" <"$work/records.$1" >"$work/all.out"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "$count records, $jobs processes against --jobs $jobs, $rounds rounds, into $work; load $(cut -d' ' -f1-3 /proc/loadavg)"
for format in tsv csv; do
    : >"$work/p.times"
    : >"$work/t.times"
    for ((round = 0; round < rounds; ++round)); do
        rm -f "$work"/*.out
        seconds processes "$format" >>"$work/p.times"
        rm -f "$work"/*.out
        seconds threads "$format" >>"$work/t.times"
    done
    p=$(median <"$work/p.times")
    t=$(median <"$work/t.times")
    awk -v f="$([ "$format" = tsv ] && echo JSON || echo CSV)" -v n="$count" -v p="$p" -v t="$t" -v j="$jobs" 'BEGIN {
        printf "%-4s %d processes: %.3f s, %.0f records/s; --jobs %d: %.3f s, %.0f records/s; %.0f %%\n",
            f, j, p, n / p, j, t, n / t, 100 * p / t
    }'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
