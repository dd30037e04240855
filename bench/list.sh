#!/usr/bin/env bash
# Listing files with a warm cache: `qz list` side by side with `find -type f` and
# `fdfind -u -t f` (same thread count), plain and filtered (pattern, size bound, time bound).
# Checks that all three list the same files, then prints each tool's median and the ratios.
#
# Usage: bench/list.sh   (QZ=<qz binary>, TREE=<directory>, RUNS=<n>, THREADS=<n> to override)
# Without a qz binary the runs go through bench/list_driver (built by `build_driver.sh list_driver`), a
# stand-in that calls the same list action.
set -euo pipefail -f  # -f: patterns such as **.c stay literal
here=$(cd "$(dirname "$0")" && pwd)
QZ=${QZ:-$here/../build/release/bin/qz}
TREE=${TREE:-/tmp/qz-bench-tree}
RUNS=${RUNS:-10}
THREADS=${THREADS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -d "$TREE" ] || python3 "$here/gen_tree.py" "$TREE"
if [ -x "$QZ" ]; then
  qz_plain="$QZ list $TREE"
  qz_pattern="$QZ list $TREE --pattern=**.c"
  qz_size="$QZ list $TREE --size_ge=4096"
  qz_time="$QZ list $TREE --time_ge=2020-01-01"
else
  driver=$("$here/build_driver.sh" list_driver)
  echo "no qz binary at $QZ: using $driver"
  qz_plain="$driver $TREE --threads $THREADS"
  qz_pattern="$driver $TREE --threads $THREADS --pattern **.c"
  qz_size="$driver $TREE --threads $THREADS --min-size 4096"
  qz_time="$driver $TREE --threads $THREADS --since 2020-01-01"
fi
fd="fdfind -u -j $THREADS -t f"
find "$TREE" >/dev/null  # warm the cache

# Same files from all three (plain, and with the pattern and size bound).
check() {
  local name=$1 qz=$2 findcmd=$3 fdcmd=$4
  $qz | sort >"$work/qz.txt"
  $findcmd | sort >"$work/find.txt"
  $fdcmd | sed 's|/$||' | sort >"$work/fd.txt"
  if cmp -s "$work/qz.txt" "$work/find.txt" && cmp -s "$work/qz.txt" "$work/fd.txt"; then
    echo "same files ($name): $(wc -l <"$work/qz.txt")"
  else
    echo "DIFFERENT FILES ($name): qz $(wc -l <"$work/qz.txt"), find $(wc -l <"$work/find.txt"), fd $(wc -l <"$work/fd.txt")"
    diff "$work/qz.txt" "$work/find.txt" | head -5
    exit 1
  fi
}
check plain "$qz_plain" "find $TREE -type f" "$fd . $TREE"
check pattern "$qz_pattern" "find $TREE -type f -name *.c" "$fd -e c . $TREE"
check size "$qz_size" "find $TREE -type f -size +4095c" "$fd -S +4096b . $TREE"

hyperfine -N --output=pipe --warmup 2 --runs "$RUNS" --export-json "$work/times.json" \
  -n "qz plain" "$qz_plain" -n "find plain" "find $TREE -type f" -n "fd plain" "$fd . $TREE" \
  -n "qz pattern" "$qz_pattern" -n "find pattern" "find $TREE -type f -name *.c" -n "fd pattern" "$fd -e c . $TREE" \
  -n "qz size" "$qz_size" -n "find size" "find $TREE -type f -size +4095c" -n "fd size" "$fd -S +4096b . $TREE" \
  -n "qz time" "$qz_time" -n "find time" "find $TREE -type f -newermt 2020-01-01" \
  -n "fd time" "$fd --changed-after 2020-01-01 . $TREE" >/dev/null

"$here/machine.sh"
python3 - "$work/times.json" <<'PY'
import json, sys
t = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
goal = 0.5  # qz at half of fd's time at most, plain and with the size bound
for kind in ("plain", "pattern", "size", "time"):
    q, f, d = t[f"qz {kind}"], t[f"find {kind}"], t[f"fd {kind}"]
    verdict = f"  goal <= {goal}: {'met' if q / d <= goal else 'MISSED'}" if kind in ("plain", "size") else ""
    print(f"{kind:8s} qz {q*1000:7.1f} ms  find {f*1000:7.1f} ms  fd {d*1000:7.1f} ms  "
          f"qz/find {q/f:5.2f}  qz/fd {q/d:5.2f}  qz/qz-plain {q/t['qz plain']:5.2f}{verdict}")
PY
