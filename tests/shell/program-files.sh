#!/usr/bin/env bash
# The README's run command builds the target Pelmora alone: what the program reads at run time must be
# built with it. The files are moved aside, the target is built, and the program's own check must find
# them again. Whatever happens, the files are back afterwards.
# Usage: program-files.sh <build folder> <check command...>
set -euo pipefail
build=$1
shift
bin="$build/bin"
sources=$(cd "$(dirname "$0")/../.." && pwd)
files=(Pelmora.OVS Pelmora.OVP help)
# The layout files of the recorder formats the program ships.
for layout in "$sources"/resources/layouts/*.fmt; do
    files+=("$(basename "$layout")")
done
aside=$(mktemp -d)

restore() {
    for file in "${files[@]}"; do
        if [[ -e "$aside/$file" ]]; then
            rm -rf "${bin:?}/$file"
            mv "$aside/$file" "$bin/$file"
        fi
    done
    rm -rf "$aside"
}
trap restore EXIT

for file in "${files[@]}"; do
    mv "$bin/$file" "$aside/$file"
done
cmake --build "$build" --target Pelmora
for file in "${files[@]}"; do
    if [[ ! -e "$bin/$file" ]]; then
        echo "building the target Pelmora did not make $file beside the program" >&2
        exit 1
    fi
done
"$@"
