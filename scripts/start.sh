#!/usr/bin/env bash
# Installs what is missing, builds one program with the files it reads at run time and starts it:
# Pelmora (the default), or its companion Movrel.
# Usage: scripts/start.sh [pelmora|movrel]
# PELMORA_JOBS=N compiles N files at a time (one a core by default), as in scripts/test.sh.
# PELMORA_START_BUILD names another build folder than build/release; a folder already configured is
# built as it was configured.
set -euo pipefail
cd "$(dirname "$0")/.."

program=Pelmora
case ${1:-pelmora} in
    pelmora | Pelmora) ;;
    movrel | Movrel) program=Movrel ;;
    *) echo "Usage: $0 [pelmora|movrel]" >&2; exit 2 ;;
esac
jobs=${PELMORA_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "PELMORA_JOBS must be a number of jobs (1 or more), not \"$jobs\"" >&2
    exit 2
fi
build=${PELMORA_START_BUILD:-build/release}

scripts/install-deps.sh
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_BUILD_TESTS=OFF \
        -DPELMORA_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "$jobs" --target "$program"
exec "$build/bin/$program"
