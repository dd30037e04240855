#!/usr/bin/env bash
# Removal with a warm cache, each run on a fresh copy of the 200,000-entry tree:
#   qz clean (files only)         side by side with find -type f -delete
#   qz rmdir --force (everything) side by side with find -delete and rm -rf
# and qz wipe --levels=low of 1,000 files side by side with shred -n 0 -z -u (one zero pass each,
# flushed to the disk, then deleted). qz runs with its default errexit and with --no-errexit. With
# errexit clean and rmdir delete one file after another (nothing after a failed file may go), a
# helper thread freeing the storage of the deleted files; without it clean deletes on all cores,
# rmdir --force deletes the files the walk listed on all cores before it removes the directories
# one by one, and wipe handles files on all cores.
# Measured on the shared 8-core machine, in /dev/shm, medians of 5 runs: clean 0.99 x find -type f
# -delete and 0.52 with --no-errexit (load average 2.0; 1.47 and 0.50 in a run at load 10); rmdir
# --force 0.81 x find -delete and 1.05 x rm -rf, with --no-errexit 0.51 and 0.66 (load 1.0). The peers
# alone vary by a sixth from run to run (find -delete 1.7 to 2.4 s), so with errexit qz is level
# with them, without it clearly ahead. On ext4: wipe 0.24 x shred (0.02 with --no-errexit).
#
# PARTS=deep times qz rmdir --force and qz clean (each with and without errexit) and rm -rf on
# chains of 2,500 to 20,000 directories, a file in each (DEPTHS=...), once each under a limit of
# 64 open descriptors, and prints the time per entry, which stays flat when the cost is linear.
# In /dev/shm at load 4.5: 21-37 us per entry from 2,500 to 20,000 levels for every qz run (clean
# --no-errexit 55 us at 20,000), rm -rf 20-28 us. On ext4 the kernel's own rmdir grows with the
# depth of the chain (rm -rf 1.6 s at 2,500 levels, 11.6 s at 10,000), so there OUT=/dev/shm/...
# shows qz's part.
#
# Usage: bench/removal.sh   (QZ=<qz binary>, TREE=<source tree>, OUT=<scratch dir>, RUNS=<n>,
#                            PARTS=<any of: clean rmdir wipe deep>, DEPTHS=<levels...>)
# On a busy machine the disk's noise swamps the tools' own costs: OUT=/dev/shm/... compares them in
# memory (where fsync costs nothing), and PARTS=wipe with OUT on the disk compares the flushing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
QZ=${QZ:-$here/../build/release/bin/qz}
TREE=${TREE:-/tmp/qz-bench/tree200k}
OUT=${OUT:-/tmp/qz-bench/removal-out}
RUNS=${RUNS:-5}
PARTS=${PARTS:-clean rmdir wipe deep}
DEPTHS=${DEPTHS:-2500 5000 10000 20000}
[ -x "$QZ" ] || { echo "no qz binary at $QZ (set QZ=...)" >&2; exit 1; }
has() { [[ " $PARTS " == *" $1 "* ]]; }

if [ ! -d "$TREE" ] && { has clean || has rmdir; }; then
  python3 "$here/gen_data_tree.py" "$TREE"
fi
mkdir -p "$OUT"
copy=$OUT/copy
json=$(mktemp)
trap 'rm -rf "$json" "$json".* "$copy" "$OUT/chain"' EXIT
fresh="rm -rf $copy; cp -a $TREE $copy; sync"

if has clean; then
  hyperfine --runs "$RUNS" --export-json "$json.clean" --prepare "$fresh" \
    -n "qz clean" "$QZ clean $copy" \
    -n "qz clean --no-errexit" "$QZ clean $copy --no-errexit" \
    -n "find -type f -delete" "find $copy -type f -delete" >/dev/null
  eval "$fresh"
  "$QZ" clean "$copy" >/dev/null
  echo "qz clean left $(find "$copy" -type f | wc -l) files and $(find "$copy" -type d | wc -l) directories"
fi

if has rmdir; then
  hyperfine --runs "$RUNS" --export-json "$json.rmdir" --prepare "$fresh" \
    -n "qz rmdir --force" "$QZ rmdir $copy --force" \
    -n "qz rmdir --force --no-errexit" "$QZ rmdir $copy --force --no-errexit" \
    -n "find -delete" "find $copy -delete" \
    -n "rm -rf" "rm -rf $copy" >/dev/null
  eval "$fresh"
  "$QZ" rmdir "$copy" --force >/dev/null
  [ ! -e "$copy" ] && echo "qz rmdir --force left nothing of the copy"
fi

