#!/bin/sh
# Feeds the same generated records to `parkcalc --batch`, as JSON lines and as CSV, as
# built for x86-64 (the host), i386 and aarch64 (under qemu-user) and requires
# byte-identical output: once the records alone, once a tenth as many realistic cars
# with a measured gap each, whose figures take the longest arithmetic of the
# manoeuvre's. Run from the top of the source tree after the test, cross-i386 and
# cross-aarch64 builds. Size: PARKANLEITUNG_CROSS_RECORDS records (default 100000).
set -eu
. "$(dirname "$0")/../support/same_answers.sh"
count="${PARKANLEITUNG_CROSS_RECORDS:-100000}"
work=build/cross/batch
mkdir -p "$work"
build/tests/support/make_batch_records "$count" >"$work/plain.tsv"
build/tests/support/make_batch_records --cars --gaps $((count / 10)) >"$work/gap.tsv"
for set in plain gap; do
    # The same texts as CSV records, the fields between semicolons.
    tr '\t' ';' <"$work/$set.tsv" >"$work/$set.csv"
done

run() {
    set=$1 name=$2
    shift 2
    expected=$(wc -l <"$work/$set.tsv")
    started=$(date +%s)
    "$@" --batch --separator , <"$work/$set.tsv" >"$work/$set.$name.jsonl"
    "$@" --batch --csv --separator , <"$work/$set.csv" >"$work/$set.$name.out.csv"
    lines=$(wc -l <"$work/$set.$name.jsonl")
    if [ "$lines" -ne "$expected" ]; then
        echo "parkcalc on $name answered $lines of $expected $set records" >&2
        exit 1
    fi
    echo "parkcalc on $name: $expected $set records twice in $(($(date +%s) - started)) s"
}

for set in plain gap; do
    run "$set" x86-64 build/src/cli/parkcalc
    run "$set" i386 build/cross/i386/src/cli/parkcalc
    run "$set" aarch64 qemu-aarch64 build/cross/aarch64/src/cli/parkcalc
    for arch in i386 aarch64; do
        same_answers "$work" "$set" x86-64 "$arch" "parkcalc on $arch" x86-64
        echo "$arch: identical to x86-64 on the $set records"
    done
done
