#!/usr/bin/env bash
# Duplicate finding on the duplicate corpus with a warm cache: qz fdups side by side with
# jdupes -r, rmlint and fdupes -r, then a check that qz finds the groups jdupes finds.
#
# Usage: bench/fdups.sh            (QZ=<qz binary>, CORPUS=<directory>, RUNS=<n> to override)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
QZ=${QZ:-$here/../build/release/bin/qz}
CORPUS=${CORPUS:-/tmp/qz-bench/dups}
RUNS=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x "$QZ" ] || { echo "no qz binary at $QZ (set QZ=...)" >&2; exit 1; }
[ -d "$CORPUS" ] || python3 "$here/gen_dups_corpus.py" "$CORPUS"
find "$CORPUS" -type f -exec cat {} + >/dev/null  # warm the cache

cd "$work"  # rmlint writes its default outputs into the current directory
hyperfine --warmup 1 --runs "$RUNS" --export-json "$work/times.json" \
  -n qz "$QZ fdups $CORPUS --no-errexit" \
  -n jdupes "jdupes -r -q $CORPUS" \
  -n rmlint "rmlint -o fdupes:/dev/null $CORPUS" \
  -n fdupes "fdupes -r -q $CORPUS" >/dev/null

"$here/machine.sh"
python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
fastest = min(v for k, v in results.items() if k != "qz")
for name, median in results.items():
    print(f"{name:8s} {median:7.3f} s")
print(f"qz / fastest peer: {results['qz'] / fastest:.2f}")
PY

# The same groups as jdupes, which counts hard links (-H) and empty files (-z) as duplicates too.
"$QZ" fdups "$CORPUS" --no-errexit --fields=extra >"$work/qz.txt"
jdupes -r -q -H -z "$CORPUS" >"$work/jdupes.txt"
python3 - "$work/qz.txt" "$work/jdupes.txt" <<'PY'
import sys
def qz_groups(path):
    groups, current = [], None
    for line in open(path):
        line = line.rstrip("\n")
        if line.startswith("i, fdups, hash:"):
            current = set(); groups.append(current)
        elif current is not None and line and not line.startswith(("d, ", "e, ", "i, ")):
            current.add(line.rsplit(" hash:", 1)[0])
    return {frozenset(g) for g in groups}
def jdupes_groups(path):
    groups, current = [], set()
    for line in open(path):
        line = line.rstrip("\n")
        if line:
            current.add(line)
        elif current:
            groups.append(frozenset(current)); current = set()
    if current:
        groups.append(frozenset(current))
    return set(groups)
qz, jd = qz_groups(sys.argv[1]), jdupes_groups(sys.argv[2])
print(f"groups: qz {len(qz)}, jdupes {len(jd)}, same: {qz == jd}")
sys.exit(0 if qz == jd else 1)
PY
