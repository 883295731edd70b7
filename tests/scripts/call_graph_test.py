#!/usr/bin/env python3
"""scripts/call_graph.py on small made-up symbol tables: it finds the calls
the rooms' table forbids and the cycles it must, and passes a clean tree."""

import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import call_graph  # noqa: E402

# core below shell/game below shell/app, as in docs/ARCHITECTURE.md.
TABLE = """\
| room | may include | what lives there |
|---|---|---|
| `src/core/` | — | shared state |
| `src/shell/game/` | `core` | a session |
| `src/shell/app/` | `core` `shell/game` | the frame |
"""

# A clean tree: the app calls the game, the game the core, and two modules of
# one room call each other (allowed: two modules, one room).
CLEAN = """\
core/world D world_reset
core/world U assists_clear
core/assists D assists_clear
core/assists U world_reset
shell/game/session D start_game
shell/game/session U world_reset
shell/app/frame U start_game
shell/app/frame U world_reset
shell/app/frame D run_frame
"""


def check(symbols, allowed_cycles=None):
    """The faults of a symbol table written as call_graph.py's --symbols file."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "symbols.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(symbols)
        table = os.path.join(tmp, "ARCHITECTURE.md")
        with open(table, "w", encoding="utf-8") as f:
            f.write(TABLE)
        edges = call_graph.uses(call_graph.read_symbol_file(path))
        return call_graph.faults(edges, call_graph.read_table(table), allowed_cycles or {})


class CallGraph(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        self.assertEqual(check(CLEAN), [])

    def test_faults(self):
        cases = [
            # (what, symbols added to the clean tree, what a fault must say)
            ("a lower room calls a higher one",
             "core/tables U run_frame\n", ["src/core/tables calls into src/shell/app/"]),
            ("a lower room calls up round about: that is a cycle across rooms too",
             "core/world U run_frame\n",
             ["src/core/world calls into src/shell/app/",
              "a call cycle of 4 modules in core, shell/app, shell/game"]),
            ("a cycle across rooms (the call up fails too)",
             "shell/game/session U run_frame\n",
             ["src/shell/game/session calls into src/shell/app/",
              "a call cycle of 2 modules in shell/app, shell/game: "
              "shell/app/frame shell/game/session"]),
            ("three modules of one room round about",
             "core/tables D tables_build\ncore/tables U world_reset\n"
             "core/assists U tables_build\ncore/world U tables_build\n",
             ["a call cycle of 3 modules in core: core/assists core/tables core/world"]),
        ]
        for what, added, expected in cases:
            with self.subTest(what):
                found = check(CLEAN + added)
                for text in expected:
                    self.assertTrue(any(text in f for f in found), f"{text!r} not in {found}")
                self.assertEqual(len(found), len(expected), found)

    def test_an_allowed_cycle_passes_and_another_does_not(self):
        three = ("core/tables D tables_build\ncore/tables U world_reset\n"
                 "core/assists U tables_build\n")
        allowed = {frozenset({"core/assists", "core/tables", "core/world"}): "a reason"}
        self.assertEqual(check(CLEAN + three, allowed), [])
        self.assertNotEqual(check(CLEAN + three, {frozenset({"core/world"}): "other"}), [])

    def test_the_command_prints_the_cycle_and_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            symbols = os.path.join(tmp, "symbols.txt")
            with open(symbols, "w", encoding="utf-8") as f:
                f.write(CLEAN + "shell/game/session U run_frame\n")
            table = os.path.join(tmp, "ARCHITECTURE.md")
            with open(table, "w", encoding="utf-8") as f:
                f.write(TABLE)
            out, err = io.StringIO(), io.StringIO()
            code = call_graph.main(["--symbols", symbols, "--check", table], out, err)
        self.assertEqual(code, 1)
        self.assertIn("2 modules in shell/app, shell/game: shell/app/frame shell/game/session",
                      out.getvalue())
        self.assertIn("a call cycle of 2 modules", err.getvalue())

    def test_a_malformed_symbol_line_names_the_file_and_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            symbols = os.path.join(tmp, "symbols.txt")
            with open(symbols, "w", encoding="utf-8") as f:
                f.write("core/world D world_reset\ncore/world X oops\n")
            with self.assertRaises(SystemExit) as stop:
                call_graph.read_symbol_file(symbols)
        self.assertIn("symbols.txt:2:", str(stop.exception))

    def test_objects_are_named_by_their_path_under_src(self):
        for path, module in [
            ("build/CMakeFiles/vendral_core.dir/src/shell/game/session.cpp.o", "shell/game/session"),
            ("b/CMakeFiles/vendral_core.dir/src/core/world.cpp.obj", "core/world"),
        ]:
            self.assertEqual(call_graph.module_of_object(path), module)


if __name__ == "__main__":
    unittest.main()
