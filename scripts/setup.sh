#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the game, when any
# of them is missing. Safe to run again: it does nothing when all are present.
set -euo pipefail

packages=(
    # build
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libsdl2-dev libopenmpt-dev libjpeg62-turbo-dev
    libxcb1-dev
    # tests and benchmarks
    libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb xauth openbox xdotool x11-utils x11-apps x11-xserver-utils xcompmgr imagemagick iproute2
    # packaging checks
    desktop-file-utils appstream man-db dpkg-dev file
    # fonts for the dialogs
    fonts-liberation2 fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
