#!/usr/bin/env bash
# The UI thread during a quick action: lists the benchmark tree through the quick actions' state
# holder into the console buffer (the run on a worker thread) and prints, per run, the longest time
# the UI thread's event loop went without turning. Goal: 50 ms. A second series also reads the
# buffer's whole text once a second on the UI thread, as the console view does.
#
# Usage: bench/shortcut_ui.sh   (TREE=<directory>, RUNS=<n>, BUILD=<build dir> to override)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$here/..
TREE=${TREE:-/tmp/qz-bench-tree}
RUNS=${RUNS:-5}
build=${BUILD:-$repo/build/bench-ui}

[ -d "$TREE" ] || python3 "$here/gen_tree.py" "$TREE"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target shortcut_ui_driver >/dev/null
driver=$build/bin/shortcut_ui_driver
find "$TREE" >/dev/null  # warm the cache

# Runs the driver RUNS times with the given extra arguments and prints the median and worst gap.
series() {
  local name=$1; shift
  local gaps=() line
  for run in $(seq "$RUNS"); do
    line=$("$driver" "$TREE" "$@")
    echo "$name run $run: $line"
    gaps+=("$(sed -E 's/.*longest UI gap ([0-9.]+) ms.*/\1/' <<<"$line")")
  done
  printf '%s\n' "${gaps[@]}" | sort -n | awk -v name="$name" '{ g[NR] = $1 } END {
    printf "%s: longest UI gap median %.1f ms, worst %.1f ms (goal <= 50 ms)\n", name, g[int((NR + 1) / 2)], g[NR] }'
}
series "list"
series "list, buffer read each second" --poll
