#!/usr/bin/env python3
"""Builds a tree shaped like the source tree of a large C project, for the search benchmark.

About 60,000 files in directories up to 10 levels deep (a few top directories, each fanning out
into subsystems and drivers), with the sizes of such a tree: the median about 6 KiB, most files
1 to 20 KiB, about one in a hundred 100 KiB or more and a handful of 2 to 8 MiB (generated
tables, firmware dumps written as C arrays). The text is C-like: includes, macros, function
heads and bodies of identifiers made of syllables joined by "_", comments of words, hex tables;
headers (.h), sources (.c), assembly (.S), scripts (.py), notes (.txt, .md). Every extension is
one qz takes for text, so that qz and rg search the same files and their counts compare.

The identifiers the benchmark's patterns look for arise as they do in such a tree: functions
ending in "_suspend" and "_resume", macros ending in "_RESUME", a few long words of 30 letters
or more in comments and tables; one identifier (lantern_probe_deferred) is placed on exactly 33
lines, five of them in capitals (28 for the literal, 33 with case ignored).

Usage: gen_source_tree.py <directory> [--files N] [--seed N]
The directory must not exist yet. --files sets the count (default 60000).
"""
import argparse
import bisect
import itertools
import os
import random
import sys

SYLLABLES = ["ab", "ac", "ad", "al", "an", "ar", "at", "ba", "be", "bi", "bo", "ca", "ce", "ch", "ci",
             "co", "da", "de", "di", "do", "dr", "el", "en", "er", "ev", "fa", "fe", "fi", "fl", "fo",
             "ga", "ge", "gi", "gp", "ha", "he", "hi", "id", "il", "in", "io", "ir", "ka", "ke", "la",
             "le", "li", "lo", "ma", "me", "mi", "mo", "mu", "na", "ne", "ni", "no", "nv", "ob", "of",
             "op", "or", "pa", "pe", "ph", "pi", "pl", "po", "pr", "qu", "ra", "re", "ri", "ro", "ru",
             "sa", "sc", "se", "si", "sk", "so", "sp", "st", "ta", "te", "th", "ti", "to", "tr", "ty",
             "ub", "ul", "un", "ur", "us", "va", "ve", "vi", "wa", "we", "xa", "ze", "zo"]
WORDS = ["the", "a", "of", "to", "is", "and", "in", "for", "this", "that", "when", "not", "be", "on",
         "we", "it", "with", "if", "as", "must", "are", "buffer", "device", "lock", "held", "caller",
         "returns", "zero", "error", "pointer", "memory", "queue", "register", "state", "value",
         "interrupt", "handler", "table", "entry", "page", "context", "flags", "may", "only", "once",
         "before", "after", "under", "free", "driver", "firmware", "count", "reset", "power", "clock"]
TYPES = ["int", "unsigned int", "u8", "u16", "u32", "u64", "bool", "void", "size_t", "long", "char *",
         "const char *"]
# Last words of function and macro names; "suspend" and "resume" (and the macros' "RESUME") end
# about one name in 700, so that they are on some 0.1% of the lines, as in a tree of drivers.
VERBS = ["init", "exit", "probe", "remove", "open", "release", "read", "write", "get", "set", "put",
         "alloc", "free", "start", "stop", "enable", "disable", "show", "store", "handler", "work",
         "poll", "reset", "update", "setup", "config", "lock", "unlock"]
RARE_VERBS = ["suspend", "resume"]
MACRO_TAILS = ["MASK", "SHIFT", "MAX", "MIN", "SIZE", "FLAG", "EN", "RESET", "OFFSET", "COUNT", "BASE",
               "IRQ", "DONE", "BUSY", "ERR", "CTRL"]
RARE_TAILS = ["RESUME", "SUSPEND"]
RARE_RATE = 1 / 700
ERRORS = ["EINVAL", "ENOMEM", "EBUSY", "EIO", "EAGAIN", "EFAULT", "ETIMEDOUT", "EOPNOTSUPP", "ENOSPC",
          "EPERM", "ERANGE", "ENOENT", "EPROTO", "ENXIO", "EEXIST", "EACCES", "ENODEV"]
LONG_WORDS = ["Supercalifragilisticexpialidociousness", "HypervisorInterruptControllerConfiguration",
              "PseudopseudohypoparathyroidismTables", "ThermalCalibrationCoefficientsOfTheSensor",
              "Antidisestablishmentarianismworkaround"]
LITERAL = "lantern_probe_deferred"
LITERAL_LINES = 33
EXTENSIONS = [("c", 55), ("h", 35), ("S", 3), ("py", 2), ("txt", 3), ("md", 2)]


def identifier(rng, parts):
    return "_".join("".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 3))) for _ in range(parts))


def last_word(rng, common, rare):
    return rng.choice(rare) if rng.random() < RARE_RATE else rng.choice(common)


def make_names(rng):
    prefixes = [identifier(rng, 1) for _ in range(1500)]
    functions = [f"{rng.choice(prefixes)}_{identifier(rng, rng.randint(0, 2))}_{last_word(rng, VERBS, RARE_VERBS)}"
                 .replace("__", "_") for _ in range(20000)]
    macros = [f"{rng.choice(prefixes).upper()}_{identifier(rng, rng.randint(0, 1)).upper()}_"
              f"{last_word(rng, MACRO_TAILS, RARE_TAILS)}".replace("__", "_") for _ in range(8000)]
    variables = [identifier(rng, rng.randint(1, 2)) for _ in range(6000)]
    return functions, macros, variables


