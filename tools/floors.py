#!/usr/bin/env python3
"""The floors of the source tree, read from its includes.

Each folder stands on the ones below it and may include only those and
itself; the program entries, tests, tools and benchmarks stand on top. The
leaderboard server (server/) stands on content and world, beside the game's
upper floors. A
platform back end (media/platform/NAME/) and a system's side of the
operating-system seam (base/os/NAME/) are chosen when a program is put
together: only the program entries, the seam itself, tests, tools and
benchmarks name them. No header may include itself back through others.

Usage: floors.py [SOURCE_ROOT]   (exit status 0: in order, 1: findings)
"""

import os
import re
import sys

# Lowest first. A folder may include its own floor and the floors it stands
# on, directly or through others: content and world both stand on media,
# side by side, and neither includes the other.
FLOORS = ["base", "media", "content", "world", "campaign", "screens", "mouse", "shell", "server"]
STANDS_ON = {
    "base": [],
    "media": ["base"],
    "content": ["media"],
    "world": ["media"],
    "campaign": ["content", "world"],
    "screens": ["campaign"],
    "mouse": ["screens"],
    "shell": ["mouse"],
    "server": ["content", "world"],
}
TOP = len(FLOORS)  # tests, tools, bench


def floors_below(floor):
    below = set()
    for lower in STANDS_ON[floor]:
        below |= {lower} | floors_below(lower)
    return below
TOP_FOLDERS = ("tests", "tools", "bench")

BACK_ENDS = re.compile(r"^media/platform/(sdl|headless|web|linux|windows)/")
SYSTEM_SIDES = re.compile(r"^base/os/(posix|windows)/")
PROGRAM_ENTRIES = re.compile(r"^(shell/(main|replay|web)|server/main)/")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE = re.compile(r"\.(h|cpp|inc)$")


def floor_of(path):
    top = path.split("/", 1)[0]
    if top in TOP_FOLDERS:
        return TOP
    return FLOORS.index(top) if top in FLOORS else None


def may_name_back_end(path):
    return (floor_of(path) == TOP or PROGRAM_ENTRIES.match(path)
            or path.startswith("media/platform/"))


def may_name_system_side(path):
    return floor_of(path) == TOP or path.startswith("base/os/")


def source_files(root):
    for folder in FLOORS + list(TOP_FOLDERS):
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if SOURCE.search(name):
                    full = os.path.join(dirpath, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def read_includes(root, files):
    includes = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        includes[path] = [m.group(1) for m in INCLUDE.finditer(text)]
    return includes


def upward_includes(includes):
    findings = []
    for path, targets in sorted(includes.items()):
        own = floor_of(path)
        for target in targets:
            below = floor_of(target)
            if below is None:
                continue  # a library's header or one beside the file
            if own != TOP and below != own and FLOORS[below] not in floors_below(FLOORS[own]):
                mine, theirs = FLOORS[own], FLOORS[below]
                if mine in floors_below(theirs):
                    findings.append(f"{path}: includes {target}, a floor above "
                                    f"({mine} stands below {theirs})")
                else:
                    findings.append(f"{path}: includes {target}, a floor beside it "
                                    f"({mine} and {theirs} stand side by side)")
            if BACK_ENDS.match(target) and not may_name_back_end(path):
                findings.append(f"{path}: includes the platform back end {target} "
                                "(only program entries choose one)")
            if SYSTEM_SIDES.match(target) and not may_name_system_side(path):
                findings.append(f"{path}: includes {target}, one system's side of the seam "
                                "(include base/os/system.h)")
    return findings


def include_circles(includes):
    """Every circle of includes among the tree's own files, once each."""
    graph = {path: [t for t in targets if t in includes] for path, targets in includes.items()}
    state = {}  # 1: on the current path, 2: done
    stack = []
    circles = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph[node]:
            if state.get(nxt) == 1:
                circle = stack[stack.index(nxt):] + [nxt]
                circles.append(" -> ".join(circle))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in state:
            visit(node)
    return [f"a circle of includes: {c}" for c in circles]


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    files = sorted(source_files(root))
    if not files:
        print(f"floors: no source files under {root}", file=sys.stderr)
        return 2
    includes = read_includes(root, files)
    findings = upward_includes(includes) + include_circles(includes)
    for finding in findings:
        print(finding)
    if findings:
        print(f"floors: {len(findings)} finding(s) in {len(files)} files")
        return 1
    print(f"floors: {len(files)} files in order (base < media < content, world < campaign < "
          "screens < mouse < shell; content, world < server; tests, tools, bench on top)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
