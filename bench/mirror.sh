#!/usr/bin/env bash
# Mirroring a 200,000-entry tree with a warm cache: qz mirror into an empty target side by side
# with rsync -a and cp -a, then again into the full target (nothing changed) side by side with
# rsync -a --checksum, which like qz must read every file on both sides.
#
# Usage: bench/mirror.sh           (QZ=<qz binary>, TREE=<source tree>, OUT=<scratch dir>, RUNS=<n>)
# On a disk that other work keeps busy, OUT=/dev/shm/qz-mirror measures the tools rather than the
# disk (the targets take three times the tree's size).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
QZ=${QZ:-$here/../build/release/bin/qz}
TREE=${TREE:-/tmp/qz-bench/tree200k}
OUT=${OUT:-/tmp/qz-bench/mirror-out}
RUNS=${RUNS:-5}
[ -x "$QZ" ] || { echo "no qz binary at $QZ (set QZ=...)" >&2; exit 1; }

if [ ! -d "$TREE" ]; then
  python3 "$here/gen_data_tree.py" "$TREE"
fi
find "$TREE" -type f -exec cat {} + >/dev/null  # warm the cache
mkdir -p "$OUT"
json=$(mktemp)
trap 'rm -f "$json" "$json.2"' EXIT

hyperfine --runs "$RUNS" --export-json "$json" \
  --prepare "rm -rf $OUT/qz $OUT/rsync $OUT/cp" \
  -n "qz mirror" "$QZ mirror $TREE $OUT/qz --no-errexit" \
  -n "rsync -a" "rsync -a $TREE/ $OUT/rsync/" \
  -n "cp -a" "cp -a $TREE $OUT/cp" >/dev/null

# The targets as each tool left them, then the second, nothing-changed run.
rm -rf "$OUT/qz" "$OUT/rsync"
"$QZ" mirror "$TREE" "$OUT/qz" --no-errexit >/dev/null
rsync -a "$TREE/" "$OUT/rsync/"
find "$OUT" -type f -exec cat {} + >/dev/null
hyperfine --warmup 1 --runs "$RUNS" --export-json "$json.2" \
  -n "qz mirror again" "$QZ mirror $TREE $OUT/qz --no-errexit" \
  -n "rsync -a --checksum again" "rsync -a --checksum $TREE/ $OUT/rsync/" >/dev/null
# mirror copies files only: every file of the tree must be in the target, same bytes and time.
python3 - "$TREE" "$OUT/qz" <<'PY'
import filecmp, os, sys
tree, target = sys.argv[1], sys.argv[2]
bad = 0
for top, _, files in os.walk(tree):
    for name in files:
        source = os.path.join(top, name)
        copy = os.path.join(target, os.path.relpath(source, tree))
        if not os.path.isfile(copy) or os.stat(copy).st_mtime_ns != os.stat(source).st_mtime_ns \
                or not filecmp.cmp(source, copy, shallow=False):
            bad += 1
print("qz target holds every file of the tree" if bad == 0 else f"{bad} files differ in the qz target")
PY

"$here/machine.sh"
python3 - "$json" "$json.2" <<'PY'
import json, sys
first = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
again = {r["command"]: r["median"] for r in json.load(open(sys.argv[2]))["results"]}
for name, median in {**first, **again}.items():
    print(f"{name:28s} {median:7.3f} s")
goal = 0.8  # a fresh mirror at 0.8 of cp -a's time at most
ratio = first['qz mirror'] / first['cp -a']
print(f"empty target: qz / rsync -a {first['qz mirror'] / first['rsync -a']:.2f}, "
      f"qz / cp -a {ratio:.2f}  goal <= {goal}: {'met' if ratio <= goal else 'MISSED'}")
print(f"full target:  qz / rsync -a --checksum {again['qz mirror again'] / again['rsync -a --checksum again']:.2f}")
PY
