#!/usr/bin/env bash
# Text search with a warm cache on three corpora: qz search side by side with
# rg -uuu --no-ignore -n -j THREADS (-n: line numbers, as qz gives every line's).
# - The text corpus (gen_text_corpus.py: about 1 GB in 2,000 files of ~500 KB): a literal word,
#   an alternation of three words, a case-insensitive word, a character class with a quantifier,
#   classes with counted quantifiers, and a word on about one line in 18 (many matches).
# - The source tree (gen_source_tree.py: about 60,000 files of C-like text, most 1 to 20 KB,
#   directories up to 10 deep, as a large C project's tree): a literal identifier on 28 lines,
#   the same case-insensitive (33 lines), `[A-Z]+_RESUME`, an alternation of four identifiers,
#   `\w+_suspend\(` and `[A-Za-z]{30}` (no literal to find first), each with its goal.
# - A real source tree: the Linux kernel's, from Debian's linux-source-6.1 package (78,597 files,
#   1.5 GB; `scripts/setup bench` installs it, this script unpacks it): the same six kinds of
#   pattern with their goals. Not every file there is text by qz's rule (15,881 are not: no
#   extension, images, firmware), so qz searches fewer files than rg, as it would in any real tree.
# Before timing each pattern it checks that both tools find the same number of matching lines
# (in the real tree: in the files qz takes for text).
# Both write into a pipe that hyperfine reads (--output=pipe), as a caller would read them.
#
# Usage: bench/search.sh      (QZ=<qz binary>, CORPUS=<directory>, SIZE_MB=<n>, FILES=<n>,
#                              SOURCE_TREE=<directory>, SOURCE_FILES=<n>, KERNEL_TREE=<directory>,
#                              ONLY=text|source|kernel,
#                              THREADS=<n>, RUNS=<n> to override)
# A quick run: CORPUS=/tmp/qz-bench/search-small SIZE_MB=64 FILES=200 \
#   SOURCE_TREE=/tmp/qz-bench/source-small SOURCE_FILES=3000 bench/search.sh
#
# qz searches with one thread per core; with THREADS below the number of cores both tools run
# under taskset on the first THREADS cores. Printed: median wall time and mean CPU time (user +
# system) per tool, and the ratios qz / rg.
# Measured on an 8-core virtual machine shared with other builds (RUNS=10, load 6 to 8), the
# build before and after the output and memory work, one after the other:
#   pattern           before wall (cpu)   after wall (cpu)
#   literal           1.21 (1.22)         1.13 (1.14)
#   alternation       0.81 (0.75)         0.88 (0.79)
#   case-insensitive  1.08 (1.08)         0.90 (0.89)
#   class             1.18 (1.22)         1.07 (1.13)
#   counted-class     0.88 (0.81)         0.83 (0.78)
#   many-matches      1.67 (1.70)         1.12 (1.09)   743,406 lines
# Wall ratios move by 0.1 from run to run at this load. At load 5 the literal took 77 ms against
# rg's 63 ms (CPU 345 ms against 275 ms): qz checks that every file is valid UTF-8 (rg does not),
# about 70 ms of CPU for the 1.1 GB here, and touches more fresh memory, whose first touch costs
# tens of microseconds a page on this machine.
# With a third probed byte in the literal finder, on a quiet machine (load about 1, RUNS=20):
# literal 1.13 (1.10), alternation 0.69 (0.62), case-insensitive 0.98 (0.94), class 1.10 (1.09),
# counted-class 0.82 (0.76), many-matches 1.00 (0.94); a second run gave literal 1.05 and
# many-matches 1.00 (0.93).
# On an 8-core AMD EPYC without AVX-512 (the AVX2 kernels run), shared with eight other builders,
# RUNS=15, the build before the 64 KiB reads and the AVX2 check and after them, one after the
# other at load 4 to 8 (a fuzzer on one core):
#   pattern           before wall (cpu)   after wall (cpu)
#   literal           2.43 (2.48)         1.54 (1.40)
#   alternation       0.80 (1.11)         0.73 (0.65)
#   case-insensitive  2.10 (1.93)         0.86 (1.11)
#   class             2.51 (2.39)         2.10 (1.24)
#   counted-class     1.38 (1.31)         0.83 (0.81)
#   many-matches      1.79 (1.73)         1.28 (1.11)   743,406 lines
# At load 8 to 11 (RUNS=10): literal 1.27 (1.30), case-insensitive 1.21 (1.07), class 1.27
# (1.25), many-matches 1.20 (1.08). Both tools use about five cores here, so the wall ratio
# follows the CPU ratio; qz's user time on the literal run is its UTF-8 check (about 100 ms of
# CPU for the 1.1 GB), the line-feed pass and the literal finder.
# Line ends counted only up to the reported lines instead of in a pass over every block: the
# build before and after, RUNS=15, run before, after, after, before (nothing else running but
# the runs themselves, load 3 to 6):
#   pattern           before wall (cpu)   after wall (cpu)    after wall (cpu)    before wall (cpu)
#   literal           1.36 (1.28)         1.51 (1.37)         1.44 (1.33)         1.48 (1.28)
#   alternation       0.81 (0.68)         0.79 (0.66)         0.79 (0.63)         0.79 (0.65)
#   case-insensitive  1.31 (1.14)         1.24 (1.09)         1.24 (1.11)         1.26 (1.10)
#   class             1.38 (1.23)         1.43 (1.24)         1.39 (1.22)         1.49 (1.29)
#   counted-class     0.95 (0.85)         0.94 (0.79)         0.88 (0.75)         0.97 (0.77)
#   many-matches      1.26 (1.15)         1.26 (1.13)         1.25 (1.13)         1.35 (1.19)
# The ratios move by 0.1 from run to run, more than the change; qz's user time, alternated run by
# run (load 4 to 5), went from 154 to 147 ms on the literal run (100 runs each) and from 368 to
# 348 ms on the many-match one (60 runs), of some 380 and 620 ms of CPU in all. Of qz's CPU on the
# literal run the kernel's copying and page lookups take about 40%, the UTF-8 check 18%, the
# literal finder 7%, the line-end counts 5.5% (8.7% before).
# On an 8-core AMD EPYC with AVX-512 (a shared, noisy host: the same runs took 45 to 77 ms from
# hour to hour), the build before and after large files are searched in parts, RUNS=30,
# alternated run by run (load 5 to 7): literal 75.9 -> 71.1 ms (rg 69.2: 1.10 -> 1.03 x rg),
# alternation 88.9 -> 83.9 ms (rg 132.8), many-matches unchanged within the noise (0.96 in this
# script's run). The corpus's largest file (28 MB) is the 1973rd of 2,000 in walk order; searched
# whole, it kept one core busy for the last 5 to 8 ms of the run with the other seven idle. Cut
# into 1 MiB parts of whole lines, which idle workers take from the back while the file's own
# thread writes the parts from the front, the run ends with the others. One 520 MB file alone
# (`cat` of three parts of the corpus): literal 146 -> 47 ms (rg -n 377), many matches 221 -> 85
# ms (rg -n 486). A first form that kept every part's lines and wrote them after the round cost
# the many-match run 30% (the kept lines went to fresh memory); the file's own parts now write
# their lines straight on.
# Fresh memory and system calls, on the same kind of machine (AMD EPYC with AVX-512, a virtual
# machine where a first touch of a 4 KiB page costs 12 to 17 us and a system call about 1.2 us),
# paired run by run against rg (median of qz/rg per pair, 50 to 60 pairs, load about 1): literal
# 1.04 at the start; the ring of entries in flight from a huge-page block 0.995; read blocks,
# output places and line chunks too 0.99; line feeds counted by the UTF-8 check per 4 KiB 0.97;
# 128 KiB reads 0.92. The many-match run went from 0.93 to 0.81 with the line chunks alone.
# On the 8-core AMD EPYC without AVX-512, shared with other builders (load 6 to 14), a fresh
# 2 MiB block of the search's pools made and first touched by one thread: before, the workers that
# started together each had a huge page cleared for the same block (2 to 3 ms each, all but one
# thrown away). perf, ten runs of each build alternated: the clearing 11 -> 3.3 ms of CPU (1.8% ->
# 0.7% of the literal run), the rest within the noise. RUNS=10, the build before and after back
# to back: at load 6 (a first form, the block touched under the pool's lock) literal 1.36 (1.43)
# -> 1.34 (1.45), alternation 0.69 -> 0.65; at load 10 to 13 (this form) literal 1.54 (1.37) ->
# 1.61 (1.43), alternation 0.96 -> 0.63: the wall ratios move more from run to run than the step
# does. The UTF-8 check is 24% of qz's CPU on the literal run and 1,295 of the 1,487 perf samples
# qz takes more than rg (see bench/README.md).
# Read blocks placed where the kernel copies into them fastest: its copy out of the page cache
# runs at about 1.5 GB/s on one core of that machine when the destination lies 1 to 31 bytes past
# the source modulo 64, 12 GB/s at 32 to 63; a block began at the start of its buffer, so the
# reads after a file's first landed at random distances. A block now begins 48 bytes past its
# source (reads of the same sizes at the same places). perf, five runs of each build alternated
# at load 8: the copy 2,320 -> 1,677 samples (rg's: about 1,680), qz's CPU 5,936 -> 5,286; RUNS=10,
# after and before back to back at load 8: literal 1.50 (1.56) -> 1.28 (1.29), alternation 0.73
# (0.71) -> 0.64 (0.63), many-matches 1.19 (1.21) -> 1.03 (1.02).
# On an 8-core AMD EPYC (family 26) with AVX-512, a guest under Firecracker, nothing else running:
# the AVX-512 literal finder without the fold for a case-sensitive needle and with the third probed
# byte loaded only where the first two agree, the build before and after and rg -n in one
# hyperfine run (40 runs each, output into /dev/null): literal 56.4 -> 53.9 ms, rg 62.0. Since
# then rg numbers its lines here too and both write into a pipe: RUNS=10, literal 0.79 (CPU
# 0.92), alternation 0.52 (0.50), many-matches 0.65 (0.75).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
QZ=${QZ:-$here/../build/release/bin/qz}
CORPUS=${CORPUS:-/tmp/qz-bench/search-text}
SIZE_MB=${SIZE_MB:-1024}
FILES=${FILES:-2000}
SOURCE_TREE=${SOURCE_TREE:-/tmp/qz-bench/search-source}
SOURCE_FILES=${SOURCE_FILES:-60000}
KERNEL_TREE=${KERNEL_TREE:-/tmp/qz-bench/linux-source-6.1}
KERNEL_ARCHIVE=/usr/src/linux-source-6.1.tar.xz
ONLY=${ONLY:-}
THREADS=${THREADS:-$(nproc)}
RUNS=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x "$QZ" ] || { echo "no qz binary at $QZ (set QZ=...)" >&2; exit 1; }
command -v rg >/dev/null || { echo "ripgrep (rg) is not installed" >&2; exit 1; }

