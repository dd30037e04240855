#!/usr/bin/env python3
"""Builds the text-search corpus: about 1 GiB of UTF-8 text in about 2,000 files.

The files sit in a few dozen directories and carry text extensions (.txt, .md, .log, .c, .html,
.json, .yaml, .csv, ...), so that every one is a text file to qz. Lines are 0 to about 160
characters of pseudo-words, with some accented letters, punctuation, digits and capitalised
words; about one file in ten ends its lines with CRLF. A few marker words occur at known rates
(fireplace, harbor, lantern, quartz, meadow in mixed case, capitalised words ending in "ment",
codes of three capitals, a dash and 3 to 7 digits), which the search benchmark looks for, and
one word that many lines hold ("error", about one line in 18) for a search with many matches.
File sizes vary from a few KiB to a few MiB.

Usage: gen_text_corpus.py <directory> [--size-mb N] [--files N] [--seed N]
The directory must not exist yet. --size-mb sets the total (default 1024), --files the count
(default 2000); a quick run might use --size-mb 64 --files 200.
"""
import argparse
import os
import random
import sys

EXTENSIONS = ["txt", "md", "log", "c", "h", "cpp", "java", "js", "html", "css", "json", "xml", "yaml",
              "csv", "tsv", "py", "conf", "svg"]
SYLLABLES = ["ka", "lo", "mi", "ne", "ru", "sa", "ti", "vo", "ze", "qua", "bre", "str", "ion", "ent", "al",
             "or", "an", "el", "is", "us", "ay", "ou", "ch", "th", "gr", "pl", "é", "ü", "ø", "ñ"]
MARKERS = [  # (word, one line in N carries it)
    ("fireplace", 900),
    ("harbor", 1500),
    ("lantern", 1700),
    ("quartz", 2500),
    ("meadow", 1200),
    ("Meadow", 2400),
    ("MEADOW", 4800),
    ("Settlement", 1300),
    ("Movement", 2100),
    ("Argument", 3100),
]
CODE_RATE = 1800  # one line in N carries a code such as "KQZ-20931"
COMMON_WORD = ("error", 18)  # placed with a generator of its own, so the rest stays as it was
PUNCTUATION = [",", ".", ";", ":", " -", " —", "!", "?", ")", "\""]


def make_vocabulary(rng, count):
    words = set()
    while len(words) < count:
        word = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 4)))
        # Keep the markers out of the filler, so that their counts are the ones chosen here.
        if not any(marker.lower() in word.lower() for marker, _ in MARKERS) and not word.endswith("ment"):
            words.add(word)
    words = sorted(words)
    return words + [w.capitalize() for w in words[:count // 10]] + [str(n) for n in range(0, 2000, 7)]


def make_lines(rng, vocabulary, count):
    lines = []
    for _ in range(count):
        words = [rng.choice(vocabulary) for _ in range(rng.choice([0, 3, 5, 8, 12, 16, 20, 24]))]
        for i in range(len(words)):
            if rng.random() < 0.08:
                words[i] += rng.choice(PUNCTUATION)
        lines.append(" ".join(words))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("--size-mb", type=int, default=1024)
    parser.add_argument("--files", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=104)
    args = parser.parse_args()
    if os.path.exists(args.directory):
        sys.exit(f"{args.directory} exists already; give a new directory")

    rng = random.Random(args.seed)
    common_rng = random.Random(args.seed + 1)
    vocabulary = make_vocabulary(rng, 3000)
    pool = make_lines(rng, vocabulary, 60000)
    dirs = [os.path.join(args.directory, f"part{i // 8:02d}", f"sec{i % 8}") for i in range(48)]
    for d in dirs:
        os.makedirs(d)

    total = args.size_mb * 1024 * 1024
    mean_line = sum(len(line) for line in pool) / len(pool)
    # Sizes drawn from a skewed spread, then scaled to the total.
    weights = [rng.paretovariate(1.6) for _ in range(args.files)]
    scale = total / sum(weights)
    for index, weight in enumerate(weights):
        size = max(256, int(weight * scale))
        path = os.path.join(rng.choice(dirs), f"doc{index:05d}.{rng.choice(EXTENSIONS)}")
        ending = "\r\n" if rng.random() < 0.1 else "\n"
        count = max(1, int(size / (mean_line + len(ending))))
        lines = rng.choices(pool, k=count)
        for word, rate in MARKERS:
            for at in rng.sample(range(count), min(count, int(count / rate + rng.random()))):
                words = lines[at].split(" ") if lines[at] else []
                words.insert(rng.randrange(len(words) + 1), word)
                lines[at] = " ".join(words)
        for at in rng.sample(range(count), min(count, int(count / CODE_RATE + rng.random()))):
            digits = rng.randint(3, 7)
            code = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(3)) + "-" + \
                str(rng.randrange(10 ** (digits - 1), 10 ** digits))
            lines[at] = (lines[at] + " " + code).lstrip()
        word, rate = COMMON_WORD
        for at in common_rng.sample(range(count), min(count, int(count / rate + common_rng.random()))):
            words = lines[at].split(" ") if lines[at] else []
            words.insert(common_rng.randrange(len(words) + 1), word)
            lines[at] = " ".join(words)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(ending.join(lines) + ending)


if __name__ == "__main__":
    main()
