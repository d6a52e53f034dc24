#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a plain debug build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer; last, Movrel's transfer threads under
# ThreadSanitizer (a small build of that one test program).
# Usage: scripts/test.sh [--no-sanitizers]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

run_suite() {
    local name=$1
    shift
    echo "=== $name build ==="
    cmake -S . -B "build/$name" -G Ninja "$@"
    cmake --build "build/$name" -j "$jobs"
    echo "=== $name tests ==="
    ctest --test-dir "build/$name" -j "$jobs" --timeout 300
}

run_suite debug -DCMAKE_BUILD_TYPE=Debug
if [[ "${1:-}" != "--no-sanitizers" ]]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
    export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON -DPELMORA_BUILD_BENCH=OFF
fi

if [[ "${1:-}" != "--no-sanitizers" ]]; then
    echo "=== thread build ==="
    cmake -S . -B build/thread -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE_THREAD=ON -DPELMORA_BUILD_BENCH=OFF
    cmake --build build/thread -j "$jobs" --target movrel_link_tests
    echo "=== thread tests ==="
    TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:suppressions=$PWD/.ci/tsan.supp" \
        build/thread/bin/movrel_link_tests
fi
