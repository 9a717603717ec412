#!/usr/bin/env python3
"""Checks the includes of src/game against the folder table in src/game/modules.txt.

Fails (exit 1) when a file includes a game folder that its folder does not declare,
includes a third-party header the table does not allow, when a folder has no line in the
table, when a declared backward edge (~dep) is no longer used, or when the declared
forward edges form a cycle. Prints the folder graph as it is with --graph.

Usage: check_includes.py [--root REPO] [--graph]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
OWN_LAYERS = ("engine/", "sdk/")
TOP = "game"


def read_table(path):
    """Returns ({folder: {dep: backward?}}, [allowed third-party prefixes])."""
    deps, third = {}, []
    for n, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if ":" not in line:
            sys.exit(f"{path}:{n}: expected 'folder: deps...'")
        name, rest = (s.strip() for s in line.split(":", 1))
        if name == "third-party":
            third += [p.rstrip("/") + "/" for p in rest.split()]
            continue
        if name in deps:
            sys.exit(f"{path}:{n}: folder {name} listed twice")
        deps[name] = {d.lstrip("~"): d.startswith("~") for d in rest.split()}
    return deps, third


def folder_of(rel):
    return rel.split("/", 1)[0] if "/" in rel else TOP


def is_standard(header):
    # Standard headers have bare names (<vector>, <cstdint>); anything with a path or an
    # extension belongs to a library.
    return "/" not in header and "." not in header


def scan(game_dir):
    """Yields (relative file, line number, folder, quoted?, header) for every include."""
    for dirpath, _, files in os.walk(game_dir):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, f)
            rel = os.path.relpath(path, game_dir).replace(os.sep, "/")
            with open(path, encoding="utf-8") as src:
                for n, line in enumerate(src, 1):
                    m = INCLUDE.match(line)
                    if m:
                        yield rel, n, folder_of(rel), m.group(1) == '"', m.group(2)


def find_cycle(graph):
    """Returns one cycle of the graph as a list of folders, or None."""
    state, stack = {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root, show_graph=False):
    game_dir = os.path.join(root, "src", "game")
    table, third = read_table(os.path.join(game_dir, "modules.txt"))
    errors, used = [], {}

    folders = {d for d in os.listdir(game_dir) if os.path.isdir(os.path.join(game_dir, d))}
    for f in sorted(folders - set(table)):
        errors.append(f"src/game/{f}/: folder has no line in src/game/modules.txt")
    for f in sorted(set(table) - folders - {TOP}):
        errors.append(f"src/game/modules.txt: folder {f} does not exist")

    for rel, n, folder, quoted, header in scan(game_dir):
        where = f"src/game/{rel}:{n}"
        if header.startswith("game/"):
            target = folder_of(header[len("game/"):])
            if target == folder:
                continue
            used.setdefault(folder, {}).setdefault(target, rel)
            if target not in table.get(folder, {}):
                errors.append(f"{where}: {folder}/ includes {header}, but modules.txt does "
                              f"not let {folder} depend on {target}")
        elif header.startswith(OWN_LAYERS):
            continue
        elif header.startswith(("app/", "tests/", "bench/")):
            errors.append(f"{where}: the game includes {header} from a layer above it")
        elif quoted or not is_standard(header):
            if not any(header.startswith(p) for p in third):
                errors.append(f"{where}: third-party header {header}; reach the library "
                              f"through the engine")

    for folder, deps in sorted(table.items()):
        for dep, backward in sorted(deps.items()):
            if dep not in table:
                errors.append(f"src/game/modules.txt: {folder} depends on unknown folder {dep}")
            elif backward and dep not in used.get(folder, {}):
                errors.append(f"src/game/modules.txt: {folder} no longer includes {dep}; "
                              f"remove ~{dep}")

    forward = {f: {d for d, back in deps.items() if not back} for f, deps in table.items()}
    cycle = find_cycle(forward)
    if cycle:
        errors.append("src/game/modules.txt: cycle " + " -> ".join(cycle) +
                      "; mark the edge that must go with ~ or remove it")

    if show_graph:
        for folder in sorted(used):
            print(f"{folder}: " + " ".join(
                ("~" if table.get(folder, {}).get(d) else "") + d for d in sorted(used[folder])))
        backward = [f"{f} -> {d}" for f, deps in sorted(table.items())
                    for d, back in sorted(deps.items()) if back]
        print("backward edges left: " + (", ".join(backward) if backward else "none"))
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--graph", action="store_true", help="print the folder graph")
    args = parser.parse_args()
    errors = check(os.path.abspath(args.root), args.graph)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"{len(errors)} layering error(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
