#!/usr/bin/env python3
"""Writes the input script of a whole scripted play of stage 1 for the road tests.

The program is deterministic: fed the same keys it plays the same game. This tool plays
stage 1 on the null device again and again, and wherever the player is shot down it tries
other moves (and bombs) in the second before, keeping what lets the player live longest,
until the stage result is asked for. Then SHOT taps carry the result screens, the name
entry and the ranking through. The script it writes is the one the road tests feed the
program; a change to the game that alters the play needs a new one:

    python3 scripts/road_script.py --build build --side ospel --out tests/App/Road/ospel.txt

Sides: ospel, varo, zaline (one player on the keyboard) and duet (OSPEL on the keyboard
and VARO on the virtual pad; its script is written beside the keyboard's, ".pad" added).
"""
import argparse
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

START = 1400  # the first frame of play the search changes (stage 1 asks at about 1360)
SEGMENT = 12  # frames a chosen move is held
DIRECTIONS = ["", "UP", "DOWN", "LEFT", "RIGHT", "UP LEFT", "UP RIGHT", "DOWN LEFT", "DOWN RIGHT"]


def presses(key, start, end):
    return "".join(f"{f} {key}\n{f + 1}\n" for f in range(start, end, 2))


# The boot skipped, the title's menu opened and 1P-SIDE (or DUAL PLAYER) GAME START taken,
# the mode select's talk scenes off, the characters confirmed (as the tests' road does).
def road_to_stage(at_select, menu_rows_down=0):
    down = "".join(f"{790 - 4 * (menu_rows_down - i)} DOWN\n{791 - 4 * (menu_rows_down - i)}\n"
                   for i in range(menu_rows_down))
    return (presses("ESCAPE", 400, 640) + presses("Z", 700, 760) + down + "800 RETURN\n801\n" +
            "1000 DOWN\n1001\n1020 RIGHT\n1021\n1050 Z\n1051\n" + at_select +
            "1200 Z\n1201\n1300 Z\n1301\n")


# Per run: the keyboard's character-select lines, and for two players the pad's.
SIDES = {
    "ospel": {"select": "", "pad": None},
    "varo": {"select": "1150 DOWN\n1151\n", "pad": None},
    "zaline": {"select": "1190 RIGHT\n1191\n", "pad": None},
    "duet": {"select": "", "pad": "1150 DOWN\n1151\n"},
}
# Each side's keys: the shot held (rapid shot), the bomb, the confirm.
KEYBOARD = {"hold": "C", "bomb": "X", "confirm": "Z"}
PAD = {"hold": "B4", "bomb": "B2", "confirm": "B1"}


