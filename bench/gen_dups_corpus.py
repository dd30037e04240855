#!/usr/bin/env python3
"""Builds the duplicate-finding corpus: about 20,000 files under a few hundred directories.

Mix: small files that share a handful of sizes but not their content; files of 64 KiB that share
their first 8 KiB and differ only later; small duplicate groups of two to four copies; a few large
duplicated files (tens of MiB each); large same-size files that differ at the start or only in
their last bytes; hard links to duplicates and to unique files; empty files.

Usage: gen_dups_corpus.py <directory> [--seed N] [--scale F]
The directory must not exist yet. --scale multiplies the file counts (the large files stay).
"""
import argparse
import os
import random
import sys

MIB = 1024 * 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("--seed", type=int, default=105)
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args()
    if os.path.exists(args.directory):
        sys.exit(f"{args.directory} exists already; give a new directory")

    rng = random.Random(args.seed)
    root = args.directory
    dirs = [os.path.join(root, f"d{i // 20:02d}", f"s{i % 20:02d}") for i in range(300)]
    for d in dirs:
        os.makedirs(d)
    counter = [0]

    def place(suffix=".bin"):
        counter[0] += 1
        return os.path.join(rng.choice(dirs), f"f{counter[0]:06d}{suffix}")

    def write(path, data):
        with open(path, "wb") as f:
            f.write(data)

    def n(count):
        return max(1, int(count * args.scale))

    # Unique small files over few sizes: same size, different bytes.
    sizes = [rng.randrange(64, 48 * 1024) for _ in range(60)]
    for _ in range(n(12000)):
        write(place(), rng.randbytes(rng.choice(sizes)))

    # Same first 8 KiB, different tails: the first block cannot tell them apart.
    head = rng.randbytes(8192)
    for _ in range(n(1000)):
        write(place(), head + rng.randbytes(64 * 1024 - len(head)))

    # Small duplicate groups.
    duplicates = []
    for _ in range(n(2000)):
        data = rng.randbytes(rng.choice(sizes + [rng.randrange(1, 200 * 1024)]))
        copies = [place() for _ in range(rng.randrange(2, 5))]
        for path in copies:
            write(path, data)
        duplicates.append(copies[0])

    # Large files: duplicated ones, same-size ones differing at the start, and ones differing
    # only at the end.
    block = rng.randbytes(MIB)

    def big(path, size, salt, tail=b""):
        with open(path, "wb") as f:
            written = 0
            step = 0
            while written + MIB <= size - len(tail):
                f.write(bytes([salt]) + block[1:] if step == 0 else block)
                written += MIB
                step += 1
            f.write(block[: size - len(tail) - written] + tail)

    for i, size in enumerate([24, 40, 56, 72, 96]):
        original = place(".big")
        big(original, size * MIB + i, salt=i)
        for _ in range(2 if i % 2 else 1):
            big(place(".big"), size * MIB + i, salt=i)
    for i in range(3):
        big(place(".big"), 48 * MIB, salt=100 + i)
    for i in range(3):
        big(place(".big"), 64 * MIB, salt=200, tail=bytes([i]) * 16)

    # Hard links to duplicates and to unique files.
    for path in rng.sample(duplicates, min(len(duplicates), n(300))):
        os.link(path, place(".lnk"))
    uniques = [os.path.join(d, f) for d in dirs[:30] for f in os.listdir(d) if f.endswith(".bin")]
    for path in rng.sample(uniques, min(len(uniques), n(100))):
        os.link(path, place(".lnk"))

    # Empty files.
    for _ in range(n(200)):
        write(place(".empty"), b"")

    print(f"{counter[0]} files under {root}")


if __name__ == "__main__":
    main()
