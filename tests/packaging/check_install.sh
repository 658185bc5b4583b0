#!/usr/bin/env bash
# Installs the build into a scratch folder (DESTDIR, prefix /usr) and checks the tree a
# desktop system would get: exactly the expected files, icons of the size their folder
# names, a desktop entry and metadata that point at the installed binary and icon, a manual
# page that man finds, and a binary that runs.
# Usage: check_install.sh <cmake> <build folder> <source folder> <version> <application id>
#                         <scratch folder>
set -uo pipefail
cmake=$1
build=$2
source=$3
version=$4
app_id=$5
scratch=$6
here=$(cd "$(dirname "$0")" && pwd)
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! DESTDIR="$scratch/root" "$cmake" --install "$build" --prefix /usr \
    >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi
usr=$scratch/root/usr
sizes="16 32 48 64 128 256"

# Exactly these files: a missing one breaks the desktop integration, and a stray one (a
# library, a header, a test program) does not belong on a player's machine.
expected=(
    bin/zabblo
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    share/man/man6/zabblo.6.gz
    "share/icons/hicolor/scalable/apps/$app_id.svg"
)
for size in $sizes; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
if [ -f "$source/LICENSE" ]; then
    expected+=(share/doc/zabblo/copyright)
fi
installed=$(cd "$scratch/root" && find . ! -type d | sed 's|^\./||' | sort)
wanted=$(printf 'usr/%s\n' "${expected[@]}" | sort)
if [ "$installed" != "$wanted" ]; then
    diff <(printf '%s\n' "$wanted") <(printf '%s\n' "$installed") | grep '^[<>]' |
        sed -e 's/^</  missing:/' -e 's/^>/  unexpected:/'
    fail "the installed files differ from the expected ones (listed above)"
fi

# The binary.
if [ -x "$usr/bin/zabblo" ]; then
    said=$("$usr/bin/zabblo" --version 2>&1)
    [ "$said" = "zabblo $version" ] ||
        fail "zabblo --version printed \"$said\", not \"zabblo $version\""
else
    fail "$usr/bin/zabblo is not an executable"
fi

# Icons: a PNG's width and height are the big-endian numbers at bytes 16 to 23.
for size in $sizes; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$icon" ] || continue
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    dimensions=$(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }')
    [ "$signature" = 89504e470d0a1a0a ] || fail "$icon is not a PNG image"
    [ "$dimensions" = "${size}x${size}" ] ||
        fail "$icon is $dimensions, its folder says ${size}x${size}"
done
svg=$usr/share/icons/hicolor/scalable/apps/$app_id.svg
if [ -f "$svg" ] && ! grep -q '<svg' "$svg"; then
    fail "$svg is not an SVG image"
fi

# The desktop entry starts the installed binary and shows the installed icon.
desktop=$usr/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
    if command -v desktop-file-validate >/dev/null; then
        findings=$(desktop-file-validate "$desktop" 2>&1) ||
            fail "desktop-file-validate rejects $desktop"
        [ -z "$findings" ] || fail "desktop-file-validate: $findings"
    fi
    grep -q "^Icon=$app_id\$" "$desktop" || fail "$desktop does not show the icon $app_id"
    while read -r program; do
        [ -x "$usr/bin/$program" ] ||
            fail "$desktop runs \"$program\", which is not installed in bin"
    done < <(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
fi

# The metadata names the installed desktop entry and binary.
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\([^<]*\)<.*|\1|p' "$metainfo")
    [ -f "$usr/share/applications/$launchable" ] ||
        fail "$metainfo launches \"$launchable\", which is not installed"
    binary=$(sed -n 's|.*<binary>\([^<]*\)</binary>.*|\1|p' "$metainfo")
    [ -x "$usr/bin/$binary" ] ||
        fail "$metainfo provides the binary \"$binary\", which is not installed"
fi

# AppStream reads the metadata together with the desktop entry it launches.
if command -v appstreamcli >/dev/null; then
    findings=$(appstreamcli validate-tree --no-net --strict "$scratch/root" 2>&1) ||
        fail "appstreamcli validate-tree rejects the installed tree: $findings"
fi

# man finds the page in section 6 of the installed tree, and it formats cleanly.
page=$usr/share/man/man6/zabblo.6.gz
if [ -f "$page" ]; then
    gzip -t "$page" || fail "$page is not a valid gzip file"
    if command -v man >/dev/null; then
        found=$(man -M "$usr/share/man" -w 6 zabblo 2>&1)
        [ "$found" = "$page" ] || fail "man -w 6 zabblo found \"$found\", not $page"
        "$here/check_man_page.sh" "$page" >/dev/null || fail "$("$here/check_man_page.sh" "$page")"
    fi
fi

[ $failures -eq 0 ] && echo "ok: installed tree of Zabblo $version in $scratch/root"
[ $failures -eq 0 ]
