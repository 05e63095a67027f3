#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when all are there.
# Usage: scripts/install-deps.sh [fuzz]
set -eu
packages=(
    cmake make g++ pkg-config
    libbullet-dev libstb-dev nlohmann-json3-dev zlib1g-dev libcurl4-openssl-dev
    libopenal-dev libglew-dev libsdl2-dev libgl1-mesa-dri
    xvfb xauth
    libvorbis-dev libgtest-dev libgmock-dev libbenchmark-dev python3
    fonts-dejavu-core ttf-bitstream-vera
    # The message boxes on X draw their text with the X server's own fonts; without them no box can be shown.
    xfonts-base
    libgtk-3-dev librsvg2-common libxtst-dev dbus-daemon
)
# make fuzz alone needs clang and its fuzzer runtime.
if [ "${1-}" = "fuzz" ]; then
    packages+=(clang libclang-rt-dev)
fi
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
