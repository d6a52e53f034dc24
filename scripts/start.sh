#!/usr/bin/env bash
# Installs what is missing, builds Pelmora with the files it reads at run time and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_BUILD_TESTS=OFF -DPELMORA_BUILD_BENCH=OFF
cmake --build build/release --target Pelmora
exec build/release/bin/Pelmora "$@"
