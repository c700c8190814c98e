#!/bin/sh
# Feeds the same generated records to `parkcalc --batch`, as JSON lines and as CSV, as
# built natively and as built for WebAssembly (run by node) and requires
# byte-identical output.
# Arguments: make_batch_records, the native parkcalc, the wasm parkcalc.js, a work
# folder. Size: PARKANLEITUNG_WEB_RECORDS records (default 100000).
set -eu
make_records=$1 native=$2 wasm=$3 work=$4
count="${PARKANLEITUNG_WEB_RECORDS:-100000}"
mkdir -p "$work"
"$make_records" "$count" >"$work/records.tsv"
# The same texts as CSV records, the fields between semicolons.
tr '\t' ';' <"$work/records.tsv" >"$work/records.csv"
"$native" --batch --separator , <"$work/records.tsv" >"$work/native.jsonl"
"$native" --batch --csv --separator , <"$work/records.csv" >"$work/native.csv"
started=$(date +%s)
node "$wasm" --batch --separator , <"$work/records.tsv" >"$work/wasm.jsonl"
node "$wasm" --batch --csv --separator , <"$work/records.csv" >"$work/wasm.csv"
echo "parkcalc under node: $count records twice in $(($(date +%s) - started)) s"
lines=$(wc -l <"$work/wasm.jsonl")
if [ "$lines" -ne "$count" ]; then
    echo "parkcalc under node answered $lines of $count records" >&2
    exit 1
fi
for output in jsonl csv; do
    if ! cmp "$work/native.$output" "$work/wasm.$output"; then
        echo "parkcalc under node differs from the native build ($output); first differing records:" >&2
        diff "$work/native.$output" "$work/wasm.$output" | head -n 10 >&2
        exit 1
    fi
done
echo "$count records: identical to the native build"
