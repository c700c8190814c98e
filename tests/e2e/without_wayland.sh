#!/bin/sh
# Copies PROGRAM into FOLDER beside a qt.conf whose plugin tree is Qt's without
# anything of Wayland, as on a system without qt6-wayland, and prints the copy's path.
#   without_wayland.sh PROGRAM QT_PLUGINS FOLDER   (QT_PLUGINS: the folder of Qt's plugins)
set -eu
[ $# -eq 3 ] || { echo "usage: $0 PROGRAM QT_PLUGINS FOLDER" >&2; exit 2; }
plugins=$2
folder=$3
mkdir -p "$folder/plugins/platforms"
for item in "$plugins"/*; do
    case ${item##*/} in platforms | wayland-*) ;; *) ln -s "$item" "$folder/plugins/" ;; esac
done
for plugin in "$plugins"/platforms/*; do
    case ${plugin##*/} in *wayland*) ;; *) ln -s "$plugin" "$folder/plugins/platforms/" ;; esac
done
printf '[Paths]\nPrefix=/usr\nPlugins=%s\n' "$folder/plugins" >"$folder/qt.conf"
cp "$1" "$folder/"
echo "$folder/$(basename "$1")"
