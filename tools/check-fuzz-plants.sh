#!/usr/bin/env bash
# Checks that the fuzz targets still reach the branches that matter most to them. Each file of
# tools/fuzz/plants is a plant: a trap put in one branch ("Target:" on its first line names the target
# that must reach it), or a fault put in the code with no trap, which the target's own checks must
# catch ("Caught:" names the target's source file whose check must stop it). In a scratch copy of this
# tree, outside it, each plant in turn is put in, its
# target is built and fuzzed from its seeds and kept inputs alone (an empty corpus, as on a fresh
# machine), and must be found within the time given; then the plant is taken out again. This tree is not
# touched.
# Usage: tools/check-fuzz-plants.sh [seconds] [plant...]   (300 s, every plant, by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=300
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
plants=("$@")
if ((${#plants[@]} == 0)); then
    mapfile -t plants < <(find tools/fuzz/plants -name '*.patch' -printf '%f\n' | sed 's/\.patch$//' | sort)
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-plants.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch" -xf -
# The compiler cache is shared with this tree's builds: only what a plant touches is compiled again.
export CCACHE_BASEDIR=$scratch CCACHE_NOHASHDIR=true FUZZ_SAMPLES=$root/../shared/data/instrument-samples
export FUZZ_BUILD_JOBS=${FUZZ_BUILD_JOBS:-$(( ($(nproc) + 1) / 2 ))}
unset FUZZ_BUILD FUZZ_MAX_LEN  # the scratch copy's own build, each target's own input length
runs=$scratch/build/fuzz/fuzz-runs

# The place of a plant's trap, as a stack shows it: "<file>:<line>" in the changed file.
trap_place() {
    awk '/^\+\+\+ b\// { file = $2; sub(/.*\//, "", file) }
         /^@@/ { split($3, at, ","); line = substr(at[1], 2) - 1 }
         /^[ +]/ && !/^\+\+\+/ { ++line; if (/__builtin_trap/) { print file ":" line; exit } }' "$1"
}

missed=()
for plant in "${plants[@]}"; do
    patch=$root/tools/fuzz/plants/$plant.patch
    target=$(sed -n 's/^Target: //p' "$patch" | head -1)
    echo "=== $plant: $(sed -n 2p "$patch") ($target) ==="
    git -C "$scratch" apply "$patch"
    rm -rf "$scratch/empty-corpus" "$runs/$target.log" "$runs/$target.status"
    (cd "$scratch" && FUZZ_CORPUS=$scratch/empty-corpus FUZZ_PARALLEL=1 tools/run-fuzzers.sh "$seconds" "$target") |
        grep -E "^$target " || true
    git -C "$scratch" apply -R "$patch"
    # Found: the target stopped on a deadly signal whose stack holds the trap's own line, or (a fault
    # without a trap) a line of the source file whose check must catch it.
    place=$(trap_place "$patch")
    caught=$(sed -n 's/^Caught: //p' "$patch" | head -1)
    [[ -z $place && -n $caught ]] && place=$caught
    status=$(cat "$runs/$target.status" 2>/dev/null || echo 0)
    stack=$(grep -E '^ +#[0-9]+ ' "$runs/$target.log" 2>/dev/null || true)
    if [[ $status == 0 || -z $place || $stack != *"/$place:"* ]]; then
        missed+=("$plant")
    fi
done

if ((${#missed[@]} > 0)); then
    echo "Not found within $seconds s: ${missed[*]}"
    exit 1
fi
echo "Every plant was found within $seconds s."
