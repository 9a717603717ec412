#!/usr/bin/env python3
"""Seeds and a dictionary for the scene loader's fuzz target, made from the shipped
scenes and prefabs.

A whole level runs to 20-40 KB, far beyond what the fuzzer mutates quickly, and cut
at its length limit it is no longer JSON at all: the loader would never see it. So
each document is cut into small, still valid documents of a few neighbouring objects
(a parent outside the piece is dropped, so the piece still builds). Pieces that use
the same components with the same fields are kept once. The dictionary holds every
key, component type, field name and prefab the content uses, so mutations speak the format.

usage: scene_seeds.py OUT_SEEDS_DIR OUT_DICT FILE...
"""
import hashlib
import json
import os
import sys

LIMIT = 1500  # bytes of one seed, well inside the target's length limit


def compact(doc):
    return json.dumps(doc, separators=(",", ":"), ensure_ascii=False)


def shape(objects):
    """What a piece exercises: the components and fields, the keys of each object."""
    seen = set()
    for o in objects:
        seen.update("key:" + k for k in o)
        for c in o.get("components", []):
            if isinstance(c, dict):
                seen.add("type:" + str(c.get("type")))
                seen.update("field:%s.%s" % (c.get("type"), f) for f in c.get("fields", {}))
        for ov in o.get("overrides", []):
            if isinstance(ov, dict):
                seen.add("override:%s.%s" % (ov.get("component"), ov.get("field")))
    return frozenset(seen)


def pieces(objects):
    piece = []
    for o in objects:
        if not isinstance(o, dict):
            continue
        if piece and len(compact({"objects": piece + [o]})) > LIMIT:
            yield piece
            piece = []
        piece.append(o)
    if piece:
        yield piece


def without_outside_parents(piece):
    ids = {o.get("id") for o in piece if "id" in o}
    fixed = []
    for o in piece:
        if "parent" in o and o["parent"] not in ids:
            o = {k: v for k, v in o.items() if k != "parent"}
        fixed.append(o)
    return fixed


def words(value, into):
    """The format's own words: every key, and the component and field names."""
    if isinstance(value, dict):
        for k, v in value.items():
            into.add(k)
            if k in ("type", "component", "field", "prefab") and isinstance(v, str):
                into.add(v)
            words(v, into)
    elif isinstance(value, list):
        for v in value:
            words(v, into)


def main():
    out, dict_path, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out, exist_ok=True)
    shapes, tokens = set(), set()
    for path in sorted(files):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        words(doc, tokens)
        for piece in pieces(doc.get("objects", [])):
            piece = without_outside_parents(piece)
            s = shape(piece)
            if s in shapes:
                continue
            shapes.add(s)
            text = compact({"objects": piece}).encode("utf-8")
            with open(os.path.join(out, hashlib.md5(text).hexdigest()[:12] + ".json"), "wb") as f:
                f.write(text)
    with open(dict_path, "w", encoding="utf-8") as f:
        for t in sorted(tokens):
            quoted = json.dumps(t, ensure_ascii=True)  # "..." with the quotes of JSON
            escaped = "".join(c if 32 <= ord(c) < 127 and c not in '\\"' else "\\x%02x" % ord(c)
                              for c in quoted)
            f.write('"%s"\n' % escaped)


if __name__ == "__main__":
    main()