def comment_words(rng, n):
    words = [rng.choice(WORDS) for _ in range(n)]
    if rng.random() < 0.004:
        words[rng.randrange(n)] = rng.choice(LONG_WORDS)
    return " ".join(words)


def make_line_pool(rng, count):
    """Lines of C-like text; files are cut from runs of this pool."""
    functions, macros, variables = make_names(rng)
    lines = []
    while len(lines) < count:
        kind = rng.random()
        fn = rng.choice(functions)
        if kind < 0.05:
            lines += ["", f"static {rng.choice(TYPES)} {fn}(struct {rng.choice(variables)} *{rng.choice(variables)})",
                      "{"]
        elif kind < 0.08:
            lines += ["\treturn 0;", "}"]
        elif kind < 0.12:
            lines.append(f"#define {rng.choice(macros)}\t{rng.choice(['0x', ''])}{rng.randint(0, 0xffff):x}")
        elif kind < 0.14:
            lines.append(f"#include <{identifier(rng, 1)}/{identifier(rng, rng.randint(1, 2))}.h>")
        elif kind < 0.22:
            lines.append(f"\t/* {comment_words(rng, rng.randint(3, 14))} */")
        elif kind < 0.30:
            lines.append(f"\tif ({rng.choice(['!', ''])}{rng.choice(variables)} & {rng.choice(macros)})")
        elif kind < 0.32:
            lines.append(f"\t\treturn -{rng.choice(ERRORS)};")
        elif kind < 0.36:
            lines.append(rng.choice(["\t\tbreak;", "\t}", "\telse", "\t\tgoto out;", "out:"]))
        elif kind < 0.40:
            lines.append(f"\t.{rng.choice(VERBS)} = {rng.choice(functions)},")
        elif kind < 0.43:
            lines.append("\t" + ", ".join(f"0x{rng.randint(0, 255):02x}" for _ in range(12)) + ",")
        elif kind < 0.47:
            lines.append("")
        elif kind < 0.4715:
            lines.append(f"\tspin_lock_irqsave(&{rng.choice(variables)}->lock, flags);")
        elif kind < 0.4735:
            lines.append(f"\tmutex_unlock(&{rng.choice(variables)}->{rng.choice(variables)});")
        elif kind < 0.54:
            lines.append(f"\t{rng.choice(TYPES)} {rng.choice(variables)} = {rng.choice(macros)};")
        else:
            args = ", ".join(rng.choice(variables + macros) for _ in range(rng.randint(0, 4)))
            target = rng.choice(["ret = ", "", f"{rng.choice(variables)}->{rng.choice(variables)} = "])
            lines.append(f"\t{target}{rng.choice(functions)}({args});")
    return lines


def file_size(rng):
    roll = rng.random()
    if roll < 0.0002:
        return rng.randint(2 << 20, 8 << 20)
    if roll < 0.012:
        return rng.randint(100 << 10, 900 << 10)
    return max(120, min(int(rng.lognormvariate(8.7, 1.0)), 96 << 10))


def make_directories(rng, files):
    """Directory paths up to 10 levels deep, with the number of files each holds."""
    dirs = []

    def grow(path, depth):
        dirs.append(path)
        if depth == 10:
            return
        for _ in range(rng.choice([0, 0, 1, 2, 3, 4, 6] if depth > 1 else [6, 8, 12])):
            grow(os.path.join(path, identifier(rng, 1)), depth + 1)

    while len(dirs) * 14 < files:
        grow(identifier(rng, 1), 1)
    weights = [rng.expovariate(1.0) for _ in dirs]
    total = sum(weights)
    counts = [int(files * w / total) for w in weights]
    counts[0] += files - sum(counts)
    return list(zip(dirs, counts))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("--files", type=int, default=60000)
    parser.add_argument("--seed", type=int, default=48)
    args = parser.parse_args()
    if os.path.exists(args.directory):
        sys.exit(f"{args.directory} exists already")
    rng = random.Random(args.seed)
    pool = make_line_pool(rng, 250000)
    ends = list(itertools.accumulate(len(line) + 1 for line in pool))  # where each line of the pool ends
    extensions = [e for e, weight in EXTENSIONS for _ in range(weight)]
    plan = []
    for directory, count in make_directories(rng, args.files):
        names = set()
        while len(names) < count:
            names.add(f"{identifier(rng, rng.randint(1, 3))}.{rng.choice(extensions)}")
        plan += [(os.path.join(directory, name), file_size(rng)) for name in sorted(names)]
    # The literal's lines: in distinct files, a few of them in capitals for the caseless search.
    literal_at = {index: n for n, index in enumerate(rng.sample(range(len(plan)), LITERAL_LINES))}
    total = 0
    for index, (relative, size) in enumerate(plan):
        path = os.path.join(args.directory, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Runs of the pool, from random places, until the size is reached.
        lines = []
        need = size
        while need > 0:
            start = rng.randrange(len(pool))
            before = ends[start - 1] if start > 0 else 0
            end = min(len(pool), bisect.bisect_left(ends, before + need, lo=start) + 1)
            lines += pool[start:end]
            need -= ends[end - 1] - before
        if index in literal_at:
            name = LITERAL.upper() if literal_at[index] % 8 == 0 else LITERAL
            lines.insert(rng.randrange(len(lines)), f"\tret = {name}(dev);")
        text = "\n".join(lines) + "\n"
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        total += len(text)
    print(f"{len(plan)} files, {total / 2**20:.0f} MiB in {args.directory}")


if __name__ == "__main__":
    main()
