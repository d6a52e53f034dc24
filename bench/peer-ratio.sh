#!/usr/bin/env bash
# Times the reading of a generated GSI-16 job (200 000 lines, about 34 MB, by default) from the command
# line: this program's whole import path in a fresh process (bench_import), its recorder-file tool,
# and the peer reader of Total Open Station on the same file, with hyperfine; prints the ratio of the
# peer's time to ours. Build in release mode first (see the README).
#
#   bench/peer-ratio.sh [BUILD_DIR] [LINES]     BUILD_DIR: build/release by default
set -euo pipefail

build=${1:-build/release}
lines=${2:-200000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in hyperfine totalopenstation-cli-parser python3; do
    command -v "$program" >/dev/null || { echo "$program is missing: scripts/install-deps.sh --tests" >&2; exit 1; }
done
tool=$(find "$build" -type f -name recorder-file -perm -u+x | head -n 1)
if [[ -z "$tool" ]]; then
    echo "recorder-file is not built in $build" >&2
    exit 1
fi

job="$work/job.gsi"
"$build/bench/bench_import" --generate "$lines" "$job"
echo "job: $lines lines, $(du -h "$job" | cut -f1)"

# Data format 002 of the shipped table: GSI 16.
hyperfine --warmup 1 --runs 5 --export-json "$work/ours.json" \
    -n import "$build/bench/bench_import 2 $job" \
    -n recorder-file "$tool read --format-id 002 $job > /dev/null"
hyperfine --warmup 1 --runs 3 --export-json "$work/peer.json" \
    -n totalopenstation "totalopenstation-cli-parser -i $job -f leica_gsi -t csv -o $work/peer.csv --overwrite"

python3 - "$work/ours.json" "$work/peer.json" <<'PYTHON'
import json, sys
ours = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
peer = json.load(open(sys.argv[2]))["results"][0]["mean"]
for name, seconds in ours.items():
    print(f"{name}: {seconds:.3f} s, the peer {peer:.3f} s: the peer takes {peer / seconds:.1f} times as long")
PYTHON
