#!/usr/bin/env bash
# Archiving and unarchiving a 200,000-entry tree with a warm cache: qz archive to tgz side by
# side with GNU tar czf (gzip level 6) and bsdtar czf, then qz unarchive side by side with
# tar xzf, each unpacking the same GNU tar archive into an empty directory.
#
# Usage: bench/archive.sh          (QZ=<qz binary>, TREE=<source tree>, OUT=<scratch dir>, RUNS=<n>)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
QZ=${QZ:-$here/../build/release/bin/qz}
TREE=${TREE:-/tmp/qz-bench/tree200k}
OUT=${OUT:-/tmp/qz-bench/archive-out}
RUNS=${RUNS:-3}
[ -x "$QZ" ] || { echo "no qz binary at $QZ (set QZ=...)" >&2; exit 1; }
for tool in tar bsdtar hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

if [ ! -d "$TREE" ]; then
  python3 "$here/gen_data_tree.py" "$TREE"
fi
find "$TREE" -type f -exec cat {} + >/dev/null  # warm the cache
mkdir -p "$OUT"
json=$(mktemp)
trap 'rm -f "$json" "$json.2"' EXIT

hyperfine --runs "$RUNS" --export-json "$json" \
  -n "qz archive" "$QZ archive $TREE $OUT/qz.tgz --fields=" \
  -n "tar czf" "tar czf $OUT/gnu.tgz -C $TREE ." \
  -n "bsdtar czf" "bsdtar czf $OUT/bsd.tgz -C $TREE ." >/dev/null

# Every file of the tree is in the qz archive, with its content (archives hold files only, so
# empty directories are the only difference allowed).
rm -rf "$OUT/check" && mkdir -p "$OUT/check"
tar xzf "$OUT/qz.tgz" -C "$OUT/check"
if [ -z "$(diff -r "$TREE" "$OUT/check" | grep -v "^Only in $TREE")" ] &&
   [ "$(cd "$TREE" && find . -type f | sort)" = "$(cd "$OUT/check" && find . -type f | sort)" ]; then
  echo "qz archive unpacks (GNU tar) to the files of the source tree"
else
  echo "qz archive differs from the source tree" >&2
fi

hyperfine --runs "$RUNS" --export-json "$json.2" \
  --prepare "rm -rf $OUT/x-qz; sync" -n "qz unarchive" "$QZ unarchive $OUT/gnu.tgz $OUT/x-qz --fields=" \
  --prepare "rm -rf $OUT/x-tar; mkdir -p $OUT/x-tar; sync" -n "tar xzf" "tar xzf $OUT/gnu.tgz -C $OUT/x-tar" \
  >/dev/null
if diff -r "$OUT/x-qz" "$OUT/x-tar" >/dev/null; then
  echo "qz unarchive gives the same tree as tar xzf"
else
  echo "qz unarchive differs from tar xzf" >&2
fi

python3 - "$json" "$json.2" <<'PY'
import json, sys
packed = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
unpacked = {r["command"]: r["median"] for r in json.load(open(sys.argv[2]))["results"]}
for name, median in {**packed, **unpacked}.items():
    print(f"{name:14s} {median:8.3f} s")
print(f"archive:   qz / tar czf {packed['qz archive'] / packed['tar czf']:.2f}, "
      f"qz / bsdtar czf {packed['qz archive'] / packed['bsdtar czf']:.2f}")
print(f"unarchive: qz / tar xzf {unpacked['qz unarchive'] / unpacked['tar xzf']:.2f}")
PY