def write_settings(datakit, data, pad_guid=None):
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([datakit, "settings", f"{tmp}/s.dat"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([datakit, "unpack", f"{tmp}/s.dat", f"{tmp}/s.raw"], check=True,
                       stdout=subprocess.DEVNULL)
        raw = bytearray(open(f"{tmp}/s.raw", "rb").read())
        words = list(struct.unpack("<72i", raw[:288]))
        words[5] = 0  # difficulty
        words[6] = 9  # lives
        words[13] = 0  # life charge
        if pad_guid:
            # Controller 1 on the keyboard, controller 2 on the scripted pad, whose fourth
            # button is its rapid shot.
            words[0x3C] = 0
            words[0x3D] = 1
            words[0x18 + 12 + 2] = 8
        raw[:288] = struct.pack("<72i", *words)
        if pad_guid:
            raw[0x110:0x120] = pad_guid
        open(f"{tmp}/s2.raw", "wb").write(raw)
        subprocess.run([datakit, "pack", f"{tmp}/s2.raw", f"{data}/VEL3.dat", "--tag", "0x301"],
                       check=True, stdout=subprocess.DEVNULL)


class Runner:
    def __init__(self, root):
        self.root = root
        self.count = 0

    def run(self, script, frames, losses_after=None, pad_script=None):
        """The total lives a frame and the scene requests of a run; with losses_after the
        run is ended at the first loss after that frame, or at the stage result."""
        self.count += 1
        work = tempfile.mkdtemp(dir=self.root)
        try:
            path = os.path.join(work, "script.txt")
            open(path, "w").write(script)
            digest = os.path.join(work, "digest.txt")
            env = dict(os.environ, XDG_RUNTIME_DIR=work, VREK_HEADLESS="1", VREK_NO_PACING="1",
                       VREK_FRAMES=str(frames), VREK_LOG="1", VREK_NULL_DEVICE="1",
                       SDL_VIDEO_EGL_DRIVER="/nonexistent/libEGL.so", VREK_INPUT_SCRIPT=path,
                       VREK_DIGEST=digest, SDL_AUDIODRIVER="dummy")
            if pad_script is not None:
                pad = os.path.join(work, "pad.txt")
                open(pad, "w").write(pad_script)
                env["VREK_PAD_SCRIPT"] = pad
            trace_path = os.path.join(work, "trace.txt")
            lives, requests = [], []
            with open(trace_path, "w") as trace:
                proc = subprocess.Popen([os.path.join(self.root, "bin", "vel3")], env=env,
                                        stderr=trace, stdout=subprocess.DEVNULL, cwd="/")
                while proc.poll() is None:
                    time.sleep(0.1)
                    if losses_after is None:
                        continue
                    lives, requests = self.read(digest, trace_path)
                    if cleared(requests) or first_loss(lives, losses_after):
                        proc.kill()
                        proc.wait()
                        break
            lives, requests = self.read(digest, trace_path)
            return lives, requests
        finally:
            shutil.rmtree(work, ignore_errors=True)

    @staticmethod
    def read(digest, trace_path):
        lives = []
        if os.path.exists(digest):
            for line in open(digest):
                m = re.search(r" lives=(\S+) ", line)
                if not m:
                    break  # a line being written
                lives.append(tuple(int(v.split("/")[0]) if "/" in v else 0
                                   for v in m.group(1).split(",")))
        requests = []
        for line in open(trace_path):
            m = re.match(r"scene request (\d+)/(\d+) on frame (\d+)", line)
            if m:
                requests.append((int(m.group(1)), int(m.group(2)), int(m.group(3)) + 1))
        return lives, requests


def first_loss(lives, after):
    """The first frame after `after` (1-based) on which a side's lives went down, with the
    side; None."""
    for i in range(max(after, START), len(lives)):
        for side in range(len(lives[i])):
            if lives[i][side] < lives[i - 1][side]:
                return i + 1, side
    return None


def cleared(requests):
    for rid, _, frame in requests:
        if rid == 11:
            return frame
    return None


def play_lines(moves, bombs, keys):
    lines = []
    for i, move in enumerate(moves):
        frame = START + i * SEGMENT
        held = (keys["hold"] + " " + move).strip()
        if i in bombs:
            lines.append(f"{frame} {held} {keys['bomb']}")
            lines.append(f"{frame + 2} {held}")
        else:
            lines.append(f"{frame} {held}")
    return "\n".join(lines) + "\n"


def resumed(text, keys, segments):
    """The moves and bombs of an earlier script, segment by segment."""
    held = []
    for line in text.splitlines():
        if line.startswith("#") or not line.strip():
            continue
        frame, *names = line.split()
        held.append((int(frame), names))
    moves, bombs = [""] * segments, set()
    at = 0
    for k in range(segments):
        frame = START + k * SEGMENT
        while at + 1 < len(held) and held[at + 1][0] <= frame:
            at += 1
        names = held[at][1] if held and held[at][0] <= frame else []
        moves[k] = " ".join(n for n in names if n in ("UP", "DOWN", "LEFT", "RIGHT"))
        if keys["bomb"] in names:
            bombs.add(k)
    return moves, bombs


def compact(text):
    """The script without lines that hold what the line before holds."""
    out, prev = [], None
    for line in text.splitlines():
        frame, *keys = line.split()
        if keys != prev:
            out.append(line)
        prev = keys
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--side", required=True, choices=sorted(SIDES))
    ap.add_argument("--out", required=True)
    ap.add_argument("--frames", type=int, default=26000)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--resume", help="an earlier script of the side to start the search from")
    args = ap.parse_args()
    side = SIDES[args.side]
    duet = side["pad"] is not None
    rng = random.Random(args.seed)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

    root = tempfile.mkdtemp(prefix="road-")
    os.makedirs(os.path.join(root, "bin"))
    shutil.copy(os.path.join(args.build, "bin", "vel3"), os.path.join(root, "bin", "vel3"))
    datakit = os.path.join(args.build, "tools", "datakit", "datakit")
    subprocess.run([datakit, "data", os.path.join(root, "Data")], check=True,
                   stdout=subprocess.DEVNULL)
    guid = bytes(b"VREKpad2" + bytes(7) + bytes([1]))
    write_settings(datakit, os.path.join(root, "Data"), guid if duet else None)
    runner = Runner(root)
    sides = [KEYBOARD, PAD] if duet else [KEYBOARD]
    prefixes = [road_to_stage(side["select"], 2 if duet else 0)]
    if duet:
        prefixes.append(side["pad"] + "1200 B1\n1201\n1300 B1\n1301\n")
    segments = (args.frames - START) // SEGMENT
    plan = [([""] * segments, set()) for _ in sides]
    if args.resume:
        texts = [open(args.resume).read()] + ([open(args.resume + ".pad").read()] if duet else [])
        plan = [resumed(text, keys, segments) for text, keys in zip(texts, sides)]

    def scripts(p, end=None, tail_from=None):
        out = []
        for n, keys in enumerate(sides):
            moves, bombs = p[n]
            if end is not None:
                last = (end - START) // SEGMENT + 1
                moves = moves[:last]
                bombs = {k for k in bombs if START + k * SEGMENT + 2 <= end}
            text = prefixes[n] + play_lines(moves, bombs, keys)
            if tail_from is not None:
                # The confirm taps carry the result screens through, with a pause that
                # leaves the trial notice up for a while; they end with the ranking, so
                # that the title, when it is back, is left alone.
                text += (f"{end}\n" + presses(keys["confirm"], tail_from, tail_from + 354) +
                         presses(keys["confirm"], tail_from + 520, tail_from + 1060) +
                         f"{tail_from + 1061}\n")
            out.append(text)
        return out

    def run(p, frames, after):
        texts = scripts(p)
        return runner.run(texts[0], frames, after, texts[1] if duet else None)

    accepted_until = START
    while True:
        lives, requests = run(plan, args.frames, accepted_until)
        done = cleared(requests)
        loss = first_loss(lives, accepted_until)
        if done and (loss is None or loss[0] > done):
            break
        if loss is None:
            sys.exit(f"no loss and no stage result in {args.frames} frames")
        death, who = loss
        print(f"loss of side {who} at {death} (lives {lives[death - 2]}), runs {runner.count}",
              flush=True)
        best = None
        for attempt in range(4):
            candidates = []
            for _ in range(args.jobs):
                p = [(list(m), set(b)) for m, b in plan]
                lo = max(accepted_until, death - 100 - 40 * attempt)
                first = max(0, (lo - START) // SEGMENT)
                last = max(first, (death - 4 - START) // SEGMENT)
                moves, bombs = p[who]
                if rng.random() < 0.15 + 0.15 * attempt:
                    bombs.add(rng.randint(max(first, last - 3), last))
                for _ in range(rng.randint(1, 4)):
                    moves[rng.randint(first, last)] = rng.choice(DIRECTIONS)
                candidates.append(p)
            horizon = min(args.frames, death + 500)
            with ThreadPoolExecutor(args.jobs) as pool:
                results = list(pool.map(lambda c: run(c, horizon, accepted_until), candidates))
            for p, (lv, rq) in zip(candidates, results):
                d = first_loss(lv, accepted_until)
                reach = d[0] if d is not None else horizon + 1
                if cleared(rq):
                    reach = args.frames + 1
                added = sum(len(p[n][1]) - len(plan[n][1]) for n in range(len(plan)))
                score = reach - 30 * added
                if reach > death and (best is None or score > best[0]):
                    best = (score, p)
            if best:
                break
        if best:
            plan = best[1]
        else:
            print(f"  kept the loss at {death}", flush=True)
            accepted_until = death
    texts = scripts(plan, done, done + 40)
    header = (f"# The road of one game for {args.side}, written by scripts/road_script.py: "
              f"stage 1 asks for its result on frame {done}.\n")
    open(args.out, "w").write(header + compact(texts[0]))
    if duet:
        open(args.out + ".pad", "w").write(header + compact(texts[1]))
    print(f"stage result on frame {done}, {runner.count} runs, written {args.out}")
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
