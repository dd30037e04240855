#!/usr/bin/env bash
# Builds bench/ordered_work_bench against release builds of the engine libraries. Prints the
# driver's path.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$here/..
build=${BUILD:-$repo/build/bench-engine}
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target qz_actions >/dev/null
libs=()
for m in actions walker glob vars loggers results platform; do
  libs+=("$(find "$build" -name "libqz_$m.a" | head -1)")
done
out=$build/ordered_work_bench
g++ -std=c++20 -O2 -DNDEBUG -I"$repo/app/fileops" -I"$repo" "$here/ordered_work_bench.cpp" "${libs[@]}" -pthread -o "$out"
echo "$out"
