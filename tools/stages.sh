#!/bin/sh
# The steps of ./dev test's stages, for tools/test_stages.mk, from the top of the tree:
#   stages.sh step build/logs/STAGE.STEP PREREQUISITE... -- COMMAND [ARG...]
#     runs COMMAND with its output appended to build/logs/STAGE.log and writes its
#     outcome (passed, failed, skipped) to STAGE.STEP. A step whose prerequisite did not
#     pass is skipped. A failed or skipped step leaves STAGE.failed; the step itself
#     succeeds, so that make goes on with the builds waiting their turn behind it.
#   stages.sh end build/logs/STAGE.ended PREREQUISITE...
#     says whether the stage passed.
#   stages.sh report STAGE...
#     each stage's summary, or its whole log if it failed.
set -eu
logs=build/logs
# What a step runs (GMP's make) must not take the flags of the make running the steps.
unset MAKEFLAGS MFLAGS MAKELEVEL

# build/logs/test.web-tested: test
stage_of() {
    name=${1##*/}
    echo "${name%.*}"
}

# To the terminal and the stage's log.
say() {
    echo "$1"
    echo "$1" >>"$logs/$stage.log"
}

# The sizes the preset's environment gives the tests, from CMake's configure output.
sizes() {
    found=$(sed -n '/^Preset environment variables:/,/^-- /s/^  \(PARKANLEITUNG_[A-Z_]*\)="\(.*\)"$/\1=\2/p' "$logs/$stage.log" |
        tr '\n' ' ' | sed 's/ $//')
    # run_fuzzer.sh prefers seconds to runs.
    if [ "$stage" = fuzz ] && [ -n "${PARKANLEITUNG_FUZZ_SECONDS:-}" ]; then
        found="${found:+$found }PARKANLEITUNG_FUZZ_SECONDS=$PARKANLEITUNG_FUZZ_SECONDS"
    fi
    echo "${found:-no sizes}"
}

step() {
    target=$1
    shift
    stage=$(stage_of "$target")
    for prerequisite; do
        shift
        [ "$prerequisite" != -- ] || break
        [ "$(cat "$prerequisite")" != passed ] || continue
        other=$(stage_of "$prerequisite")
        [ "$other" = "$stage" ] || say "== $stage: $(echo "${target##*.}" | tr - ' ') skipped, since $other failed"
        echo skipped >"$target"
        : >"$logs/$stage.failed"
        return 0
    done
    began=$(date +%s)
    status=0
    "$@" >>"$logs/$stage.log" 2>&1 || status=$?
    took=$(($(date +%s) - began))
    if [ "$status" -ne 0 ]; then
        say "== $stage: $* failed with status $status after $took s"
        echo failed >"$target"
        : >"$logs/$stage.failed"
    elif [ "${target##*.}" = started ]; then
        say "== $stage started: $(sizes)"
        echo passed >"$target"
    else
        say "== $stage $(echo "${target##*.}" | tr - ' ') in $took s"
        echo passed >"$target"
    fi
}

end() {
    stage=$(stage_of "$1")
    if [ -e "$logs/$stage.failed" ]; then outcome=FAILED; else outcome=passed; fi
    echo "== $stage $outcome after $(($(date +%s) - ${stages_began:?})) s"
    echo "$outcome" >"$1"
}

report() {
    failed=""
    for stage; do
        if [ -e "$logs/$stage.failed" ]; then
            failed="$failed $stage"
            echo "== $stage FAILED; its log, $logs/$stage.log:"
            cat "$logs/$stage.log"
        else
            echo "== $stage"
            grep -E '^(== |[0-9]+% tests passed|Total Test time|parkcalc on|.*identical)' "$logs/$stage.log" || :
        fi
    done
    if [ -n "$failed" ]; then
        echo "./dev test: failed:$failed" >&2
    else
        echo "./dev test: every stage passed in $(($(date +%s) - ${test_began:-$stages_began})) s"
    fi
}

case "${1:-}" in
    step | end | report) "$@" ;;
    *) echo "usage: stages.sh step | end | report ..." >&2; exit 2 ;;
esac
