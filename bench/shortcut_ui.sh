#!/usr/bin/env bash
# The window during a long quick action: lists the benchmark tree into the real console view (the
# quick actions' state holder, the run on a worker thread, the view polling the console buffer and
# taking the new lines in, offscreen) and prints, per run, the longest time the UI thread's event
# loop went without turning (goal: 50 ms), when the last line was on screen (goal: within 1.5x of
# qz's own time), and the memory of the finished view above the idle process (goal: at most three
# times its text). Beside it, a plain `qz list` of the same tree into a file.
#
# Usage: bench/shortcut_ui.sh   (TREE=<directory>, RUNS=<n>, BUILD=<build dir> to override)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$here/..
TREE=${TREE:-/tmp/qz-bench-tree}
RUNS=${RUNS:-5}
build=${BUILD:-$repo/build/bench-ui}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

[ -d "$TREE" ] || python3 "$here/gen_tree.py" "$TREE"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target shortcut_ui_driver qz >/dev/null
driver=$build/bin/shortcut_ui_driver
qz=$build/bin/qz
find "$TREE" >/dev/null  # warm the cache

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

qz_ms=()
for run in $(seq "$RUNS"); do
  start=$(date +%s%N)
  "$qz" list "$TREE" >"$out"
  qz_ms+=($(( ($(date +%s%N) - start) / 1000000 )))
done
echo "qz list into a file: $(wc -l <"$out") lines, median $(printf '%s\n' "${qz_ms[@]}" | median) ms"

gaps=() shown=() memory=()
for run in $(seq "$RUNS"); do
  line=$("$driver" "$TREE")
  echo "console view run $run: $line"
  gaps+=("$(sed -E 's/.*longest UI gap ([0-9.]+) ms.*/\1/' <<<"$line")")
  shown+=("$(sed -E 's/.*last line shown ([0-9.]+) ms.*/\1/' <<<"$line")")
  memory+=("$(sed -E 's/.*\(([0-9.]+)x text\).*/\1/' <<<"$line")")
done
printf '%s\n' "${gaps[@]}" | sort -n | awk '{ g[NR] = $1 } END {
  printf "console view: longest UI gap median %.1f ms, worst %.1f ms (goal <= 50 ms)\n", g[int((NR + 1) / 2)], g[NR] }'
echo "console view: last line shown median $(printf '%s\n' "${shown[@]}" | median) ms (goal <= 1.5x qz)"
echo "console view: finished view median $(printf '%s\n' "${memory[@]}" | median)x its text above idle (goal <= 3x)"
