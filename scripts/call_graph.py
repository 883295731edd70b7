#!/usr/bin/env python3
"""The game's call graph by room, from the built object files.

A module is a source file's object (src/shell/game/session.cpp.o is the
module shell/game/session, its header's and source's code together); its
room is its folder, as in scripts/include_graph.py. A module uses another
when it leaves a symbol undefined (nm's U) that the other defines (a
function, a variable, a class's virtual table). What a header defines inline
is compiled into each user and does not show: those calls are the include
graph's to see.

Without --check it prints the uses between rooms and every call cycle (a set
of modules that use each other, directly or round about). With
--check TABLE it compares them with the rooms' table in TABLE
(docs/ARCHITECTURE.md: a room calls only into the rooms it may include) and
fails on a call into a room the table does not allow (a lower room calling a
higher one), on a call cycle across rooms and on one of more than two
modules, unless the cycle is one of ALLOWED_CYCLES below.

  scripts/call_graph.py [--nm NM] [--check TABLE] OBJECT...
  scripts/call_graph.py --symbols FILE [--check TABLE]
  scripts/call_graph.py --skip REASON      (a cross build: exits 77, which ctest counts as skipped)
FILE holds one `module D|U symbol` a line: a table already read, or a
made-up one.
"""

import argparse
import collections
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from include_graph import MAX_CYCLE, cycles, read_table  # noqa: E402

# Call cycles that stay, each with the reason; a frozenset of modules.
ALLOWED_CYCLES = {}

# nm's letters for a symbol an object defines for the others. Weak ones (W,
# V, u: inline functions, templates) are defined by every user alike.
DEFINED = set("TDBRGSCi")


def room_of_module(module):
    return module.rsplit("/", 1)[0] if "/" in module else module


def module_of_object(path):
    """.../vendral_core.dir/src/shell/game/session.cpp.o -> shell/game/session."""
    p = path.replace(os.sep, "/")
    at = p.rfind("/src/")
    rel = p[at + len("/src/"):] if at >= 0 else os.path.basename(p)
    for ending in (".o", ".obj"):
        if rel.endswith(ending):
            rel = rel[: -len(ending)]
    return os.path.splitext(rel)[0]


def read_objects(nm, objects):
    """{module: ({defined}, {undefined})} from nm's portable output, each line
    named by its object (-A)."""
    table = {module_of_object(obj): (set(), set()) for obj in objects}
    out = subprocess.run([nm, "-P", "-A", *objects], check=True, capture_output=True,
                         text=True).stdout
    for line in out.splitlines():
        obj, _, rest = line.partition(": ")
        fields = rest.split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        defined, undefined = table[module_of_object(obj)]
        if kind == "U":
            undefined.add(name)
        elif kind in DEFINED:
            defined.add(name)
    return table


def read_symbol_file(path):
    table = collections.defaultdict(lambda: (set(), set()))
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = line.split()
            if len(fields) != 3 or fields[1] not in ("D", "U"):
                raise SystemExit(f"{path}:{n}: expected `module D|U symbol`, got {line.strip()!r}")
            module, kind, name = fields
            table[module][0 if kind == "D" else 1].add(name)
    return dict(table)


def uses(table):
    """{module: {module it uses: sorted symbols}} (a module's own left out)."""
    owner = {}
    for module, (defined, _) in sorted(table.items()):
        for name in defined:
            owner.setdefault(name, module)
    edges = collections.defaultdict(lambda: collections.defaultdict(list))
    for module, (_, undefined) in sorted(table.items()):
        for name in sorted(undefined):
            target = owner.get(name)
            if target and target != module:
                edges[module][target].append(name)
    return edges


def faults(edges, allowed, allowed_cycles=None):
    """What breaks the table: (message) each, calls first, then cycles."""
    allowed_cycles = ALLOWED_CYCLES if allowed_cycles is None else allowed_cycles
    found = []
    for a, targets in sorted(edges.items()):
        ra = room_of_module(a)
        for b, names in sorted(targets.items()):
            rb = room_of_module(b)
            if ra != rb and ra in allowed and rb not in allowed[ra]:
                found.append(f"src/{a} calls into src/{rb}/ ({b}: {Demangled(names[0])}"
                             + (f" and {len(names) - 1} more" if len(names) > 1 else "")
                             + f"); src/{ra}/ may not")
    for group in cycles({a: set(t) for a, t in edges.items()}):
        rooms = {room_of_module(m) for m in group}
        if (len(group) > MAX_CYCLE or len(rooms) > 1) and frozenset(group) not in allowed_cycles:
            found.append(f"a call cycle of {len(group)} modules in {', '.join(sorted(rooms))}: "
                         + " ".join(group))
    return found


_demangler = None


def Demangled(name):
    """The C++ name for a message; the symbol itself when c++filt is missing."""
    global _demangler
    if _demangler is None:
        _demangler = lambda n: n  # noqa: E731
        try:
            subprocess.run(["c++filt", "--version"], capture_output=True, check=True)
            _demangler = lambda n: subprocess.run(  # noqa: E731
                ["c++filt", n], capture_output=True, text=True).stdout.strip() or n
        except (OSError, subprocess.CalledProcessError):
            pass
    return _demangler(name)


def report(edges, out):
    rooms = collections.defaultdict(collections.Counter)
    for a, targets in edges.items():
        for b, names in targets.items():
            if room_of_module(a) != room_of_module(b):
                rooms[room_of_module(a)][room_of_module(b)] += len(names)
    every = sorted({room_of_module(m) for m in edges} |
                   {room_of_module(b) for t in edges.values() for b in t})
    print("Calls between rooms (symbols used)", file=out)
    for room in every:
        line = ", ".join(f"{b} {n}" for b, n in sorted(rooms[room].items()))
        print(f"  {room:16} -> {line or '-'}", file=out)
    print("Call cycles (modules that use each other)", file=out)
    groups = cycles({a: set(t) for a, t in edges.items()})
    for group in groups:
        rooms_in = sorted({room_of_module(m) for m in group})
        note = ALLOWED_CYCLES.get(frozenset(group))
        print(f"  {len(group)} modules in {', '.join(rooms_in)}: {' '.join(group)}"
              + (f" (allowed: {note})" if note else ""), file=out)
    if not groups:
        print("  none", file=out)


def main(argv=None, out=sys.stdout, err=sys.stderr):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--symbols", metavar="FILE")
    parser.add_argument("--check", metavar="TABLE")
    parser.add_argument("--skip", metavar="REASON", help="check nothing, say why and exit 77")
    parser.add_argument("objects", nargs="*")
    args = parser.parse_args(argv)
    if args.skip:
        print(f"The calls are not checked: {args.skip}.", file=out)
        return 77
    if args.symbols:
        table = read_symbol_file(args.symbols)
    elif args.objects:
        table = read_objects(args.nm, args.objects)
    else:
        parser.error("give the object files, or --symbols FILE")

    edges = uses(table)
    report(edges, out)
    if not args.check:
        return 0
    found = faults(edges, read_table(args.check))
    for fault in found:
        print(fault, file=err)
    if found:
        print(f"{len(found)} fault(s) against {args.check}", file=err)
        return 1
    print(f"The calls keep to {args.check}.", file=out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
