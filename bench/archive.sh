#!/usr/bin/env bash
# Archiving and unarchiving a 200,000-entry tree with a warm cache: qz archive to tgz side by
# side with `tar -cf - | pigz`, GNU tar czf (gzip level 6) and bsdtar czf; GNU tar, bsdtar and
# Python's tarfile then unpack the qz archive, and each must give back the files of the tree. Then
# qz unarchive side by side with tar xzf, each unpacking the same GNU tar archive into an empty
# directory. Last, qz archive to zip, tbz and txz side by side with bsdtar writing the same type.
#
# Usage: bench/archive.sh   (QZ=<qz binary>, TREE=<source tree>, OUT=<scratch dir>, RUNS=<n>,
#                            FORMATS="zip tbz txz" (the other types, "" for none), FORMAT_RUNS=<n>)
# bzip2 and xz compress random bytes at a few MB/s on one core, so the last part takes long: the
# lead's quiet-machine run keeps FORMAT_RUNS=1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
QZ=${QZ:-$here/../build/release/bin/qz}
TREE=${TREE:-/tmp/qz-bench/tree200k}
OUT=${OUT:-/tmp/qz-bench/archive-out}
RUNS=${RUNS:-3}
FORMATS=${FORMATS-zip tbz txz}
FORMAT_RUNS=${FORMAT_RUNS:-1}
[ -x "$QZ" ] || { echo "no qz binary at $QZ (set QZ=...)" >&2; exit 1; }
for tool in tar bsdtar pigz hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

if [ ! -d "$TREE" ]; then
  python3 "$here/gen_data_tree.py" "$TREE"
fi
find "$TREE" -type f -exec cat {} + >/dev/null  # warm the cache
mkdir -p "$OUT"
json=$(mktemp -d)
trap 'rm -rf "$json"' EXIT
failed=0

hyperfine --runs "$RUNS" --export-json "$json/packed" \
  -n "qz archive" "$QZ archive $TREE $OUT/qz.tgz --fields=" \
  -n "tar | pigz" "tar -cf - -C $TREE . | pigz > $OUT/pigz.tgz" \
  -n "tar czf" "tar czf $OUT/gnu.tgz -C $TREE ." \
  -n "bsdtar czf" "bsdtar czf $OUT/bsd.tgz -C $TREE ." >/dev/null

# Every file of the tree is in the qz archive, with its content and permission bits, as each
# reader unpacks it (archives hold files only, so empty directories are the only difference
# allowed).
same_files() {  # same_files <unpacked dir>
  [ -z "$(diff -r "$TREE" "$1" | grep -v "^Only in $TREE")" ] &&
    [ "$(cd "$TREE" && find . -type f -printf '%p %m\n' | sort)" = "$(cd "$1" && find . -type f -printf '%p %m\n' | sort)" ]
}
for reader in "GNU tar" bsdtar "Python tarfile"; do
  rm -rf "$OUT/check" && mkdir -p "$OUT/check"
  case $reader in
    "GNU tar") tar xzf "$OUT/qz.tgz" -C "$OUT/check" ;;
    bsdtar) bsdtar xzf "$OUT/qz.tgz" -C "$OUT/check" ;;
    "Python tarfile") python3 -c 'import sys, tarfile; tarfile.open(sys.argv[1], "r:gz").extractall(sys.argv[2])' \
                        "$OUT/qz.tgz" "$OUT/check" ;;
  esac
  if same_files "$OUT/check"; then
    echo "qz archive unpacks ($reader) to the files of the source tree"
  else
    echo "qz archive differs from the source tree when $reader unpacks it" >&2
    failed=1
  fi
done
rm -rf "$OUT/check"

hyperfine --runs "$RUNS" --export-json "$json/unpacked" \
  --prepare "rm -rf $OUT/x-qz; sync" -n "qz unarchive" "$QZ unarchive $OUT/gnu.tgz $OUT/x-qz --fields=" \
  --prepare "rm -rf $OUT/x-tar; mkdir -p $OUT/x-tar; sync" -n "tar xzf" "tar xzf $OUT/gnu.tgz -C $OUT/x-tar" \
  >/dev/null
if diff -r "$OUT/x-qz" "$OUT/x-tar" >/dev/null; then
  echo "qz unarchive gives the same tree as tar xzf"
else
  echo "qz unarchive differs from tar xzf" >&2
  failed=1
fi
rm -rf "$OUT/x-qz" "$OUT/x-tar"

for type in $FORMATS; do
  case $type in
    zip) bsd="bsdtar --format zip -cf" ;;
    tbz) bsd="bsdtar cjf" ;;
    txz) bsd="bsdtar cJf" ;;
    *) echo "unknown type $type" >&2; exit 1 ;;
  esac
  hyperfine --runs "$FORMAT_RUNS" --export-json "$json/type-$type" \
    -n "qz archive $type" "$QZ archive $TREE $OUT/qz.$type --type=$type --fields=" \
    -n "bsdtar $type" "$bsd $OUT/bsd.$type -C $TREE ." >/dev/null
  rm -rf "$OUT/check" && mkdir -p "$OUT/check"
  bsdtar xf "$OUT/qz.$type" -C "$OUT/check"
  if [ -z "$(diff -r "$TREE" "$OUT/check" | grep -v "^Only in $TREE")" ]; then
    echo "qz archive $type unpacks (bsdtar) to the files of the source tree"
  else
    echo "qz archive $type differs from the source tree" >&2
    failed=1
  fi
  rm -rf "$OUT/check" "$OUT/qz.$type" "$OUT/bsd.$type"
done

"$here/machine.sh"
python3 - "$json" $FORMATS <<'PY'
import json, os, sys
folder, types = sys.argv[1], sys.argv[2:]
def medians(name):
    return {r["command"]: r["median"] for r in json.load(open(os.path.join(folder, name)))["results"]}
packed, unpacked = medians("packed"), medians("unpacked")
others = {t: medians("type-" + t) for t in types}
for name, median in {**packed, **unpacked, **{k: v for m in others.values() for k, v in m.items()}}.items():
    print(f"{name:18s} {median:8.3f} s")
goal = 0.8  # a tgz at 0.8 of tar | pigz's time at most
ratio = packed['qz archive'] / packed['tar | pigz']
print(f"archive:   qz / tar | pigz {ratio:.2f} (goal <= {goal}: {'met' if ratio <= goal else 'MISSED'}), "
      f"qz / tar czf {packed['qz archive'] / packed['tar czf']:.2f}, "
      f"qz / bsdtar czf {packed['qz archive'] / packed['bsdtar czf']:.2f}")
print(f"unarchive: qz / tar xzf {unpacked['qz unarchive'] / unpacked['tar xzf']:.2f}")
for t, m in others.items():
    print(f"{t}:       qz / bsdtar {m['qz archive ' + t] / m['bsdtar ' + t]:.2f}")
PY
exit $failed
