#!/usr/bin/env bash
# Builds one of bench's engine drivers (list_driver, ordered_work_bench) against release builds
# of the engine libraries. Prints the driver's path.
#
# Usage: bench/build_driver.sh NAME      (BUILD=<build dir>, default build/bench-engine)
set -euo pipefail
name=${1:?usage: build_driver.sh list_driver|ordered_work_bench}
here=$(cd "$(dirname "$0")" && pwd)
repo=$here/..
[ -f "$here/$name.cpp" ] || { echo "no driver $here/$name.cpp" >&2; exit 1; }
build=${BUILD:-$repo/build/bench-engine}
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target qz_actions >/dev/null
libs=()
for m in actions walker glob vars loggers results platform; do
  libs+=("$(find "$build" -name "libqz_$m.a" | head -1)")
done
out=$build/$name
g++ -std=c++20 -O2 -DNDEBUG -I"$repo/app/fileops" -I"$repo" "$here/$name.cpp" "${libs[@]}" -pthread -o "$out"
echo "$out"
