#!/bin/sh
# The changelog's newest entry, the manual pages and the AppStream metadata's newest
# release describe one release: the project's version, on the date the entry is signed.
#   release_test.sh DATA_FOLDER VERSION
set -eu
data=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

entry=$(sed -n '1s/^parkanleitung (\([^)]*\)).*/\1/p' "$data/changelog.in")
[ "$entry" = "$version" ] || fail "the changelog's newest entry is ${entry:-unreadable}, the project is $version"
signed=$(sed -n 's/^ -- .*  \(.*\)$/\1/p' "$data/changelog.in" | head -n 1)
# A date with the wrong weekday does not come back the same.
[ "$(LC_ALL=C date -u -R -d "$signed" 2>/dev/null)" = "$signed" ] || fail "the changelog's date $signed is no date"
day=$(date -u -d "$signed" +%F)

for page in "$data"/*.1 "$data"/de/*.1; do
    header=$(sed -n '1s/^\.TH [^ ]* 1 \([^ ]*\) "Parkanleitung \([^"]*\)".*/\1 \2/p' "$page")
    [ "$header" = "$day $version" ] || fail "$page: .TH gives ${header:-no date and version}, not $day $version"
done
release=$(sed -n 's|^ *<release version="\([^"]*\)" date="\([^"]*\)".*|\2 \1|p' "$data"/*.metainfo.xml | head -n 1)
[ "$release" = "$day $version" ] || fail "the metainfo's newest release is ${release:-unreadable}, not $day $version"
echo "ok"
