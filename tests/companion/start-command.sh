#!/usr/bin/env bash
# The README's command for Movrel, "scripts/start.sh movrel", builds the target Movrel and starts it:
# run on this build tree, the process it leaves running is the tree's program Movrel, and it is still
# running a second later. It is then ended. Its settings go to a folder of the test's own.
# Usage: start-command.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
sources=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
expected=$(readlink -f "$build/bin/Movrel")

# In a process group of its own, so that a build it may still be running ends with it.
PELMORA_START_BUILD=$build XDG_CONFIG_HOME=$work QT_QPA_PLATFORM=offscreen \
    setsid "$sources/scripts/start.sh" movrel > "$work/output" 2>&1 &
pid=$!
cleanup() {
    kill -- "-$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The script builds, then becomes the program (exec): the process's executable changes from the shell's.
running() {
    [[ $(readlink -f "/proc/$pid/exe" 2> /dev/null) == "$expected" ]]
}
deadline=$((SECONDS + 180))
while ! running && kill -0 "$pid" 2> /dev/null && ((SECONDS < deadline)); do
    sleep 0.1
done
if running; then
    sleep 1
    running && exit 0
    echo "Movrel ended at once" >&2
else
    echo "scripts/start.sh movrel did not start $expected; it ran $(readlink -f "/proc/$pid/exe" 2> /dev/null || echo nothing)" >&2
fi
cat "$work/output" >&2
exit 1
