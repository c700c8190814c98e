#!/bin/bash
# parkcalc --batch against the plain programs of bench/plain/ (the x87 program, exact
# but for glibc's sine, and the same in double, inexact), side by side on one pinned
# core: generated cars (3 % of the fields with a decimal comma, 2 % of the records
# failing) as JSON lines and as CSV, in interleaved rounds, by CPU time (user and
# system: writing is part of the work); each figure the median of the rounds. Then
# the instructions a record costs in each stage of parkcalc (valgrind's callgrind,
# the difference between runs on 2N and N cars, so start-up cancels out) and in all
# of each program (valgrind computes the x87's long double in double precision: the
# x87 program runs the same instructions there, not to the same figures).
#   bench/versus_plain.sh [CARS [ROUNDS [CORE [N]]]]    (after a build of build/ on x86)
#   e.g. bench/versus_plain.sh 200000 5 3 2000
# PARKCALC names another build's parkcalc to measure against the same programs (the
# stages it does not have count 0).
set -euo pipefail
cd "$(dirname "$0")/.."
cars=${1:-200000}
rounds=${2:-5}
core=${3:-3}
count=${4:-2000}
work=$(mktemp -d "${TMPDIR:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp)}/versus_plain.XXXXXX")
trap 'rm -rf "$work"' EXIT
build/bench/make_bench_cars "$cars" >"$work/cars.tsv"
build/bench/make_bench_cars --csv "$cars" >"$work/cars.csv"

parkcalc=("${PARKCALC:-build/src/cli/parkcalc}" --batch --separator ,)
x87=(build/bench/plain_batch)
double=(build/bench/plain_batch --double)
# The words of a program's command for a format.
command_of() {
    local program=$1 format=$2
    local -n words=$program
    echo "${words[*]}$([ "$format" = csv ] && echo ' --csv')"
}

# CPU seconds (user, system) of one run, pinned, its answers into a file in memory.
cpu_seconds() {
    local input=$1
    shift
    local TIMEFORMAT='%U %S'
    { time taskset -c "$core" "$@" <"$input" >"$work/answers"; } 2>&1
}

declare -A user system
for ((round = 1; round <= rounds; ++round)); do
    for format in json csv; do
        input=$work/cars.$([ "$format" = csv ] && echo csv || echo tsv)
        for program in parkcalc x87 double; do
            # shellcheck disable=SC2046
            read -r u s < <(cpu_seconds "$input" $(command_of "$program" "$format"))
            user[$program.$format]+="$u "
            system[$program.$format]+="$s "
        done
    done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
rate() {  # records per second of the median CPU time
    local key=$1
    paste -d' ' <(echo "${user[$key]}" | tr ' ' '\n' | grep .) <(echo "${system[$key]}" | tr ' ' '\n' | grep .) |
        awk '{ print $1 + $2 }' | tr '\n' ' ' | median | awk -v n="$cars" '{ printf "%.0f", n / $1 }'
}
system_share() {
    local key=$1
    awk -v u="$(echo "${user[$key]}" | median)" -v s="$(echo "${system[$key]}" | median)" \
        'BEGIN { printf "%.0f %%", 100 * s / (u + s) }'
}

echo "$cars cars, $rounds rounds on core $core, records/s by CPU time (median); load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-16s %10s %12s %18s %16s %14s\n' output parkcalc "x87 program" "double (inexact)" "parkcalc / x87" "parkcalc sys"
for format in json csv; do
    p=$(rate parkcalc.$format) x=$(rate x87.$format) d=$(rate double.$format)
    printf '%-16s %10s %12s %18s %16s %14s\n' "$([ "$format" = csv ] && echo '--batch --csv' || echo '--batch JSON')" \
        "$p" "$x" "$d" "$(awk -v p="$p" -v x="$x" 'BEGIN { printf "%.2f", p / x }')" "$(system_share parkcalc.$format)"
done

# Inclusive instructions of each function named, for the run on these cars; the most
# of a name's entries, which callgrind_annotate splits by the files inlined into it.
profile() {
    local cars=$1 format=$2 program=$3
    # shellcheck disable=SC2046
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind" $(command_of "$program" "$format") \
        <"$cars" >/dev/null 2>/dev/null
    callgrind_annotate --inclusive=yes "$work/callgrind" 2>/dev/null
}
inclusive() {  # the cost of function $2 in the annotation $1
    awk -v name="$2" 'index($0, "PROGRAM TOTALS") && name == "TOTAL" { gsub(",", "", $1); print $1; found = 1; exit }
        index($0, ":" name "(") || index($0, ":" name " ") { gsub(",", "", $1); if ($1 + 0 > most) most = $1 + 0; found = 1 }
        END { print found ? most + 0 : 0 }' "$1" | head -n 1
}
for format in json csv; do
    if [ "$format" = csv ]; then
        build/bench/make_bench_cars --csv "$count" >"$work/once.cars"
        build/bench/make_bench_cars --csv $((2 * count)) >"$work/twice.cars"
    else
        build/bench/make_bench_cars "$count" >"$work/once.cars"
        build/bench/make_bench_cars $((2 * count)) >"$work/twice.cars"
    fi
    for program in parkcalc x87 double; do
        profile "$work/once.cars" "$format" "$program" >"$work/once.$format.$program"
        profile "$work/twice.cars" "$format" "$program" >"$work/twice.$format.$program"
    done
done

stage() {  # per record of function $1 in program $3's format $2
    awk -v a="$(inclusive "$work/once.$2.$3" "$1")" -v b="$(inclusive "$work/twice.$2.$3" "$1")" -v n="$count" \
        'BEGIN { printf "%.0f", (b - a) / n }'
}
echo
echo "instructions a record (callgrind, $((2 * count)) cars less $count), by stage of parkcalc:"
printf '%-52s %10s %10s\n' stage JSON CSV
declare -A of
for format in json csv; do
    total=$(stage TOTAL $format parkcalc)
    reading=$(stage calc::BatchCalculator::read $format parkcalc)
    # The whole run with its working for JSON, the figures alone for CSV.
    calculation=$(($(stage calc::BatchCalculator::guide $format parkcalc) + $(stage calc::BatchCalculator::figures $format parkcalc)))
    texts=$(stage calc::decimal $format parkcalc)
    # The batch's JSON writer reads and computes the record itself.
    json=$(stage answer::appendAnswerJson $format parkcalc)
    json=$((json > reading + calculation ? json - reading - calculation : 0))
    of[$format.reading]=$reading
    of[$format.calculation]=$((calculation - texts))
    of[$format.fast]=$(stage calc::fast::figures $format parkcalc)
    of[$format.texts]=$texts
    of[$format.json]=$json
    of[$format.rest]=$((total - reading - calculation - json))
    of[$format.throw]=$(stage __cxa_throw $format parkcalc)
    of[$format.total]=$total
    of[$format.x87]=$(stage TOTAL $format x87)
    of[$format.double]=$(stage TOTAL $format double)
done
row() { printf '%-52s %10s %10s\n' "$1" "${of[json.$2]}" "${of[csv.$2]}"; }
row "reading the texts (calc::BatchCalculator::read)" reading
row "calculation and lines, less the texts" calculation
row "of these, the fast path (calc::fast::figures)" fast
row "21-digit texts (calc::decimal)" texts
row "JSON (answer::appendAnswerJson)" json
row "the rest: records in, CSV rows, output" rest
row "of all these: failures thrown (__cxa_throw)" throw
row "parkcalc in all" total
row "x87 program in all" x87
row "double program in all" double
