#!/usr/bin/env python3
"""Writes the state digests of every road the road tests play, for comparing two builds.

Each road's script (tests/App/Road/) is played on the null device with the kit's Data and the
road's settings, and its digest lines (one a frame) are written to OUT/<road>.txt. A change
meant to keep behaviour (a refactor) keeps every file byte for byte:

    python3 scripts/road_digests.py --build before --out /tmp/before
    python3 scripts/road_digests.py --build build --out /tmp/after
    diff -r /tmp/before /tmp/after
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from road_script import PAD_GUID, headless_env, write_settings  # noqa: E402

ROADS = ["ospel", "varo", "zaline", "duet", "ospel_talk"]
EXTRA_FRAMES = 2000  # the title is back within these after the script's last line


def play(build, road_dir, road, out, keep):
    work = tempfile.mkdtemp(prefix=f"road-{road}-")
    try:
        data = os.path.join(work, "Data")
        datakit = os.path.join(build, "tools", "datakit", "datakit")
        if not os.path.exists(datakit):
            datakit = os.path.join(build, "datakit")
        subprocess.run([datakit, "data", data], check=True, stdout=subprocess.DEVNULL)
        write_settings(datakit, data, PAD_GUID if road == "duet" else None)
        script = os.path.join(road_dir, road + ".txt")
        last = open(script).read().rstrip("\n").rsplit("\n", 1)[-1]
        frames = int(last.split()[0]) + EXTRA_FRAMES
        digest = os.path.join(out, road + ".txt")
        env = headless_env(work, frames, script, digest)
        if road == "duet":
            env["VREK_PAD_SCRIPT"] = script + ".pad"
        # The program finds its Data beside its own folder: each road runs its own copy.
        os.makedirs(os.path.join(work, "bin"))
        vel3 = os.path.join(work, "bin", "vel3")
        shutil.copy2(os.path.join(build, "bin", "vel3"), vel3)
        subprocess.run([vel3], env=env, cwd=work, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(digest) as lines:
            written = sum(1 for _ in lines)
        if written < frames:
            raise RuntimeError(f"{road}: {written} digest lines for {frames} frames")
        return road, frames
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="a build folder (bin/vel3, the kit)")
    parser.add_argument("--out", required=True, help="folder for <road>.txt digest files")
    parser.add_argument("--roads", default=os.path.join(os.path.dirname(__file__), "..",
                                                        "tests", "App", "Road"))
    parser.add_argument("--keep", action="store_true", help="keep each run's folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    build = os.path.abspath(args.build)
    with ThreadPoolExecutor(len(ROADS)) as pool:
        for road, frames in pool.map(
                lambda r: play(build, os.path.abspath(args.roads), r, os.path.abspath(args.out),
                               args.keep), ROADS):
            print(f"{road}: {frames} frames")


if __name__ == "__main__":
    main()
