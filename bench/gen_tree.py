#!/usr/bin/env python3
"""Builds a deterministic benchmark tree: about 200,000 entries in a deep hierarchy with varied
names (dots, blanks, UTF-8, hidden entries), sizes (mostly small, some sparse large files) and
modification times (2015 to 2025).

Usage: gen_tree.py DEST [--entries N] [--seed S]
The same seed and count always give the same tree; DEST must not exist yet.
"""
import argparse
import os
import random
import sys

WORDS = ["src", "lib", "doc", "test", "build", "data", "img", "core", "util", "net", "ui", "cache",
         "notes", "report", "Alpha", "beta", "Gamma", "node", "café", "日本", "résumé", "a b", "x-y"]
EXTS = [".c", ".h", ".cpp", ".py", ".txt", ".md", ".log", ".json", ".png", ".jpg", ".tar.gz", "", ".LOG"]
T0 = 1420070400  # 2015-01-01
T1 = 1735689600  # 2025-01-01


def name(rng, taken, directory):
    while True:
        base = rng.choice(WORDS)
        if rng.random() < 0.5:
            base += "_" + str(rng.randrange(10000))
        if rng.random() < 0.03:
            base = "." + base
        full = base if directory else base + rng.choice(EXTS)
        if full not in taken:
            taken.add(full)
            return full


def size(rng):
    r = rng.random()
    if r < 0.05:
        return 0
    if r < 0.90:
        return rng.randrange(1, 4096)
    if r < 0.99:
        return rng.randrange(4096, 65536)
    return rng.randrange(1 << 20, 1 << 26)  # sparse: costs no disk space


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dest")
    parser.add_argument("--entries", type=int, default=200_000)
    parser.add_argument("--seed", type=int, default=20240101)
    args = parser.parse_args()
    if os.path.exists(args.dest):
        sys.exit(f"{args.dest} exists already")
    rng = random.Random(args.seed)
    os.makedirs(args.dest)
    # Directories: each new one goes below a random earlier one, biased towards recent (deep) ones.
    dirs = [""]
    taken = {"": set()}
    count = 0
    while count < args.entries:
        parent = dirs[max(0, len(dirs) - 1 - int(rng.expovariate(1 / 40)))] if rng.random() < 0.7 else rng.choice(dirs)
        if rng.random() < 0.08:
            rel = os.path.join(parent, name(rng, taken[parent], True))
            os.mkdir(os.path.join(args.dest, rel))
            dirs.append(rel)
            taken[rel] = set()
            path = os.path.join(args.dest, rel)
        else:
            rel = os.path.join(parent, name(rng, taken[parent], False))
            path = os.path.join(args.dest, rel)
            n = size(rng)
            with open(path, "wb") as f:
                if n >= (1 << 20):
                    f.truncate(n)
                else:
                    f.write(bytes([65 + count % 26]) * n)
        t = rng.randrange(T0, T1)
        os.utime(path, (t, t))
        count += 1
    # Directory times last: creating entries changed them.
    for rel in reversed(dirs[1:]):
        t = rng.randrange(T0, T1)
        os.utime(os.path.join(args.dest, rel), (t, t))
    depth = max(d.count(os.sep) + 1 for d in dirs[1:])
    print(f"{args.dest}: {count} entries, {len(dirs) - 1} directories, depth {depth}")


if __name__ == "__main__":
    main()
