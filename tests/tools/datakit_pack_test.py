#!/usr/bin/env python3
"""Packs files with `datakit pack`, checks the container with Python's zlib, unpacks again."""
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib

datakit = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(*args):
    return subprocess.run([datakit, *args], capture_output=True, text=True)


def header(data):
    return struct.unpack("<IIIHH", data[:16])


random.seed(7)
words = [b"stage ", b"boss ", b"shot ", b"item ", b"score ", b"\n", b"zako wave "]
inputs = {
    "text": b"".join(random.choice(words) for _ in range(20000)),
    "random288": bytes(random.randrange(256) for _ in range(288)),
    "empty": b"",
}

with tempfile.TemporaryDirectory() as tmp:
    for name, data in inputs.items():
        src, packed, back = (os.path.join(tmp, name + ext) for ext in (".in", ".pk", ".out"))
        with open(src, "wb") as f:
            f.write(data)
        r = run("pack", src, packed, "--tag", "0x0301")
        check(r.returncode == 0, f"{name}: pack failed: {r.stderr}")
        with open(packed, "rb") as f:
            file = f.read()
        stored, crc, raw, compressed, tag = header(file)
        body = file[16:]
        check(stored == len(body), f"{name}: stored length {stored} != {len(body)}")
        check(raw == len(data), f"{name}: raw length {raw}")
        check(tag == 0x0301, f"{name}: tag {tag:#x}")
        check(crc == zlib.crc32(body) ^ 0xFFFFFFFF, f"{name}: crc")
        if compressed:
            check(zlib.decompress(body, -15) == data, f"{name}: zlib cannot inflate the body")
            check(len(body) < len(data), f"{name}: compressed body not shorter")
        else:
            check(body == data, f"{name}: stored body differs")
        check(compressed == (1 if name == "text" else 0), f"{name}: compressed flag {compressed}")

        r = run("unpack", packed, back)
        check(r.returncode == 0, f"{name}: unpack failed: {r.stderr}")
        with open(back, "rb") as f:
            check(f.read() == data, f"{name}: unpacked data differs")

    # --store keeps the data as it is; the default tag is engine data.
    src = os.path.join(tmp, "text.in")
    stored_pk = os.path.join(tmp, "stored.pk")
    check(run("pack", src, stored_pk, "--store").returncode == 0, "pack --store failed")
    with open(stored_pk, "rb") as f:
        file = f.read()
    check(header(file)[3:] == (0, 0x0401), f"--store header {header(file)}")
    check(file[16:] == inputs["text"], "--store body differs")

    # Damaged containers: exit status 1 and one line on stderr.
    good = open(os.path.join(tmp, "text.pk"), "rb").read()
    flipped = bytearray(good)
    flipped[20] ^= 1
    damaged = {"short": good[:10], "cut": good[:-1], "crc": bytes(flipped)}
    for name, data in damaged.items():
        bad = os.path.join(tmp, name + ".bad")
        with open(bad, "wb") as f:
            f.write(data)
        r = run("unpack", bad, os.path.join(tmp, name + ".out"))
        check(r.returncode == 1, f"damaged {name}: exit {r.returncode}")
        check(len(r.stderr.strip().splitlines()) == 1, f"damaged {name}: stderr {r.stderr!r}")

    # The dispatcher: help lists the commands; a bad or missing command is an error.
    r = run("help")
    check(r.returncode == 0 and "pack" in r.stdout and "unpack" in r.stdout, "help")
    check(run().returncode == 1, "no command")
    r = run("nosuch")
    check(r.returncode == 1 and "unpack" in r.stderr, "unknown command")
    check(run("pack", src).returncode == 1, "pack with one path")
    check(run("pack", src, stored_pk, "--tag", "0x10000").returncode == 1, "tag too large")
    check(run("unpack", os.path.join(tmp, "missing"), stored_pk).returncode == 1, "missing input")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
