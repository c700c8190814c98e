#!/bin/sh
# `parkcalc --svg` as built natively and as built for WebAssembly (run by node) gives
# a new file what the umask leaves of 0666, and a replaced file its own permissions.
# Arguments: the native parkcalc, the wasm parkcalc.js, a work folder.
set -eu
native=$1 wasm=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
car="4500 1800 2700 5500 500"
fail=0
mode() { stat -c %a "$1"; }
for mask in 022 027 002 077; do
    expected=$(printf '%o' $((0666 & ~0$mask)))
    for build in native wasm; do
        file=$work/new_${mask}_$build.svg
        # shellcheck disable=SC2086
        if [ $build = native ]; then (umask $mask && "$native" --svg "$file" $car >/dev/null)
        else (umask $mask && node "$wasm" --svg "$file" $car >/dev/null); fi
        got=$(mode "$file")
        [ "$got" = "$expected" ] || { echo "umask $mask, $build: a new file has mode $got, not $expected" >&2; fail=1; }
    done
    cmp "$work/new_${mask}_native.svg" "$work/new_${mask}_wasm.svg" || fail=1
done
for build in native wasm; do
    file=$work/replaced_$build.svg
    echo "earlier drawing" >"$file"
    chmod 640 "$file"
    # shellcheck disable=SC2086
    if [ $build = native ]; then (umask 002 && "$native" --svg "$file" $car >/dev/null)
    else (umask 002 && node "$wasm" --svg "$file" $car >/dev/null); fi
    got=$(mode "$file")
    [ "$got" = 640 ] || { echo "$build: a replaced file has mode $got, not its own 640" >&2; fail=1; }
done
[ $fail -eq 0 ] && echo "new and replaced files: the same modes from both builds"
exit $fail
