#!/bin/sh
# Each compressed copy of the page's files can be read by whoever may read the file
# itself: a server running as another user sends the copy in its place.
# Argument: the folder the page is assembled in.
set -eu
fail=0
for copy in "$1"/*.gz "$1"/*.br "$1"/*/*.gz "$1"/*/*.br; do
    [ -e "$copy" ] || continue
    file=${copy%.*}
    if [ "$(stat -c %a "$copy")" != "$(stat -c %a "$file")" ]; then
        echo "$copy has mode $(stat -c %a "$copy"), its file $(stat -c %a "$file")" >&2
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "every copy has its file's mode"
exit $fail