if has wipe; then
  # 1,000 files of 0 to 64 KiB in 20 directories.
  wipeset=$OUT/wipe-set
  rm -rf "$wipeset"
  python3 - "$wipeset" <<'PY'
import os, random, sys
root, rng = sys.argv[1], random.Random(107)
for i in range(1000):
    d = os.path.join(root, f"d{i % 20:02d}")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, f"f{i:04d}.bin"), "wb") as f:
        f.write(rng.randbytes(rng.randrange(0, 65536)))
PY
  hyperfine --runs "$RUNS" --export-json "$json.wipe" --prepare "rm -rf $copy; cp -a $wipeset $copy; sync" \
    -n "qz wipe --levels=low" "$QZ wipe $copy --levels=low" \
    -n "qz wipe --levels=low --no-errexit" "$QZ wipe $copy --levels=low --no-errexit" \
    -n "shred -n 0 -z -u" "find $copy -type f -exec shred -n 0 -z -u {} +" >/dev/null
  rm -rf "$wipeset"
fi

if has deep; then
  # A chain of directories "d", each holding a file "f": built through descriptors, since its
  # paths outgrow PATH_MAX.
  chain() {
    python3 - "$1" "$2" <<'PY'
import os, sys
top, depth = sys.argv[1], int(sys.argv[2])
os.mkdir(top)
fd = os.open(top, os.O_RDONLY)
for _ in range(depth):
    os.close(os.open("f", os.O_WRONLY | os.O_CREAT, dir_fd=fd))
    os.mkdir("d", dir_fd=fd)
    fd, old = os.open("d", os.O_RDONLY, dir_fd=fd), fd
    os.close(old)
os.close(fd)
PY
  }
  deep=$OUT/chain
  for depth in $DEPTHS; do
    for tool in "qz rmdir --force" "qz rmdir --force --no-errexit" "qz clean" "qz clean --no-errexit" "rm -rf"; do
      rm -rf "$deep"
      chain "$deep" "$depth"
      case $tool in
        "rm -rf") command=(rm -rf "$deep") ;;
        *) read -r -a flags <<<"${tool#qz }"; command=("$QZ" "${flags[0]}" "$deep" "${flags[@]:1}") ;;
      esac
      start=$(date +%s.%N)
      if ! (ulimit -n 64; "${command[@]}" >/dev/null 2>"$json.err"); then
        echo "$tool failed at depth $depth: $(head -c 200 "$json.err")"
      fi
      end=$(date +%s.%N)
      left=$({ find "$deep" -type f 2>/dev/null || true; } | wc -l)
      echo "$depth ${end} ${start} ${left} $tool" >>"$json.deep"
    done
  done
  rm -rf "$deep"
fi

"$here/machine.sh"
python3 - "$json" "$PARTS" <<'PY'
import json, sys
base, parts = sys.argv[1], sys.argv[2].split()
if "deep" in parts:
    print("deep chains (a file per level), under ulimit -n 64: seconds and microseconds per entry")
    for line in open(f"{base}.deep"):
        depth, end, start, left, tool = line.split(maxsplit=4)
        seconds = float(end) - float(start)
        print(f"  {tool.strip():30s} {int(depth):6d} levels {seconds:8.3f} s {seconds / (2 * int(depth)) * 1e6:8.1f} us"
              f"{'' if left == '0' else f'  ({left} files left)'}")
    parts = [p for p in parts if p != "deep"]
med = {}
for part in parts:
    for r in json.load(open(f"{base}.{part}"))["results"]:
        med[r["command"]] = r["median"]
for name, median in med.items():
    print(f"{name:36s} {median:8.3f} s")
def ratio(a, b): return f"{med[a] / med[b]:.2f}"
if "clean" in parts:
    print(f"clean: qz / find -type f -delete {ratio('qz clean', 'find -type f -delete')}, "
          f"with --no-errexit {ratio('qz clean --no-errexit', 'find -type f -delete')}")
if "rmdir" in parts:
    print(f"rmdir --force: qz / find -delete {ratio('qz rmdir --force', 'find -delete')}, "
          f"qz / rm -rf {ratio('qz rmdir --force', 'rm -rf')}; with --no-errexit "
          f"{ratio('qz rmdir --force --no-errexit', 'find -delete')} and "
          f"{ratio('qz rmdir --force --no-errexit', 'rm -rf')}")
if "wipe" in parts:
    print(f"wipe low: qz / shred {ratio('qz wipe --levels=low', 'shred -n 0 -z -u')}, "
          f"with --no-errexit {ratio('qz wipe --levels=low --no-errexit', 'shred -n 0 -z -u')}")
PY