pin=""
if [ "$THREADS" -lt "$(nproc)" ]; then pin="taskset -c 0-$((THREADS - 1))"; fi

# name; qz options; rg options; goal of qz / rg ("" for none)
text_cases=(
  "literal;--regexp=fireplace;fireplace;1.0"
  "alternation;--regexp='harbor|lantern|quartz';'harbor|lantern|quartz';1.0"
  "case-insensitive;--rei --regexp=meadow;-i meadow;"
  "class;--regexp='[A-Z][a-z]+ment';'[A-Z][a-z]+ment';"
  "counted-class;--regexp='[A-Z]{3}-[0-9]{4,6}';'[A-Z]{3}-[0-9]{4,6}';"
  "many-matches;--regexp=error;error;"
)
source_cases=(
  "literal;--regexp=lantern_probe_deferred;lantern_probe_deferred;0.8"
  "case-insensitive;--rei --regexp=lantern_probe_deferred;-i lantern_probe_deferred;0.8"
  "upper-resume;--regexp='[A-Z]+_RESUME';'[A-Z]+_RESUME';1.0"
  "alternation;--regexp='mutex_unlock|spin_lock_irqsave|ENODEV|lantern_probe_deferred';'mutex_unlock|spin_lock_irqsave|ENODEV|lantern_probe_deferred';0.8"
  "suspend-call;--regexp='\\w+_suspend\\(';'\\w+_suspend\\(';1.0"
  "letters-30;--regexp='[A-Za-z]{30}';'[A-Za-z]{30}';1.0"
)
kernel_cases=(
  "literal;--regexp=ata_scsi_queuecmd;ata_scsi_queuecmd;0.8"
  "case-insensitive;--rei --regexp=ata_scsi_queuecmd;-i ata_scsi_queuecmd;0.8"
  "upper-resume;--regexp='[A-Z]+_RESUME';'[A-Z]+_RESUME';1.0"
  "alternation;--regexp='mutex_unlock|spin_lock_irqsave|ENODEV|ata_scsi_queuecmd';'mutex_unlock|spin_lock_irqsave|ENODEV|ata_scsi_queuecmd';0.8"
  "suspend-call;--regexp='\\w+_suspend\\(';'\\w+_suspend\\(';1.0"
  "letters-30;--regexp='[A-Za-z]{30}';'[A-Za-z]{30}';1.0"
)

