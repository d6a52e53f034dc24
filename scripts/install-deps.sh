#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Pelmora need, when missing.
# Usage: scripts/install-deps.sh [--tests] [--fuzz]
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-serialport-dev qt6-qpa-plugins
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 qt6-translations-l10n
)
for option in "$@"; do
    case $option in
        --tests) packages+=(xauth xvfb gdal-bin socat gkermit ckermit poppler-utils totalopenstation hyperfine
                            libxml2-utils libreoffice-writer-nogui) ;;
        --fuzz) packages+=(clang libclang-rt-14-dev) ;;  # libFuzzer and its sanitizers
        *) echo "unknown option: $option" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
