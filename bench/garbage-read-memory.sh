#!/usr/bin/env bash
# The peak memory of a read that refuses a large file of another kind: 1 GiB of base64 text (random
# bytes in lines of 76 characters) read by the recorder-file tool with each format type that takes
# almost any line (cards, keywords, comma-separated fields, blocks of ten lines, lines led by a record
# character, coordinate lists). Prints, for each, how the read ended, its first message line, its
# wall time and its peak resident memory. Run outside CI: it writes 1 GiB into a temporary folder.
#
#   bench/garbage-read-memory.sh [BUILD_DIR] [MEBIBYTES]     BUILD_DIR: build/release by default
set -euo pipefail

build=${1:-build/release}
mebibytes=${2:-1024}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tool=$(find "$build" -type f -name recorder-file -perm -u+x | head -n 1)
if [[ -z "$tool" ]]; then
    echo "recorder-file is not built in $build" >&2
    exit 1
fi
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 1; }

garbage="$work/garbage.txt"
# 3 bytes give 4 characters; 76 characters and a line end a line.
head -c $((mebibytes * 1024 * 1024 * 3 / 4 * 76 / 77)) /dev/urandom | base64 -w 76 > "$garbage"
echo "file: $(du -h "$garbage" | cut -f1), $(wc -l < "$garbage") lines"

for type in 2 3 16 24 27 31; do
    set +e
    /usr/bin/time -f "%e s, peak %M KiB" -o "$work/time.txt" \
        "$tool" read --type "$type" "$garbage" > /dev/null 2> "$work/errors.txt"
    status=$?
    set -e
    printf 'type %2d: exit %d, %s; %s\n' "$type" "$status" "$(tail -n 1 "$work/time.txt")" \
        "$(head -c 150 "$work/errors.txt" | head -n 1)"
done
