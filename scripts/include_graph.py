#!/usr/bin/env python3
"""The game's include graph by room.

A room is a folder of src/ (src/core, src/shell/game, ...); a module is a
header and its source file together. Without options it prints each room's
lines and share of src/, the includes between rooms, and every include
cycle (a set of modules that include each other, directly or round about).

With --check TABLE it compares the includes with the rooms' table in
TABLE (docs/ARCHITECTURE.md) and fails, naming the file and line, on an
include the table does not allow, on an include cycle of more than two
modules or across rooms, and on a room over a quarter of src/'s lines.

  scripts/include_graph.py [--src DIR] [--check docs/ARCHITECTURE.md]
"""

import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
MAX_SHARE = 0.25
MAX_CYCLE = 2


def room_of(rel):
    """src/shell/game/session.h -> shell/game; src/core/world.h -> core."""
    parts = rel.split("/")
    if len(parts) == 1:
        return os.path.splitext(parts[0])[0]
    return "/".join(parts[:-1])


def read_tree(src):
    files = {}
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                files[rel] = f.read().splitlines()
    return files


def includes(files):
    """(file, line number, included file) for each include of a file in src/."""
    for rel, lines in sorted(files.items()):
        for n, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if m and m.group(1) in files:
                yield rel, n, m.group(1)


def module_of(rel):
    return os.path.splitext(rel)[0]


def cycles(edges):
    """The strongly connected sets of more than one node (Tarjan)."""
    index, low, on, stack, found = {}, {}, set(), [], []
    nodes = sorted(set(edges) | {b for bs in edges.values() for b in bs})
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in nodes:
        if v not in index:
            visit(v)
    return sorted(found, key=lambda g: (-len(g), g))


def read_table(path):
    """{room: set of rooms it may include} from the table's rows
    `| room | may include |` (rooms in backticks, "—" for none)."""
    allowed = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) < 2 or not cells[0].startswith("`src/"):
                continue
            room = cells[0].strip("`")[len("src/"):].rstrip("/")
            if room.endswith(".cpp"):
                room = room[: -len(".cpp")]
            allowed[room] = set(re.findall(r"`([^`]+)`", cells[1]))
    return allowed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--check", metavar="TABLE")
    args = parser.parse_args()

    files = read_tree(args.src)
    lines = collections.Counter()
    for rel, text in files.items():
        lines[room_of(rel)] += len(text)
    total = sum(lines.values())
    room_edges = collections.Counter()
    module_edges = collections.defaultdict(set)
    for rel, _, target in includes(files):
        a, b = room_of(rel), room_of(target)
        if a != b:
            room_edges[(a, b)] += 1
        if module_of(rel) != module_of(target):
            module_edges[module_of(rel)].add(module_of(target))
    module_cycles = cycles(module_edges)

    print(f"Rooms: lines and share of src/ ({total} lines)")
    for room, n in sorted(lines.items(), key=lambda x: -x[1]):
        print(f"  {room:16} {n:6}  {100.0 * n / total:5.1f} %")
    print("Includes between rooms (include lines)")
    for room in sorted(lines):
        out = [f"{b} {n}" for (a, b), n in sorted(room_edges.items()) if a == room]
        print(f"  {room:16} -> {', '.join(out) if out else '-'}")
    print("Include cycles (modules that include each other)")
    for group in module_cycles:
        rooms = sorted({room_of(m + '.h') for m in group})
        print(f"  {len(group)} modules in {', '.join(rooms)}: {' '.join(group)}")
    if not module_cycles:
        print("  none")

    if not args.check:
        return 0
    allowed = read_table(args.check)
    faults = []
    for room in sorted(lines):
        if room not in allowed:
            faults.append(f"{args.check}: the table has no row for src/{room}/")
    for rel, n, target in includes(files):
        a, b = room_of(rel), room_of(target)
        if a != b and a in allowed and b not in allowed[a]:
            faults.append(f"src/{rel}:{n}: src/{a}/ may not include {target}")
    for group in module_cycles:
        rooms = {room_of(m + ".h") for m in group}
        if len(group) > MAX_CYCLE or len(rooms) > 1:
            faults.append("an include cycle of " + str(len(group)) + " modules: " + " ".join(group))
    for room, n in lines.items():
        if n > MAX_SHARE * total:
            faults.append(f"src/{room}/ holds {100.0 * n / total:.1f} % of src/'s lines, over a quarter")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} fault(s) against {args.check}", file=sys.stderr)
        return 1
    print(f"The includes keep to {args.check}.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
