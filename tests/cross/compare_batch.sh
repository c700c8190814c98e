#!/bin/sh
# Feeds the same generated records to `parkcalc --batch`, as JSON lines and as CSV, as
# built for x86-64 (the host), i386 and aarch64 (under qemu-user) and requires
# byte-identical output. Run from the top of the source tree after the test,
# cross-i386 and cross-aarch64 builds. Size: PARKANLEITUNG_CROSS_RECORDS records
# (default 100000).
set -eu
count="${PARKANLEITUNG_CROSS_RECORDS:-100000}"
work=build/cross/batch
mkdir -p "$work"
build/tests/support/make_batch_records "$count" >"$work/records.tsv"
# The same texts as CSV records, the fields between semicolons.
tr '\t' ';' <"$work/records.tsv" >"$work/records.csv"

run() {
    name=$1
    shift
    started=$(date +%s)
    "$@" --batch --separator , <"$work/records.tsv" >"$work/$name.jsonl"
    "$@" --batch --csv --separator , <"$work/records.csv" >"$work/$name.csv"
    lines=$(wc -l <"$work/$name.jsonl")
    if [ "$lines" -ne "$count" ]; then
        echo "parkcalc on $name answered $lines of $count records" >&2
        exit 1
    fi
    echo "parkcalc on $name: $count records twice in $(($(date +%s) - started)) s"
}

run x86-64 build/src/cli/parkcalc
run i386 build/cross/i386/src/cli/parkcalc
run aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu build/cross/aarch64/src/cli/parkcalc
for arch in i386 aarch64; do
    for output in jsonl csv; do
        if ! cmp "$work/x86-64.$output" "$work/$arch.$output"; then
            echo "parkcalc on $arch differs from x86-64 ($output); first differing records:" >&2
            diff "$work/x86-64.$output" "$work/$arch.$output" | head -n 10 >&2
            exit 1
        fi
    done
    echo "$arch: identical to x86-64"
done
