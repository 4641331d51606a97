#!/usr/bin/env python3
"""Checks the include directions of the production code.

Every `#include "..."` of the folders named in scripts/layers.txt must point at the
including file's own layer or a lower one, unless scripts/layer-exceptions.txt lists it;
SDL, OpenGL and FreeType headers are included by Platform only. Prints one line per fault
(file:line and the reason) and exits 1 when there is any.

    python3 scripts/check_layers.py [--root DIR]
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
# The system libraries only the platform layer may see.
PLATFORM_ONLY = re.compile(r"^(SDL2?/|SDL\.h|GL/|EGL/|GLES\d*/|ft2build\.h|freetype2?/)")
PLATFORM_LAYER = "Platform"


def read_layers(path):
    """The layers, lowest first, as lists of folders."""
    layers = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if line:
                layers.append([folder.strip("/") for folder in line])
    return layers


def read_exceptions(path):
    """{(file, included): line number} of the declared exceptions."""
    exceptions = {}
    if not os.path.exists(path):
        return exceptions
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if len(words) >= 2:
                exceptions[(words[0], words[1])] = number
    return exceptions


class Layers:
    def __init__(self, layers):
        self.rank = {}
        for rank, folders in enumerate(layers):
            for folder in folders:
                self.rank[folder] = rank
        self.roots = sorted({folder.split("/", 1)[0] for folder in self.rank})

    def folder_of(self, path):
        """The longest listed folder holding path, or None."""
        parts = path.split("/")[:-1]
        while parts:
            folder = "/".join(parts)
            if folder in self.rank:
                return folder
            parts.pop()
        return None


def source_files(root, roots):
    for top in roots:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def check(root):
    layers = Layers(read_layers(os.path.join(root, "scripts", "layers.txt")))
    exceptions_path = os.path.join(root, "scripts", "layer-exceptions.txt")
    exceptions = read_exceptions(exceptions_path)
    used = set()
    faults = []

    for path in source_files(root, layers.roots):
        own = layers.folder_of(path)
        if own is None:
            faults.append(f"{path}:1: the file is in no layer (add its folder to scripts/layers.txt)")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                angled = ANGLED.match(line)
                if angled and own.split("/", 1)[0] != PLATFORM_LAYER:
                    if PLATFORM_ONLY.match(angled.group(1)):
                        faults.append(f"{path}:{number}: includes <{angled.group(1)}>: only "
                                      f"Platform includes SDL, OpenGL and FreeType headers")
                    continue
                quoted = QUOTED.match(line)
                if not quoted:
                    continue
                target = quoted.group(1)
                other = layers.folder_of(target)
                if other is None:
                    faults.append(f'{path}:{number}: includes "{target}", which is in no layer')
                    continue
                if layers.rank[other] <= layers.rank[own]:
                    continue
                if (path, target) in exceptions:
                    used.add((path, target))
                    continue
                faults.append(f'{path}:{number}: includes "{target}": {own} is below {other}, '
                              f"so it may not include it")

    for key, number in sorted(exceptions.items(), key=lambda item: item[1]):
        if key not in used:
            faults.append(f"scripts/layer-exceptions.txt:{number}: {key[0]} no longer includes "
                          f"{key[1]} against the order: remove the line")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here),
                        help="the source tree (default: this script's project)")
    args = parser.parse_args()
    faults = check(args.root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"include check: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
