#!/usr/bin/env python3
"""Damages each kind of file the road reads and plays the screens that read it.

Every kind (models, pictures, music, saves, ...) has one file of the kit's Data and the road
that reads it (the boot to the title, the road into stage 1, the attract demo, the option
menu, the talk scenes). Each damage mode writes the file anew (empty, its first half, its
header inverted, random bytes, huge size fields), the program plays that road headless on
the null device, and the run is judged against the undamaged run of the same road:

    refused with status 1   the program ended with status 1 and named the file
    clear message           it played on and a trace line named the file, on stderr as a
                            player sees it (without VREK_LOG) as well as in the log
    played on               it played on to where the undamaged road goes

Anything else fails the sweep: a crash or a sanitizer report, a hang (no end within the
timeout), status 1 without the file's name, a silent stall (the road stopped short of
where the undamaged run went, with no word of the file), a cut file (its first half) that
played on with no word of it, or a file named only in the log: a run that named the file
is played again without VREK_LOG, and its stderr must name the file too. The table goes
to stdout; the status is 1 when a run failed.

    python3 scripts/damage_sweep.py --build build            # every kind in five ways
    python3 scripts/damage_sweep.py --build build --short    # one mode a kind (CI)
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

MODES = ["empty", "half", "header", "random", "huge"]


def presses(key, start, end):
    return "".join(f"{f} {key}\n{f + 1}\n" for f in range(start, end, 2))


def taps(steps):
    out = ""
    for step in steps:
        frame, key = step.split()
        out += f"{frame} {key}\n{int(frame) + 1}\n"
    return out


# The boot skipped from the notice, the title's menu, 1P start, the mode select's talk scenes
# switched off, the first character confirmed; stage 1 is asked for at about 1330.
TO_STAGE = presses("ESCAPE", 400, 640) + presses("Z", 700, 760) + "800 RETURN\n801\n" + \
    "1000 DOWN\n1001\n1020 RIGHT\n1021\n1050 Z\n1051\n1200 Z\n1201\n1300 Z\n1301\n"
# The same with talk scenes left on: the tutorial's lesson (START, the left Ctrl key, ends
# it) and the prologue, carried on by SHOT taps.
TO_TALK = presses("ESCAPE", 400, 640) + presses("Z", 700, 760) + "800 RETURN\n801\n" + \
    "1050 Z\n1051\n1200 Z\n1201\n1300 Z\n1301\n1520 LCONTROL\n1521\n" + \
    taps(f"{f} Z" for f in range(1700, 2500, 40))
# The option menu: SE VOLUME raised twice, EXIT saves the settings.
TO_OPTION = presses("ESCAPE", 400, 640) + presses("Z", 700, 760) + taps([
    "800 UP", "810 UP", "830 RETURN", "880 UP", "890 UP", "900 UP", "910 UP", "930 RETURN",
    "960 RIGHT", "970 RIGHT", "1000 RETURN", "1040 DOWN", "1050 DOWN", "1060 DOWN",
    "1080 RETURN"])

# road: (frames, input script, a stage road: the first wave must fly)
ROADS = {
    "boot": (800, presses("ESCAPE", 400, 640), False),
    "stage": (2300, TO_STAGE + "1500 Z\n", True),
    "talk": (2600, TO_TALK, False),
    "demo": (3300, presses("ESCAPE", 400, 640), False),
    "option": (1120, TO_OPTION, False),
}

# kind: (file in Data, road); "cache" files exist only after a first run has built them.
# The companion is one with UV tracks: a scroll record (u8, two floats) has no count or
# length that a damage could break, only values.
KINDS = [
    ("model", "Root/common/ospel_data/k3_pos00.bma", "stage"),
    ("companion", "Root/common/k3_px00.tca", "stage"),
    ("picture", "Root/Module/Notice_0.png", "boot"),
    ("texture list", "Root/Module/Notice.tr", "boot"),
    ("animation", "Root/common/zaline_data/zaline_laser.hga", "boot"),
    ("pack", "Root/Module/srank01.hgp", "demo"),
    ("music", "Root/Bgm/st1_01.ogg", "stage"),
    ("narration", "Root/voice/s_osxx11_0.ogg", "talk"),
    ("voice", "Root/voiceSE/vo00.wav", "stage"),
    ("sound list", "Root/sound/velno3se.sr", "boot"),
    ("talk script", "Root/mes/s_htp01.mes", "talk"),
    ("prologue", "Root/mes/s_osxx11.mes", "talk"),
    ("camera", "Root/Stage/1/st1.cam", "stage"),
    ("map", "Root/Stage/1/tn/st1.tnl", "stage"),
    ("objects", "Root/Stage/1/Obj/st1_1_1_t.opl", "stage"),
    ("enemy data", "Root/ZR/extream_a.zr", "stage"),
    ("parameters", "Root/common/game.gpr", "boot"),
    ("replay", "Root/common/Demo01_1p.rpd", "demo"),
    ("cache", "Root/cache/common.sca", "boot"),
    ("font", "Zivarav4.TTF", "boot"),
    ("settings", "VEL3.dat", "option"),
    ("ranking", "k3rnk.dat", "demo"),
    ("stage records", "k3stg.dat", "boot"),
]

# Where a kind's header and size fields begin when not at the start: a map's first 256
# bytes are never read, and an object file has no magic (its first word is its count).
HEADER_AT = {"map": 256}
SIZES_AT = {"map": 260, "objects": 0}

SANITIZER = re.compile(r"ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error: ")
REQUEST = re.compile(r"scene request (\d+/\d+) on frame")


def damage(data, mode, seed, header=0, sizes=4):
    n = len(data)
    if mode == "empty":
        return b""
    if mode == "half":
        return data[:n // 2]
    if mode == "header":
        return data[:header] + bytes(b ^ 0xFF for b in data[header:header + 16]) + \
            data[header + 16:]
    if mode == "random":
        rng = random.Random(seed)
        return bytes(rng.getrandbits(8) for _ in range(n))
    # Huge size fields: the first word (often a magic) kept, every other word after it up
    # to byte 64 made 0x7FFFFFF0, so that counts and lengths point far past the end.
    out = bytearray(data)
    for at in range(sizes, min(n, sizes + 60) - 3, 8):
        out[at:at + 4] = (0x7FFFFFF0).to_bytes(4, "little")
    return bytes(out)


class Sweep:
    def __init__(self, build, work, timeout):
        self.program = os.path.join(build, "bin", "vel3")
        self.datakit = os.path.join(build, "tools", "datakit", "datakit")
        self.work = work
        self.timeout = timeout
        self.kit = os.path.join(work, "kit", "Data")
        self.baselines = {}
        self.quiet_baselines = {}

    def prepare(self):
        subprocess.run([self.datakit, "data", self.kit], check=True, stdout=subprocess.DEVNULL)
        # The saves the kit does not write: the option road saves the settings, and the
        # kit's packer writes a ranking and stage records in the game's container (all
        # records zero, which the game loads as they are).
        run = self.run("seed-saves", "option", None)
        shutil.copy(os.path.join(run["root"], "Data", "VEL3.dat"), self.kit)
        self.pack_zero_save("k3rnk.dat", 37800, 0x0101)
        self.pack_zero_save("k3stg.dat", 183560, 0x0201)
        # The cache archives are written by a first boot over the kit's Data.
        run = self.run("seed-cache", "stage", None)
        self.cache = os.path.join(run["root"], "Data", "Root", "cache")
        for road in ROADS:
            self.baselines[road] = self.run("baseline-" + road, road, None)
            if self.baselines[road]["status"] != 0:
                sys.exit(f"the undamaged {road} road ended with status "
                         f"{self.baselines[road]['status']}:\n{self.baselines[road]['trace']}")
            self.quiet_baselines[road] = self.run("baseline-quiet-" + road, road, None,
                                                  log=False)

    def pack_zero_save(self, name, raw, tag):
        body = os.path.join(self.work, name + ".raw")
        with open(body, "wb") as f:
            f.write(bytes(raw))
        subprocess.run([self.datakit, "pack", body, os.path.join(self.kit, name), "--tag", hex(tag)],
                       check=True, stdout=subprocess.DEVNULL)

    def run(self, label, road, change, with_cache=False, log=True):
        frames, script, _ = ROADS[road]
        root = os.path.join(self.work, label.replace(" ", "_"))
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(os.path.join(root, "bin"))
        shutil.copy(self.program, os.path.join(root, "bin", "vel3"))
        shutil.copytree(self.kit, os.path.join(root, "Data"))
        if with_cache:
            shutil.copytree(self.cache, os.path.join(root, "Data", "Root", "cache"),
                            dirs_exist_ok=True)
        if change:
            path, data = change
            with open(os.path.join(root, "Data", path), "wb") as f:
                f.write(data)
        with open(os.path.join(root, "input.txt"), "w") as f:
            f.write(script)
        env = dict(os.environ, XDG_RUNTIME_DIR=root, VREK_HEADLESS="1", VREK_NO_PACING="1",
                   VREK_NULL_DEVICE="1", VREK_FRAMES=str(frames),
                   VREK_INPUT_SCRIPT=os.path.join(root, "input.txt"),
                   VREK_DIGEST=os.path.join(root, "digest.txt"), SDL_AUDIODRIVER="dummy")
        env.pop("VREK_LOG", None)
        if log:
            env["VREK_LOG"] = "1"
        try:
            done = subprocess.run([os.path.join(root, "bin", "vel3")], cwd="/", env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=self.timeout)
            status, trace = done.returncode, done.stderr.decode("utf-8", "replace")
        except subprocess.TimeoutExpired as e:
            status, trace = None, (e.stderr or b"").decode("utf-8", "replace")
        requests = REQUEST.findall(trace)
        flew = False
        if os.path.exists(os.path.join(root, "digest.txt")):
            with open(os.path.join(root, "digest.txt")) as f:
                flew = any(re.search(r"zako=[1-9]", line) for line in f)
        return {"root": root, "status": status, "trace": trace, "requests": requests,
                "flew": flew}

    @staticmethod
    def naming(path, base, result):
        """The lines of a run that the undamaged run has not, and those of them that name
        the file: by its name or its resource name (the name without extension)."""
        known = set(base["trace"].splitlines())
        said = [line for line in result["trace"].splitlines() if line not in known]
        name = os.path.basename(path).lower()
        stem = re.compile(r"[\\/]" + re.escape(os.path.splitext(name)[0]) + r"(\W|$)")
        return said, [line for line in said if name in line.lower() or stem.search(line.lower())]

    def judge(self, kind, path, road, mode):
        if kind == "cache":
            source = os.path.join(self.cache, os.path.relpath(path, "Root/cache"))
        else:
            source = os.path.join(self.kit, path)
        with open(source, "rb") as f:
            data = f.read()
        label = f"{kind}-{mode}"
        change = (path, damage(data, mode, label, HEADER_AT.get(kind, 0), SIZES_AT.get(kind, 4)))
        result = self.run(label, road, change, kind == "cache")
        said, naming = self.naming(path, self.baselines[road], result)
        named = bool(naming)
        # The note: an error-worded line naming the file, else any error-worded line, else
        # any line naming it; the trace's dispatch lines ("<process> : SProc::EVENT_MAIN")
        # say where, not what.
        told = [line for line in said if "SProc::EVENT_" not in line]
        worded = [line for line in told if re.search(
            r"error|refused|damaged|cannot|past|negative|invalid|wrong|not a|\(8[0-9a-f]{7}\)",
            line, re.I)]
        note = next((line.strip() for line in [l for l in worded if l in naming] + worded +
                     [l for l in told if l in naming]), "")
        base = self.baselines[road]
        reached = result["requests"][:len(base["requests"])] == base["requests"] and \
            (result["flew"] or not ROADS[road][2])
        status, trace = result["status"], result["trace"]
        if SANITIZER.search(trace):
            outcome, ok = "sanitizer report", False
        elif status is None:
            outcome, ok = "hang", False
        elif status < 0 or status > 1:
            outcome, ok = f"crash (status {status})", False
        elif status == 1:
            outcome, ok = ("refused with status 1", True) if named else ("status 1, unnamed", False)
        elif named:
            # What a player's terminal shows: the same run without the log.
            quiet = self.run(label + "-quiet", road, change, kind == "cache", log=False)
            if self.naming(path, self.quiet_baselines[road], quiet)[1]:
                outcome, ok = "clear message", True
            else:
                outcome, ok = "named in the log only", False
            shutil.rmtree(quiet["root"], ignore_errors=True)
        elif mode == "half":
            # A file cut in half has lost what its second half held: playing on is right,
            # saying nothing is not.
            outcome, ok = "cut, unnamed", False
        elif reached:
            outcome, ok = "played on", True
        else:
            outcome, ok = "silent stall", False
        if ok:
            shutil.rmtree(result["root"], ignore_errors=True)
        return kind, mode, outcome, ok, result["root"], note


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (bin/vel3, datakit)")
    parser.add_argument("--short", action="store_true", help="one damage mode a kind")
    parser.add_argument("--kinds", help="only these kinds, comma-separated")
    parser.add_argument("--jobs", type=int, default=3, help="runs at the same time")
    parser.add_argument("--timeout", type=int, default=300, help="seconds before a run hangs")
    parser.add_argument("--keep", help="work folder to keep (default: a temporary one)")
    args = parser.parse_args()

    work = args.keep or tempfile.mkdtemp(prefix="damage-sweep-")
    os.makedirs(work, exist_ok=True)
    sweep = Sweep(os.path.abspath(args.build), os.path.abspath(work), args.timeout)
    sweep.prepare()
    kinds = [k for k in KINDS if not args.kinds or k[0] in args.kinds.split(",")]
    jobs = []
    for i, (kind, path, road) in enumerate(kinds):
        for mode in ([MODES[i % len(MODES)]] if args.short else MODES):
            jobs.append((kind, path, road, mode))
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        rows = list(pool.map(lambda j: sweep.judge(*j), jobs))

    print(f"{'kind':<14} {'mode':<7} {'outcome':<22} first line it said")
    failed = 0
    for kind, mode, outcome, ok, root, note in rows:
        print(f"{kind:<14} {mode:<7} {outcome:<22} {note[:90]}" +
              ("" if ok else f"   FAILED, run in {root}"))
        failed += not ok
    print(f"{len(rows)} runs, {failed} failed")
    if not args.keep and not failed:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
