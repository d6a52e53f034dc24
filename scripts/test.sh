#!/usr/bin/env bash
# Installs what is missing, then builds and runs the tests in the builds named (all three by default):
#   debug     a plain debug build, every test
#   sanitize  AddressSanitizer and UndefinedBehaviorSanitizer, every test (what CI runs)
#   thread    ThreadSanitizer: Movrel's transfer threads, and the race planted for it to find
# Usage: scripts/test.sh [debug] [sanitize] [thread]
#        scripts/test.sh --no-sanitizers     (the debug build only)
set -euo pipefail
cd "$(dirname "$0")/.."

builds=("$@")
if ((${#builds[@]} == 0)); then
    builds=(debug sanitize thread)
elif [[ "${builds[0]}" == "--no-sanitizers" ]]; then
    builds=(debug)
fi

scripts/install-deps.sh --tests
jobs=${PELMORA_JOBS:-$(nproc)}  # builds and tests run this many at a time
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

configure() {
    local name=$1
    shift
    echo "=== $name build ==="
    cmake -S . -B "build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@"
}

debug_tests() {
    configure debug
    cmake --build build/debug -j "$jobs"
    echo "=== debug tests ==="
    ctest --test-dir build/debug -j "$jobs" --timeout 300
}

sanitize_tests() {
    configure sanitize -DPELMORA_SANITIZE=ON -DPELMORA_BUILD_BENCH=OFF
    cmake --build build/sanitize -j "$jobs"
    echo "=== sanitize tests ==="
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:suppressions=$PWD/.ci/asan.supp" \
    LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build/sanitize -j "$jobs" --timeout 300
}

# Only the programs the thread checks need are built, and only their tests (label "thread") run. The
# planted race sets its own options (see its test).
thread_tests() {
    configure thread -DPELMORA_SANITIZE_THREAD=ON -DPELMORA_BUILD_BENCH=OFF
    cmake --build build/thread -j "$jobs" --target movrel_link_tests tsan_planted_race
    echo "=== thread tests ==="
    TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:suppressions=$PWD/.ci/tsan.supp" \
        ctest --test-dir build/thread -j "$jobs" --timeout 600 -L '^thread$'
}

for build in "${builds[@]}"; do
    case $build in
        debug | sanitize | thread) "${build}_tests" ;;
        *) echo "unknown build: $build (debug, sanitize or thread)" >&2; exit 2 ;;
    esac
done
