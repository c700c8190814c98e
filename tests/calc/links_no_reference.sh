#!/bin/sh
# Usage: links_no_reference.sh NM PROGRAM...
# Fails when a program holds a symbol of the MPFR reference (namespace
# calc::reference), which only tests, benchmarks and tools may link; and when nm
# finds none of the core's symbols in it, as in a stripped program, where the check
# would prove nothing.
nm=$1
shift
status=0
for program in "$@"; do
  symbols=$("$nm" -C "$program") || { echo "$nm cannot read $program"; exit 1; }
  if ! printf '%s\n' "$symbols" | grep -q 'calc::ComputeInstructions'; then
    echo "$program: no symbols of the core to check"
    status=1
  fi
  found=$(printf '%s\n' "$symbols" | grep 'calc::reference::')
  if [ -n "$found" ]; then
    echo "$program links the reference:"
    printf '%s\n' "$found" | head -20
    status=1
  fi
done
exit $status
