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

With --talk the mode select's talk scenes are left on: the how-to-play tutorial follows the
character select (START ends it) and SHOT taps carry the prologue's talk through. The stage
then starts later; the search's frames move with it, and --resume reads an earlier script
of the road without talk scenes moved by as much:

    python3 scripts/road_script.py --side ospel --talk --resume tests/App/Road/ospel.txt \
        --out tests/App/Road/ospel_talk.txt
"""
import argparse
import atexit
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
def road_to_stage(at_select, menu_rows_down=0, talk=False):
    down = "".join(f"{790 - 4 * (menu_rows_down - i)} DOWN\n{791 - 4 * (menu_rows_down - i)}\n"
                   for i in range(menu_rows_down))
    switch = "" if talk else "1020 RIGHT\n1021\n"
    text = (presses("ESCAPE", 400, 640) + presses("Z", 700, 760) + down + "800 RETURN\n801\n" +
            "1000 DOWN\n1001\n" + switch + "1050 Z\n1051\n" + at_select +
            "1200 Z\n1201\n1300 Z\n1301\n")
    if talk:
        text += f"{TUTORIAL_END} LCONTROL\n{TUTORIAL_END + 1}\n" + presses("Z", *TALK_TAPS)
    return text


# With talk scenes on: the frame START (left Ctrl) ends the tutorial on, and the span of
# the SHOT taps that carry the prologue's talk through (ended before the stage starts).
TUTORIAL_END = 1900
TALK_TAPS = (2060, 2160)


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


# The instance GUID of the program's scripted pad (kScriptPadGuid).
PAD_GUID = b"VREKpad2" + bytes(7) + b"\x01"


def headless_env(root, frames, script, digest):
    """The variables of a headless, unpaced run on the null device in `root`."""
    return dict(os.environ, XDG_RUNTIME_DIR=root, VREK_HEADLESS="1", VREK_NO_PACING="1",
                VREK_FRAMES=str(frames), VREK_LOG="1", VREK_NULL_DEVICE="1",
                SDL_VIDEO_EGL_DRIVER="/nonexistent/libEGL.so", VREK_INPUT_SCRIPT=script,
                VREK_DIGEST=digest, SDL_AUDIODRIVER="dummy")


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

    def run(self, script, frames, losses_after=None, pad_script=None, until=None):
        """The total lives a frame and the scene requests of a run; with losses_after the
        run is ended at the first loss after that frame, or at the stage result; with until
        (a digest line's pattern and a frame) at the first line after the frame that has
        it, whose frame is returned instead of the requests."""
        self.count += 1
        work = tempfile.mkdtemp(dir=self.root)
        try:
            path = os.path.join(work, "script.txt")
            open(path, "w").write(script)
            digest = os.path.join(work, "digest.txt")
            env = headless_env(work, frames, path, digest)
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
                    if until is not None:
                        found = first_line(digest, until)
                        if found:
                            proc.kill()
                            proc.wait()
                            return None, found
                    if losses_after is None:
                        continue
                    lives, requests = self.read(digest, trace_path)
                    if cleared(requests) or first_loss(lives, losses_after):
                        proc.kill()
                        proc.wait()
                        break
            if until is not None:
                return None, first_line(digest, until)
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


def first_line(digest, until):
    """The frame of a digest's first line after a frame matching a pattern, or None."""
    pattern, after = until
    if os.path.exists(digest):
        for n, line in enumerate(open(digest), 1):
            if n > after and re.search(pattern, line):
                return n
    return None


# With talk scenes on, the boss stops the play for its talk (boss state 2) until SHOT taps
# carry it through; the moves after it wait as long: (first frame, frames) or None.
PAUSE = None


def segment_frame(k):
    frame = START + k * SEGMENT
    return frame + PAUSE[1] if PAUSE and frame >= PAUSE[0] else frame


def segment_of(frame):
    if PAUSE and frame >= PAUSE[0]:
        frame = max(PAUSE[0], frame - PAUSE[1])
    return (frame - START) // SEGMENT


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


def stage_frame(runner, prefix):
    """The frame on which a road's prefix asks for stage 1 (request 9), or None."""
    _, requests = runner.run(prefix, TALK_TAPS[1] + 2000)
    return next((frame for rid, _, frame in requests if rid == 9), None)


def play_lines(moves, bombs, keys):
    lines = []
    for i, move in enumerate(moves):
        frame = segment_frame(i)
        held = (keys["hold"] + " " + move).strip()
        if i in bombs:
            lines.append((frame, f"{held} {keys['bomb']}"))
            lines.append((frame + 2, held))
        else:
            lines.append((frame, held))
    if PAUSE:
        # The talk's taps, the shot held, the moves stopped.
        first, length = PAUSE
        lines = [line for line in lines if not first <= line[0] < first + length]
        for f in range(first, first + length - 1, 2):
            lines += [(f, f"{keys['hold']} {keys['confirm']}"), (f + 1, keys["hold"])]
    return "".join(f"{f} {text}\n" for f, text in sorted(lines, key=lambda line: line[0]))


def resumed(text, keys, segments, shift=0):
    """The moves and bombs of an earlier script, segment by segment (its frames moved on by
    shift)."""
    held = []
    for line in text.splitlines():
        if line.startswith("#") or not line.strip():
            continue
        frame, *names = line.split()
        held.append((int(frame) + shift, names))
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
    ap.add_argument("--talk", action="store_true", help="talk scenes on: tutorial and prologue")
    args = ap.parse_args()
    side = SIDES[args.side]
    duet = side["pad"] is not None
    if args.talk and duet:
        sys.exit("--talk is for one player")
    rng = random.Random(args.seed)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

    root = tempfile.mkdtemp(prefix="road-")
    atexit.register(shutil.rmtree, root, True)  # also when the search gives up
    os.makedirs(os.path.join(root, "bin"))
    shutil.copy(os.path.join(args.build, "bin", "vel3"), os.path.join(root, "bin", "vel3"))
    datakit = os.path.join(args.build, "tools", "datakit", "datakit")
    subprocess.run([datakit, "data", os.path.join(root, "Data")], check=True,
                   stdout=subprocess.DEVNULL)
    write_settings(datakit, os.path.join(root, "Data"), PAD_GUID if duet else None)
    runner = Runner(root)
    sides = [KEYBOARD, PAD] if duet else [KEYBOARD]
    prefixes = [road_to_stage(side["select"], 2 if duet else 0, args.talk)]
    global START
    shift = 0
    if args.talk:
        # The stage's start moved by the tutorial and the prologue: the search's frames (and
        # a resumed script's) move with it.
        stage = [stage_frame(runner, road_to_stage(side["select"], 0, t)) for t in (False, True)]
        if None in stage or stage[1] <= TALK_TAPS[1]:
            sys.exit(f"the talk road's stage starts on {stage[1]}, not after the taps")
        shift = stage[1] - stage[0]
        START += shift
        print(f"stage 1 asked for on frame {stage[1]} (without talk {stage[0]})", flush=True)
    if duet:
        prefixes.append(side["pad"] + "1200 B1\n1201\n1300 B1\n1301\n")
    segments = (args.frames - START) // SEGMENT
    plan = [([""] * segments, set()) for _ in sides]
    if args.resume:
        texts = [open(args.resume).read()] + ([open(args.resume + ".pad").read()] if duet else [])
        plan = [resumed(text, keys, segments, shift) for text, keys in zip(texts, sides)]

    def scripts(p, end=None, tail_from=None):
        out = []
        for n, keys in enumerate(sides):
            moves, bombs = p[n]
            if end is not None:
                last = segment_of(end) + 1
                moves = moves[:last]
                bombs = {k for k in bombs if segment_frame(k) + 2 <= end}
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

    if args.talk:
        # The boss's talk: where it opens, and how long the taps take to carry it through.
        global PAUSE
        _, talk = runner.run(scripts(plan)[0], args.frames, until=(r" boss=2/", START))
        if talk:
            PAUSE = (talk, 600)
            _, fight = runner.run(scripts(plan)[0], talk + 700, until=(r" boss=3/", talk))
            if not fight:
                sys.exit(f"the boss's talk from {talk} did not end in 600 frames of taps")
            PAUSE = (talk, fight - talk)
            print(f"the boss's talk from {talk} for {fight - talk} frames", flush=True)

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
                first = max(0, segment_of(lo))
                last = max(first, segment_of(death - 4))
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
    road = args.side + (" with talk scenes" if args.talk else "")
    header = (f"# The road of one game for {road}, written by scripts/road_script.py: "
              f"stage 1 asks for its result on frame {done}.\n")
    open(args.out, "w").write(header + compact(texts[0]))
    if duet:
        open(args.out + ".pad", "w").write(header + compact(texts[1]))
    print(f"stage result on frame {done}, {runner.count} runs, written {args.out}")


if __name__ == "__main__":
    main()
