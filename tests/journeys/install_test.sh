#!/usr/bin/env bash
# install_test.sh BUILD-FOLDER
# Installs the program under a new prefix, asks the desktop about it and starts it as the desktop would.
set -euo pipefail
trap 'echo "Failed in line $LINENO: $BASH_COMMAND" >&2' ERR

top=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
program_dir=$prefix/lib/quillmere

export HOME=$scratch XDG_RUNTIME_DIR=$scratch XDG_DATA_DIRS=$prefix/share XDG_CONFIG_DIRS=$scratch PATH=$prefix/bin:$PATH
export LC_ALL=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CURRENT_DESKTOP SESSION_MANAGER DESTDIR

cmake --install "$1" --prefix "$prefix" >/dev/null

for folder in skin Template Help; do
    diff -r --exclude=CMakeLists.txt "$top/$folder" "$program_dir/$folder"
done

echo links >"$scratch/links.kbm"
entry=$prefix/share/applications/$(xdg-mime query default "$(xdg-mime query filetype "$scratch/links.kbm")")
desktop-file-validate "$entry"
[[ -f $prefix/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$entry").svg ]]

# Started through its link, the program finds its own folder: it reads the ini file there, which declines the question
# about the default browser, and stores its settings in it.
printf '[Property]\r\nGeneralProperty=%d\r\n' 0x4000000 >"$program_dir/quillmere.ini"
echo '<title>Installed</title>' >"$scratch/page.html"
$(sed -n 's/^Exec=\(.*\) %u$/\1/p' "$entry") "$scratch/page.html" &
timeout 120 xdotool search --sync --onlyvisible --name Installed >/dev/null
kill -TERM $!
wait $!
grep -q '^\[WindowPosition\]' "$program_dir/quillmere.ini"
