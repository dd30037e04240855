#!/usr/bin/env bash
# The window during a long quick action: lists the benchmark tree into the real console view (the
# quick actions' state holder, the run on a worker thread, the view polling the console buffer and
# taking the new lines in, offscreen) and prints, per run, the longest time the UI thread's event
# loop went without turning (goal: 50 ms), when the last line was on screen (goal: within 1.5x of
# qz's own time), and the memory of the finished view above the idle process (goal: at most three
# times its text). Beside it, a plain `qz list` of the same tree into a file. Each run is made twice:
# typed (the page that shows the console starts the run) and handed over (a second start's request:
# the page that starts the run goes away at once, and another page shows the console).
#
# Usage: bench/shortcut_ui.sh   (TREE=<directory>, RUNS=<n>, BUILD=<build dir>, LOAD=<n busy loops
# beside the runs, default 0> to override)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$here/..
TREE=${TREE:-/tmp/qz-bench-tree}
RUNS=${RUNS:-5}
LOAD=${LOAD:-0}
build=${BUILD:-$repo/build/bench-ui}
out=$(mktemp)
loads=()
stop_load() { for pid in "${loads[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap 'stop_load; rm -f "$out"' EXIT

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

for i in $(seq "$LOAD"); do
  sh -c 'while :; do :; done' &
  loads+=($!)
done
[ "$LOAD" -gt 0 ] && echo "with $LOAD busy loops beside the runs"

for mode in typed handover; do
  gaps=() shown=() memory=()
  flag=()
  [ "$mode" = handover ] && flag=(--handover)
  for run in $(seq "$RUNS"); do
    line=$("$driver" "${flag[@]}" "$TREE")
    echo "console view, $mode, run $run: $line"
    gaps+=("$(sed -E 's/.*longest UI gap ([0-9.]+) ms.*/\1/' <<<"$line")")
    shown+=("$(sed -E 's/.*last line shown ([0-9.]+) ms.*/\1/' <<<"$line")")
    memory+=("$(sed -E 's/.*\(([0-9.]+)x text\).*/\1/' <<<"$line")")
  done
  printf '%s\n' "${gaps[@]}" | sort -n | awk -v mode="$mode" '{ g[NR] = $1 } END {
    printf "console view, %s: longest UI gap median %.1f ms, worst %.1f ms (goal <= 50 ms)\n", mode, g[int((NR + 1) / 2)], g[NR] }'
  echo "console view, $mode: last line shown median $(printf '%s\n' "${shown[@]}" | median) ms, worst $(printf '%s\n' "${shown[@]}" | sort -n | tail -1) ms (goal <= 1.5x qz)"
  echo "console view, $mode: finished view median $(printf '%s\n' "${memory[@]}" | median)x its text above idle (goal <= 3x)"
done
echo "console view, five typed runs in a row, cleared after each: $("$driver" --repeat 5 "$TREE")"
echo "(goal: after each clear within 2x of idle plus the shown text; no growth from run to run)"
