#!/usr/bin/env bash
# Checks that the fuzz targets still reach the branches that matter most to them. Each file of
# tools/fuzz/plants is a plant: a trap put in one branch ("Target:" on its first line names the target
# that must reach it), or a fault put in the code with no trap, which the target's own checks must
# catch ("Caught:" names the target's source file whose check must stop it). In a scratch copy of this
# tree, outside it, each plant in turn is put in, its
# target is built and fuzzed from its seeds and kept inputs alone (an empty corpus, as on a fresh
# machine), and must stop on the trap's own line within the time given; then the plant is taken out
# again. This tree is not touched.
# A plant must apply exactly where it was made: one whose hunk lands at other lines was made against
# code that has changed since, and its trap may no longer sit in the branch it names. It is refused
# before anything is built: make it again at its branch.
# Usage: tools/check-fuzz-plants.sh [seconds] [plant...]   (300 s, every plant, by default)
#        tools/check-fuzz-plants.sh --places [plant...]   put each plant in and print where its trap
#                                                          lands, refusing the stale ones; no fuzzing
# A plant is named as in tools/fuzz/plants (without ".patch"), or by the path of its patch.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=fuzz
seconds=300
if [[ "${1:-}" == --places ]]; then
    mode=places
    shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
plants=("$@")
if ((${#plants[@]} == 0)); then
    mapfile -t plants < <(find tools/fuzz/plants -name '*.patch' -printf '%f\n' | sed 's/\.patch$//' | sort)
fi

patch_of() {
    if [[ $1 == *.patch && -f $1 ]]; then
        realpath "$1"
    else
        echo "$root/tools/fuzz/plants/$1.patch"
    fi
}

# The file a plant changes, from the tree's root.
changed_file() {
    sed -n 's|^+++ b/||p' "$1" | head -1
}

# The line a plant marks, as it was made (from its hunk header): its trap, or, in a plant without a
# trap, its first added line. Printed as "<line>\t<text of the line>".
line_as_made() {
    awk '/^@@/ { split($3, at, ","); line = substr(at[1], 2) - 1 }
         /^[ +]/ && !/^\+\+\+/ { ++line
             if (/^\+/ && first == "") first = line "\t" substr($0, 2)
             if (/__builtin_trap/) { print line "\t" substr($0, 2); found = 1; exit } }
         END { if (!found && first != "") print first }' "$1"
}

# Puts the plant in the tree and prints where a stop proves it found: the trap's place as a stack shows
# it ("<file>:<line>", where the trap landed), or, for a fault without a trap, the source file named by
# "Caught:". Fails, with the tree as it was, when the plant does not apply or lands elsewhere than where
# it was made.
put_plant() {
    local tree=$1 patch=$2 file made line text caught landed
    file=$(changed_file "$patch")
    made=$(line_as_made "$patch")
    caught=$(sed -n 's/^Caught: //p' "$patch" | head -1)
    if [[ -z $file || -z $made ]] || { [[ $made != *__builtin_trap* ]] && [[ -z $caught ]]; }; then
        echo "$patch: neither a trap (__builtin_trap) in an added line nor a \"Caught:\" file" >&2
        return 1
    fi
    line=${made%%$'\t'*}
    text=${made#*$'\t'}
    git -C "$tree" apply "$patch" || return 1
    if [[ $(sed -n "${line}p" "$tree/$file") != "$text" ]]; then
        landed=$(grep -nxF -- "$text" "$tree/$file" | head -1 | cut -d: -f1)
        git -C "$tree" apply -R "$patch"
        echo "$patch: it lands on line ${landed:-?} of $file, not on line $line where the plant was made" >&2
        return 1
    fi
    if [[ $text == *__builtin_trap* ]]; then
        echo "${file##*/}:$line"
    else
        echo "$caught"
    fi
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-plants.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
if [[ $mode == places ]]; then
    files=()
    for plant in "${plants[@]}"; do
        files+=("$(changed_file "$(patch_of "$plant")")")
    done
    tar -C "$root" -cf - "${files[@]}" | tar -C "$scratch" -xf -
else
    tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch" -xf -
fi
# The compiler cache is shared with this tree's builds: only what a plant touches is compiled again.
export CCACHE_BASEDIR=$scratch CCACHE_NOHASHDIR=true FUZZ_SAMPLES=$root/../shared/data/instrument-samples
export FUZZ_BUILD_JOBS=${FUZZ_BUILD_JOBS:-$(( ($(nproc) + 1) / 2 ))}
unset FUZZ_BUILD FUZZ_MAX_LEN  # the scratch copy's own build, each target's own input length
runs=$scratch/build/fuzz/fuzz-runs

stale=()
missed=()
for plant in "${plants[@]}"; do
    patch=$(patch_of "$plant")
    if ! place=$(put_plant "$scratch" "$patch"); then
        stale+=("$plant")
        continue
    fi
    if [[ $mode == places ]]; then
        echo "$plant: $place"
        git -C "$scratch" apply -R "$patch"
        continue
    fi
    target=$(sed -n 's/^Target: //p' "$patch" | head -1)
    echo "=== $plant: $(sed -n 2p "$patch") ($target, the trap at $place) ==="
    rm -rf "$scratch/empty-corpus" "$runs/$target.log" "$runs/$target.status"
    (cd "$scratch" && FUZZ_CORPUS=$scratch/empty-corpus FUZZ_PARALLEL=1 tools/run-fuzzers.sh "$seconds" "$target") |
        grep -E "^$target " || true
    git -C "$scratch" apply -R "$patch"
    # Found: the target stopped on a deadly signal whose stack holds the trap's own line, or (a fault
    # without a trap) a line of the source file whose check must catch it.
    status=$(cat "$runs/$target.status" 2>/dev/null || echo 0)
    stack=$(grep -E '^ +#[0-9]+ ' "$runs/$target.log" 2>/dev/null || true)
    if [[ $status == 0 || $stack != *"/$place:"* ]]; then
        missed+=("$plant")
    fi
done

if ((${#stale[@]} > 0)); then
    echo "Not put in, make them again at their branch: ${stale[*]}"
fi
if ((${#missed[@]} > 0)); then
    echo "Not found within $seconds s: ${missed[*]}"
fi
if ((${#stale[@]} + ${#missed[@]} > 0)); then
    exit 1
fi
if [[ $mode == places ]]; then
    echo "Every plant lands where it was made."
else
    echo "Every plant was found within $seconds s."
fi
