#!/usr/bin/env bash
# Prints the machine a benchmark runs on, in one line beside its figures: the CPU model, the
# vector extensions the engine's kernels choose from, the cores and the load, e.g.
#   machine: AMD EPYC (family 25, model 1), 8 cores, vector sse4_2 avx avx2 (no avx512), load 1.02 0.95 0.80
# The family and model tell apart processors that a virtual machine gives one name.
# The text kernels of the search take AVX-512 where the CPU has it and AVX2 otherwise, so the
# ratios of one machine say little about another: a figure is quoted with this line.
set -euo pipefail
model=$(sed -n 's/^model name[[:space:]]*:[[:space:]]*//p;T;q' /proc/cpuinfo 2>/dev/null || true)
[ -n "$model" ] || model=$(uname -m)
family=$(sed -n 's/^cpu family[[:space:]]*:[[:space:]]*//p;T;q' /proc/cpuinfo 2>/dev/null || true)
number=$(sed -n 's/^model[[:space:]]*:[[:space:]]*//p;T;q' /proc/cpuinfo 2>/dev/null || true)
[ -z "$family" ] || model+=" (family $family, model $number)"
flags=" $(sed -n 's/^\(flags\|Features\)[[:space:]]*:[[:space:]]*//p;T;q' /proc/cpuinfo 2>/dev/null || true) "
vector=""
for flag in sse4_2 avx avx2 avx512f avx512bw avx512vl avx512vbmi asimd sve; do
  case $flags in *" $flag "*) vector+=" $flag" ;; esac
done
case $flags in *" avx512bw "*) ;; *" avx2 "*) vector+=" (no avx512)" ;; esac
load=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown)
echo "machine: $model, $(nproc) cores, vector${vector:- none}, load $load"
