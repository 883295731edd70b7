#!/usr/bin/env python3
"""Every environment variable the game reads is named in its manual page.

Looks through src/ for the ways the game reads its environment
(std::getenv, _wgetenv, GetEnvironmentVariableW and the game's own readers
whose names hold "Environment", or UserDir, which reads the XDG folder it
is given) called with a literal name, and fails, naming the file and
line, for each name the manual page does not mention.

  scripts/environment_names.py --src DIR --manual dist/vendral.6.in
"""

import argparse
import os
import re
import sys

READ = re.compile(
    r'\b(?:\w*getenv|\w*Environment\w*|UserDir)\s*\(\s*L?"([A-Za-z_][A-Za-z0-9_]*)"'
)
SOURCE = (".cpp", ".h", ".js")


def reads(src):
    """Yields (path, line number, name) of each environment read in src."""
    for folder, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith(SOURCE):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    for match in READ.finditer(line):
                        yield path, number, match.group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", required=True)
    parser.add_argument("--manual", required=True)
    args = parser.parse_args()
    with open(args.manual, encoding="utf-8") as f:
        manual = f.read()
    found = list(reads(args.src))
    missing = [(p, n, v) for p, n, v in found if not re.search(r"\b%s\b" % re.escape(v), manual)]
    for path, number, name in missing:
        print(f"{path}:{number}: {name} is read but not named in {args.manual}")
    if not found:
        print(f"no environment reads found under {args.src}")
        return 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
