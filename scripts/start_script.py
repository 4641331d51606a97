#!/usr/bin/env python3
"""Writes the input script of the quickest start of a game: from the boot to stage 1 with
each press taken as soon as its screen takes it, for the road benchmark's start-up figure.

The presses are the road tests' (scripts/road_script.py): START taps through the boot, the
title's menu opened, 1P-SIDE GAME START, the mode select's talk scenes off and confirmed,
the character and the familiar confirmed. On the null device each in turn is moved to the
first frame on which the game still reaches stage 1 (and no tutorial), keeping the ones
before it; the boot's START taps end as soon as the title comes no later:

    python3 scripts/start_script.py --build build --out bench/Road/start.txt
"""
import argparse
import atexit
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road_script  # noqa: E402

FRAMES = 1500  # the road's stage 1 is asked for on about frame 1360
PRESSES = [("Z", 700), ("RETURN", 800), ("DOWN", 1000), ("RIGHT", 1020), ("Z", 1050),
           ("Z", 1200), ("Z", 1300)]


def text(taps_end, presses):
    out = road_script.presses("ESCAPE", 2, taps_end)
    return out + "".join(f"{f} {key}\n{f + 1}\n" for key, f in presses)


def first(lo, hi, good):
    """The smallest frame in [lo, hi] that is good, hi being good."""
    while lo < hi:
        mid = (lo + hi) // 2
        if good(mid):
            hi = mid
        else:
            lo = mid + 1
    return hi


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    root = tempfile.mkdtemp(prefix="start-")
    atexit.register(shutil.rmtree, root, True)
    os.makedirs(os.path.join(root, "bin"))
    shutil.copy(os.path.join(args.build, "bin", "vel3"), os.path.join(root, "bin", "vel3"))
    datakit = os.path.join(args.build, "tools", "datakit", "datakit")
    subprocess.run([datakit, "data", os.path.join(root, "Data")], check=True,
                   stdout=subprocess.DEVNULL)
    road_script.write_settings(datakit, os.path.join(root, "Data"))
    runner = road_script.Runner(root)

    def requests(script):
        _, taken = runner.run(script, FRAMES)
        return {(i, p): f for i, p, f in reversed(taken)}  # the first of each

    def stage(script):
        on = requests(script)
        return on.get((9, 11)) if (7, 0) not in on else None

    presses = list(PRESSES)
    title = requests(text(640, presses)).get((4, 0))
    if not title or not stage(text(640, presses)):
        sys.exit("the road's presses do not reach stage 1")
    taps_end = first(2, 640, lambda e: requests(text(e, presses)).get((4, 0)) == title)
    for n, (key, frame) in enumerate(presses):
        lo = (presses[n - 1][1] if n else taps_end) + 2

        def good(f):
            return stage(text(taps_end, presses[:n] + [(key, f)] + presses[n + 1:])) is not None

        presses[n] = (key, first(lo, frame, good))
        print(f"{key} on frame {presses[n][1]}", flush=True)
    at = stage(text(taps_end, presses))
    with open(args.out, "w") as out:
        out.write(f"# The quickest start of a game, written by scripts/start_script.py: the title is\n"
                  f"# asked for on frame {title}, stage 1 on frame {at}.\n")
        out.write(text(taps_end, presses))
    print(f"stage 1 asked for on frame {at}")


if __name__ == "__main__":
    main()
