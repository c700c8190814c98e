#!/bin/sh
# Feeds the same generated records to `parkcalc --batch` as built natively and as
# built for WebAssembly (run by node) and requires byte-identical output.
# Arguments: make_batch_records, the native parkcalc, the wasm parkcalc.js, a work
# folder. Size: PARKANLEITUNG_WEB_RECORDS records (default 100000).
set -eu
make_records=$1 native=$2 wasm=$3 work=$4
count="${PARKANLEITUNG_WEB_RECORDS:-100000}"
mkdir -p "$work"
"$make_records" "$count" >"$work/records.tsv"
"$native" --batch --separator , <"$work/records.tsv" >"$work/native.jsonl"
started=$(date +%s)
node "$wasm" --batch --separator , <"$work/records.tsv" >"$work/wasm.jsonl"
echo "parkcalc under node: $count records in $(($(date +%s) - started)) s"
lines=$(wc -l <"$work/wasm.jsonl")
if [ "$lines" -ne "$count" ]; then
    echo "parkcalc under node answered $lines of $count records" >&2
    exit 1
fi
if ! cmp "$work/native.jsonl" "$work/wasm.jsonl"; then
    echo "parkcalc under node differs from the native build; first differing records:" >&2
    diff "$work/native.jsonl" "$work/wasm.jsonl" | head -n 10 >&2
    exit 1
fi
echo "$count records: identical to the native build"
