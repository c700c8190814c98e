#!/bin/sh
# Builds the Debian package from a build tree and checks it as Debian would take it
# (lintian, hardened programs, the same package from a second checkout), then
# installs it with dpkg into a scratch root that knows the packages installed on this
# machine and checks it the way a desktop uses it: files where the menu looks,
# dependencies that install, programs that run, a window that opens and closes
# cleanly.
#   deb_test.sh CPACK BUILD_DIR VERSION CMAKE SOURCE_DIR PLACEHOLDER_MAINTAINER
set -eu
cpack=$1 build_dir=$2 version=$3 cmake=$4 source_dir=$5 placeholder=$6
# The package's time stamps are the build tree's own (the last commit's date).
unset SOURCE_DATE_EPOCH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== building the package"
"$cpack" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
set -- "$work"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one .deb, got: $*"
deb=$1
echo "$deb"

echo "== metadata"
dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb cannot read the control data"
cat "$work/info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = parkanleitung ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version '$(field Version)' is not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture '$(field Architecture)'"
depends=$(field Depends)
has_dep() { echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep -Fxq "$1"; }
# A Depends without these means dpkg-shlibdeps did not run: the package would
# install on a machine that cannot start it.
for lib in libc6 libstdc++6 libmpfr6 libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
    has_dep "$lib" || fail "Depends lacks $lib: $depends"
done
# On a Wayland desktop without XWayland the window needs Qt's Wayland plugin.
field Recommends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -Fxq qt6-wayland ||
    fail "Recommends lacks qt6-wayland: $(field Recommends)"

echo "== lintian"
# Every check Debian has, pedantic ones included; an error or a warning fails. The
# placeholder maintainer's address is the one complaint let pass, and only while
# the package carries the placeholder: in the Maintainer field and in the
# changelog's signature.
lintian -EvIL +pedantic --fail-on none "$deb" >"$work/lintian" || fail "lintian could not check the package"
cat "$work/lintian"
allowed='^$'
if [ "$(field Maintainer)" = "$placeholder" ]; then
    address=$(echo "$placeholder" | sed 's/.*<\(.*\)>.*/\1/')
    allowed="^E: parkanleitung: bogus-mail-host(-in-debian-changelog)? (Maintainer )?$address( |\$)"
fi
# lintian reports missing hardening only at info level.
grep -E '^[EW]: |^.: [^ ]+ hardening-' "$work/lintian" | grep -Ev "$allowed" >"$work/complaints" &&
    fail "lintian: $(cat "$work/complaints")"

dpkg-deb --contents "$deb" >"$work/contents" || fail "dpkg-deb cannot list the contents"
cat "$work/contents"
# Everything belongs under /usr, and nothing under /usr/local.
awk '{print $6}' "$work/contents" | grep -v -e '^\./$' -e '^\./usr/' -e '^\./usr$' &&
    fail "files outside /usr"
grep -q '\./usr/local' "$work/contents" && fail "files under /usr/local"

echo "== hardened programs"
# As Debian's compiler flags build them: position-independent, stack protector,
# fortified libc calls, read-only relocations bound at start-up. Control-flow
# protection is not among Debian 12's flags. The window program's own code calls
# no libc function that fortifying could check (only memcpy and memmove, whose
# sizes the compiler knows), so hardening-check cannot see it there.
dpkg-deb --extract "$deb" "$work/unpacked"
hardening-check --nocfprotection "$work/unpacked/usr/bin/parkcalc" ||
    fail "parkcalc is not hardened"
hardening-check --nocfprotection --nofortify "$work/unpacked/usr/bin/Parkanleitung" ||
    fail "Parkanleitung is not hardened"

