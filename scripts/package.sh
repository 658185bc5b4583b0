#!/usr/bin/env bash
# Builds the game in Release mode and makes its Debian package with CPack; prints the
# package's path. Needs dpkg-dev (dpkg-shlibdeps) and file besides the build packages.
# Usage: scripts/package.sh [build folder, default build-release]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-release}
for tool in dpkg-shlibdeps:dpkg-dev file:file; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "${tool%%:*} is missing: install the Debian package ${tool#*:}" >&2
        exit 1
    fi
done

cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZABBLO_TESTS=OFF \
    -DZABBLO_BENCH=OFF -DZABBLO_FUZZ=OFF -DZABBLO_SANITIZE= >&2
cmake --build "$folder" >&2
# A fresh output folder, so that only this build's package is there to print.
rm -rf "$folder/package"
cpack --config "$folder/CPackConfig.cmake" -G DEB -B "$folder/package" >&2
realpath "$folder"/package/zabblo_*.deb
