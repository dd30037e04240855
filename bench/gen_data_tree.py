#!/usr/bin/env python3
"""Builds the 200,000-entry data tree of the mirror, archive and removal benchmarks:
20,000 directories and 180,000 files of random (incompressible) bytes, mostly under 2 KiB, a few
up to half a MiB. The seed is fixed, so every run builds the same tree.

Usage: gen_data_tree.py DEST
"""
import os, random, sys
root, rng = sys.argv[1], random.Random(1105)
dirs = [root]
for i in range(20000):
    d = os.path.join(rng.choice(dirs[-2000:]), f"dir{i:05d}")
    os.makedirs(d)
    dirs.append(d)
for i in range(180000):
    r = rng.random()
    size = rng.randrange(0, 2048) if r < 0.7 else rng.randrange(2048, 32768) if r < 0.99 else rng.randrange(32768, 524288)
    with open(os.path.join(rng.choice(dirs), f"file{i:06d}.dat"), "wb") as f:
        f.write(rng.randbytes(size))
