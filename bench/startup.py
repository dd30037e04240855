#!/usr/bin/env python3
"""Start-up of the desktop program: over several runs, the time from the process start to the first
page shown (offscreen) and the memory it holds once idle. Goals: 0.3 s and 80 MB.

Each run gets a fresh home and runtime directory. The program must log (a build with tests on), so
that the line "---main--- window: Quarvello, visible: true" marks the first page.

Usage: bench/startup.py [BIN] [RUNS]   (default build/asan/bin/quarvello, 5 runs)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "asan", "bin", "quarvello")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
SHOWN = b"---main--- window: Quarvello, visible: true"
IDLE_SECONDS = 3.0


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def one_run():
    with tempfile.TemporaryDirectory() as root:
        home, runtime = os.path.join(root, "home"), os.path.join(root, "runtime")
        os.mkdir(home)
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
        start = time.monotonic()
        process = subprocess.Popen([BIN], env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        seen = b""
        try:
            while SHOWN not in seen:
                chunk = process.stderr.readline()
                if not chunk:
                    raise RuntimeError("the program ended before its first page: " + seen.decode(errors="replace"))
                seen += chunk
            shown = time.monotonic() - start
            time.sleep(IDLE_SECONDS)
            memory = rss_mb(process.pid)
        finally:
            process.terminate()
            process.wait(timeout=20)
        return shown, memory


def main():
    times, memories = [], []
    for run in range(1, RUNS + 1):
        shown, memory = one_run()
        times.append(shown)
        memories.append(memory)
        print(f"run {run}: first page {shown:.3f} s, idle RSS {memory:.1f} MB")
    print(f"median: first page {statistics.median(times):.3f} s (goal 0.3 s), "
          f"idle RSS {statistics.median(memories):.1f} MB (goal 80 MB)")


if __name__ == "__main__":
    main()
