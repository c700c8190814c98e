#!/bin/sh
# Feeds the same generated records to `parkcalc --batch`, as JSON lines and as CSV, as
# built natively and as built for WebAssembly (run by node) and requires
# byte-identical output: once the records alone, once a tenth as many realistic cars
# with a measured gap each, whose figures take the longest arithmetic of the
# manoeuvre's.
# Arguments: make_batch_records, the native parkcalc, the wasm parkcalc.js, a work
# folder. Size: PARKANLEITUNG_WEB_RECORDS records (default 100000).
set -eu
. "$(dirname "$0")/../support/same_answers.sh"
make_records=$1 native=$2 wasm=$3 work=$4
count="${PARKANLEITUNG_WEB_RECORDS:-100000}"
mkdir -p "$work"
"$make_records" "$count" >"$work/plain.tsv"
"$make_records" --cars --gaps $((count / 10)) >"$work/gap.tsv"
for set in plain gap; do
    # The same texts as CSV records, the fields between semicolons.
    tr '\t' ';' <"$work/$set.tsv" >"$work/$set.csv"
    expected=$(wc -l <"$work/$set.tsv")
    "$native" --batch --separator , <"$work/$set.tsv" >"$work/$set.native.jsonl"
    "$native" --batch --csv --separator , <"$work/$set.csv" >"$work/$set.native.out.csv"
    started=$(date +%s)
    node "$wasm" --batch --separator , <"$work/$set.tsv" >"$work/$set.wasm.jsonl"
    node "$wasm" --batch --csv --separator , <"$work/$set.csv" >"$work/$set.wasm.out.csv"
    echo "parkcalc under node: $expected $set records twice in $(($(date +%s) - started)) s"
    lines=$(wc -l <"$work/$set.wasm.jsonl")
    if [ "$lines" -ne "$expected" ]; then
        echo "parkcalc under node answered $lines of $expected $set records" >&2
        exit 1
    fi
    same_answers "$work" "$set" native wasm "parkcalc under node" "the native build"
    echo "$expected $set records: identical to the native build"
done
