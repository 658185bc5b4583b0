#!/usr/bin/env bash
# Plays a tracker module that nobody here wrote through the music library: one
# from Debian's tecnoballz-data package, downloaded now and never committed.
# Skips (exit 77) where the package cannot be downloaded.
set -uo pipefail
tests=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! apt-get download tecnoballz-data >/dev/null 2>&1; then
    echo "tecnoballz-data could not be downloaded: skipped"
    exit 77
fi
dpkg-deb -x tecnoballz-data_*.deb extracted
module=$(find extracted -iname '*.mod' | sort | head -n 1)
if [ -z "$module" ]; then
    echo "no .mod file in tecnoballz-data: skipped"
    exit 77
fi
echo "playing $module"
ZABBLO_FOREIGN_MODULE="$work/$module" "$tests" --gtest_filter='MusicPlayback.AModuleFromElsewherePlays'