echo "== the same package from a second checkout"
# The working tree copied to another path and packaged as ./dev package does: the
# same commit must give the same package, byte for byte.
copy=$work/second/checkout
mkdir -p "$copy"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf -) | tar -xf - -C "$copy"
# The copy is no git checkout: it is told the commit's date as a distribution's
# build would be, when it is configured (during the build Qt's rcc would stamp the
# icon with it).
(
    cd "$copy"
    SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct) "$cmake" --preset default \
        -DPARKANLEITUNG_MAINTAINER="$(field Maintainer)" &&
        "$cmake" --build --preset default &&
        "$cpack" --config build/CPackConfig.cmake -G DEB -B build/package
) >"$work/second.log" 2>&1 || { cat "$work/second.log" >&2; fail "the second checkout did not build its package"; }
if ! cmp "$deb" "$copy"/build/package/*.deb; then
    dpkg-deb --contents "$copy"/build/package/*.deb | diff "$work/contents" - >&2 || :
    fail "the second checkout's package differs"
fi

echo "== installing into a scratch root"
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
# The machine's package list, so that dpkg checks the dependencies against what is
# really installed here; no maintainer scripts or triggers of the machine run.
# Their file lists too, so that a file another package owns is a conflict. Slim
# images tell dpkg to leave out manual pages; the scratch root takes every file.
cp /var/lib/dpkg/status "$admin/status"
cp /var/lib/dpkg/info/*.list "$admin/info/"
dpkg --root="$root" --force-not-root --force-script-chrootless --path-include="*" -i "$deb" ||
    fail "dpkg refused to install the package"
dpkg --root="$root" -s parkanleitung | grep -q '^Status: install ok installed' ||
    fail "dpkg does not list the package as installed"

usr=$root/usr
need() { [ -f "$usr/$1" ] || fail "missing /usr/$1"; }
need_exec() { [ -x "$usr/$1" ] || fail "missing or not executable: /usr/$1"; }

need_exec bin/parkcalc
need_exec bin/Parkanleitung
# The manual pages in English and German, as man finds them for a German user.
for program in parkcalc Parkanleitung; do
    for folder in man1 de/man1; do
        page=$usr/share/man/$folder/$program.1.gz
        need "share/man/$folder/$program.1.gz"
        gzip -t "$page" || fail "manual page $folder/$program is not a valid gzip file"
        gzip -dc "$page" | grep -qi "^\.TH $program 1" || fail "manual page header of $folder/$program"
    done
    MANPATH=$usr/share/man LC_ALL=C.UTF-8 man -L de -P cat "$program" 2>/dev/null | grep -q '^BEZEICHNUNG$' ||
        fail "man -L de $program does not show the German page"
done
need share/doc/parkanleitung/copyright
need share/doc/parkanleitung/changelog.gz

echo "== installed parkcalc"
expected=$work/expected
cat >"$expected" <<'EOF'
Die Parklücke muss mindestens eine Größe von 6415 mm haben.

Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht.

Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um 45 Grad gedreht hat.

Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder parallel zur Straße steht!
EOF
LC_ALL=C "$usr/bin/parkcalc" 4500 1800 2700 5500 500 >"$work/got" </dev/null ||
    fail "installed parkcalc failed"
cmp "$expected" "$work/got" || { diff "$expected" "$work/got" >&2 || :; fail "installed parkcalc printed other lines"; }

echo "== desktop integration"
desktop=$usr/share/applications/de.parkanleitung.Parkanleitung.desktop
need share/applications/de.parkanleitung.Parkanleitung.desktop
need share/metainfo/de.parkanleitung.Parkanleitung.metainfo.xml
need share/icons/hicolor/32x32/apps/parkanleitung.png
need share/icons/hicolor/scalable/apps/parkanleitung.svg
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "installed desktop entry: $out"
appstreamcli validate-tree --no-net --strict "$root" || fail "installed metainfo does not fit the tree"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/de.parkanleitung.Parkanleitung.metainfo.xml" ||
    fail "metainfo has no release $version"
# What the menu does with the entry: run Exec through PATH, look Icon up in hicolor.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
[ -f "$usr/share/icons/hicolor/32x32/apps/$icon_name.png" ] || fail "Icon=$icon_name has no 32x32 picture"
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "Icon=$icon_name has no scalable picture"

echo "== installed Parkanleitung under Xvfb"
# The X session runs in its own script so that xvfb-run gives back its status.
cat >"$work/session.sh" <<'EOF'
#!/bin/sh
set -eu
program=$1 class=$2
# timeout ends a window that never closes, with a status that is not 0.
timeout 120 "$program" </dev/null &
pid=$!
# The task bar ties the window to the menu entry and its icon by the window class.
wid=$(timeout 60 xdotool search --sync --onlyvisible --class "$class" | head -n 1)
[ -n "$wid" ] || { kill "$pid" 2>/dev/null || :; echo "FAIL: no window of class $class mapped" >&2; exit 1; }
echo "window $wid mapped"
# The task bar shows the program's own 32x32 picture; the program may set it just
# after the window maps.
tries=0
until xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)'; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { kill "$pid" 2>/dev/null || :; echo "FAIL: the window carries no 32x32 icon" >&2; exit 1; }
    sleep 0.1
done
# "Beenden" sits at 424,272 (83x33) in the 512-pixel-wide layout; the layout may be
# scaled with the screen, so the click scales with the window's width.
width=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')
x=$(( (424 + 41) * width / 512 )) y=$(( (272 + 16) * width / 512 ))
xdotool mousemove --window "$wid" "$x" "$y" click 1
status=0
wait "$pid" || status=$?
echo "Parkanleitung ended with status $status"
exit "$status"
EOF
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
status=0
LC_ALL=C.UTF-8 sh "$(dirname "$0")/../support/with_xvfb.sh" 1280x1024x24 \
    sh "$work/session.sh" "$usr/bin/Parkanleitung" "$wm_class" || status=$?
[ "$status" -eq 0 ] || fail "the installed Parkanleitung did not open and close with status 0 (status $status)"
echo "== package accepted"
