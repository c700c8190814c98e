#!/bin/sh
# Runs one libFuzzer target for a bounded effort: PARKANLEITUNG_FUZZ_SECONDS seconds
# when that is set, otherwise PARKANLEITUNG_FUZZ_RUNS executions (default 200000).
# New inputs, the log and any crashing input go to a work folder in the build tree;
# the seed corpus in the source tree stays as it is.
# Usage: run_fuzzer.sh FUZZER SEED_CORPUS DICTIONARY WORK_FOLDER
set -eu
fuzzer=$1 seeds=$2 dictionary=$3 work=$4
mkdir -p "$work/corpus"
if [ -n "${PARKANLEITUNG_FUZZ_SECONDS:-}" ]; then
    limit="-max_total_time=$PARKANLEITUNG_FUZZ_SECONDS"
else
    limit="-runs=${PARKANLEITUNG_FUZZ_RUNS:-200000}"
fi
# libFuzzer's progress goes to a log; the summary is printed, the log's end too on a finding.
if "$fuzzer" "$work/corpus" "$seeds" -dict="$dictionary" "$limit" -max_len=512 \
    -artifact_prefix="$work/" -print_final_stats=1 >"$work/log" 2>&1; then
    grep -E '^(Done |stat::(number_of_executed_units|peak_rss_mb|new_units_added))' "$work/log"
else
    status=$?
    tail -n 60 "$work/log"
    echo "finding kept in $work/" >&2
    exit "$status"
fi
