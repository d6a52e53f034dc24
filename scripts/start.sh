#!/usr/bin/env bash
# Installs what is missing, builds Pelmora with the files it reads at run time and starts it.
# PELMORA_JOBS=N compiles N files at a time (one a core by default), as in scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${PELMORA_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "PELMORA_JOBS must be a number of jobs (1 or more), not \"$jobs\"" >&2
    exit 2
fi

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_BUILD_TESTS=OFF -DPELMORA_BUILD_BENCH=OFF
cmake --build build/release -j "$jobs" --target Pelmora
exec build/release/bin/Pelmora "$@"
