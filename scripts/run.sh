#!/usr/bin/env bash
# Builds the game and starts it on the current display.
# Usage: scripts/run.sh [FULLSCREEN]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DZABBLO_TESTS=OFF -DZABBLO_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: start the game from a desktop session, or see README.md for Xvfb." >&2
    exit 1
fi
exec build/app/zabblo "$@"
