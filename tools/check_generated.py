#!/usr/bin/env python3
"""Checks that the generated content under assets/ is what the generators write today.

Every generator runs on a scratch copy of tools/ and assets/ (so the checkout is left
alone), then the copy is compared with the checkout file by file. A file the generators
would write differently or newly, or a generated file they no longer write, is listed and
the check fails: run the generators named below from the repository root and commit what
they write. Generators only write files whose bytes change, so on a checkout that is up
to date the copy ends the same.

A PNG counts as up to date when it holds the same pixels: the compressed bytes may differ
where another zlib build packs the same rows differently.

The level and piece meshes are left out: the build makes them and git does not keep them.
The car icons (Sprites/Cars) stay as they are: the game's own renderer draws them.

Run from anywhere: python3 tools/check_generated.py [--root REPO]
"""

import argparse
import concurrent.futures
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import png  # noqa: E402

# Generators in the order their outputs feed each other; each inner list runs in order,
# the lists run side by side.
GENERATORS = [
    ["tools/cars/gen_palette.py", "tools/cars/gen_cars.py", "tools/levels/car_prefabs.py",
     "tools/levels/gen_levels.py"],
    ["tools/flags/gen_flags.py"],
    ["tools/effects/gen_effect_textures.py", "tools/garage/gen_merge_board.py", "tools/ui/gen_ui_sprites.py",
     "tools/ui/gen_level_canvas.py", "tools/ui/gen_car_viewer.py", "tools/ui/gen_paint_stage.py",
     "tools/ui/gen_collection_panel.py", "tools/ui/gen_service_screens.py", "tools/ui/gen_win_panels.py"],
]

# Folders under assets/ that the build makes (see .gitignore): not compared.
BUILT = ("Resources/Meshes/Tracks", "Resources/Meshes/Pieces")


def _skip_built(assets):
    def ignore(folder, names):
        rel = os.path.relpath(folder, assets).replace(os.sep, "/")
        return [n for n in names if (rel + "/" + n if rel != "." else n) in BUILT or n == "__pycache__"]
    return ignore


def _files(top):
    found = set()
    for folder, dirs, names in os.walk(top):
        rel = os.path.relpath(folder, top).replace(os.sep, "/")
        dirs[:] = [d for d in dirs if (rel + "/" + d if rel != "." else d) not in BUILT]
        for n in names:
            found.add(n if rel == "." else rel + "/" + n)
    return found


def _same(committed, written):
    if filecmp.cmp(committed, written, shallow=False):
        return True
    if committed.endswith(".png"):
        try:
            return png.read(committed) == png.read(written)
        except ValueError:
            return False
    return False


def _run_chain(scratch, chain):
    for script in chain:
        done = subprocess.run([sys.executable, script], cwd=scratch, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            return "%s failed:\n%s" % (script, done.stderr)
    return None


def check(root, generators=GENERATORS):
    """Returns the list of problems (empty when the content is up to date)."""
    with tempfile.TemporaryDirectory(prefix="generated-check-") as scratch:
        assets = os.path.join(root, "assets")
        shutil.copytree(os.path.join(root, "tools"), os.path.join(scratch, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copytree(assets, os.path.join(scratch, "assets"), ignore=_skip_built(assets))
        # What the generators clear and write again (gen_cars empties a model's parts
        # folder first) shows up as a file that is missing from the copy afterwards.
        workers = max(1, min(len(generators), int(os.environ.get("SM_JOBS", "3"))))
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            failures = [f for f in pool.map(lambda chain: _run_chain(scratch, chain), generators) if f]
        if failures:
            return failures
        before, after = _files(assets), _files(os.path.join(scratch, "assets"))
        problems = ["written anew: assets/" + f for f in sorted(after - before)]
        problems += ["no longer written: assets/" + f for f in sorted(before - after)]
        for f in sorted(before & after):
            if not _same(os.path.join(assets, f), os.path.join(scratch, "assets", f)):
                problems.append("out of date: assets/" + f)
        return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the repository to check")
    args = parser.parse_args(argv)
    problems = check(os.path.abspath(args.root))
    for p in problems:
        print(p)
    if problems:
        print("\nRegenerate from the repository root and commit the result:")
        for chain in GENERATORS:
            for script in chain:
                print("  python3", script)
        return 1
    print("generated content is up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