status=0
# Times every case of one corpus: search_corpus <directory> <case>...
search_corpus() {
  local corpus=$1
  shift
  find "$corpus" -type f -exec cat {} + >/dev/null  # warm the cache
  echo "corpus: $corpus ($(find "$corpus" -type f | wc -l) files, $(du -sm "$corpus" | cut -f1) MB)"
  printf "%-17s %8s %8s %8s %8s %8s %8s %9s\n" pattern "qz wall" "rg wall" ratio "qz cpu" "rg cpu" ratio lines
  local entry name qzopts rgopts goal qzcmd rgcmd qzlines rglines
  for entry in "$@"; do
    IFS=';' read -r name qzopts rgopts goal <<<"$entry"
    qzcmd="$pin $QZ search $corpus $qzopts"
    rgcmd="$pin rg -uuu --no-ignore -n -j $THREADS $rgopts $corpus"
    eval "$qzcmd" >"$work/qz.out"
    qzlines=$(grep -c '^i, L:' "$work/qz.out" || true)
    # rg's counts per file, summed over the files qz took for text ("<path>  isTextFile:true").
    sed -n 's/  isTextFile:true$//p' "$work/qz.out" >"$work/text-files"
    rglines=$(eval "$rgcmd --count --with-filename" | awk -F: -v list="$work/text-files" '
      BEGIN { while ((getline path < list) > 0) text[path] = 1 }
      { n = $NF; sub(/:[0-9]+$/, ""); if ($0 in text) total += n }
      END { print total + 0 }')
    if [ "$qzlines" != "$rglines" ]; then
      echo "$name: qz found $qzlines matching lines, rg $rglines" >&2
      status=1
    fi
    hyperfine --output=pipe --warmup 1 --runs "$RUNS" --export-json "$work/$name.json" -n qz "$qzcmd" -n rg "$rgcmd" >/dev/null
    python3 - "$work/$name.json" "$name" "$qzlines" "$goal" <<'PY'
import json, statistics, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
wall = {k: statistics.median(r["times"]) for k, r in results.items()}
cpu = {k: r["user"] + r["system"] for k, r in results.items()}
ratio = wall['qz'] / wall['rg']
goal = sys.argv[4]
verdict = f"  goal <= {goal}: {'met' if ratio <= float(goal) else 'MISSED'}" if goal else ""
print(f"{sys.argv[2]:17s} {wall['qz']:8.3f} {wall['rg']:8.3f} {ratio:8.2f} "
      f"{cpu['qz']:8.3f} {cpu['rg']:8.3f} {cpu['qz'] / cpu['rg']:8.2f} {sys.argv[3]:>9s}{verdict}")
PY
  done
}

"$here/machine.sh"
if [ -z "$ONLY" ] || [ "$ONLY" = text ]; then
  [ -d "$CORPUS" ] || python3 "$here/gen_text_corpus.py" "$CORPUS" --size-mb "$SIZE_MB" --files "$FILES"
  search_corpus "$CORPUS" "${text_cases[@]}"
fi
if [ -z "$ONLY" ] || [ "$ONLY" = source ]; then
  [ -d "$SOURCE_TREE" ] || python3 "$here/gen_source_tree.py" "$SOURCE_TREE" --files "$SOURCE_FILES"
  search_corpus "$SOURCE_TREE" "${source_cases[@]}"
fi
if [ -z "$ONLY" ] || [ "$ONLY" = kernel ]; then
  if [ ! -d "$KERNEL_TREE" ]; then
    [ -f "$KERNEL_ARCHIVE" ] || { echo "no $KERNEL_ARCHIVE: run scripts/setup bench" >&2; exit 1; }
    mkdir -p "$(dirname "$KERNEL_TREE")"
    tar -xJf "$KERNEL_ARCHIVE" -C "$(dirname "$KERNEL_TREE")"
  fi
  search_corpus "$KERNEL_TREE" "${kernel_cases[@]}"
fi
exit $status
