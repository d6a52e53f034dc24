#!/usr/bin/env bash
# The plant check takes a trap's line from where the trap lands and refuses a plant that no longer
# applies where it was made: every kept plant lands where its hunk says, at the line a patched copy
# shows; the same plant with its hunk moved 11 lines down (as a change above a plant's function moves
# the function up) is refused by name, and nothing else is.
set -euo pipefail
sources=$(cd "$(dirname "$0")/../.." && pwd)
check=$sources/tools/check-fuzz-plants.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAILED: $*" >&2
    failed=1
}

# Every kept plant: its place as the check prints it, and as a patched copy of its file shows it.
"$check" --places > "$work/places" || fail "a kept plant does not land where it was made: $(cat "$work/places")"
for patch in "$sources"/tools/fuzz/plants/*.patch; do
    plant=$(basename "$patch" .patch)
    file=$(sed -n 's|^+++ b/||p' "$patch" | head -1)
    mkdir -p "$work/copy/$(dirname "$file")"
    cp "$sources/$file" "$work/copy/$file"
    git -C "$work/copy" apply "$patch"
    line=$(grep -n '__builtin_trap' "$work/copy/$file" | cut -d: -f1 || true)
    # A fault without a trap is told by the source file whose check must stop it.
    expected=$(basename "$file"):$line
    [[ -z $line ]] && expected=$(sed -n 's/^Caught: //p' "$patch" | head -1)
    grep -qx "$plant: $expected" "$work/places" ||
        fail "$plant: expected at $expected, the check said: $(grep "^$plant:" "$work/places" || echo nothing)"
done

# A plant moved: the same trap (or, for a fault without a trap, the same changed line), its hunk
# header 11 lines further down.
for name in movrel-zeiss-line grid-paste-fields-cut; do
    kept=$sources/tools/fuzz/plants/$name.patch
    moved=$work/$name-moved.patch
    awk '/^@@/ { split($2, old, ","); split($3, new, ",");
                 $2 = "-" (substr(old[1], 2) + 11) "," old[2]; $3 = "+" (substr(new[1], 2) + 11) "," new[2] } { print }' \
        "$kept" > "$moved"
    if "$check" --places "$kept" "$moved" > "$work/moved.out" 2> "$work/moved.err"; then
        fail "a moved plant was taken: $(cat "$work/moved.out")"
    fi
    grep -q "^Not put in, make them again at their branch: $moved$" "$work/moved.out" ||
        fail "the moved plant is not named as refused: $(cat "$work/moved.out")"
    grep -qF "$kept: " "$work/moved.out" ||
        fail "the plant as kept beside it was refused too: $(cat "$work/moved.out")"
    grep -q "lands on line .* not on line " "$work/moved.err" || fail "no reason given: $(cat "$work/moved.err")"
done
exit $failed
