"""Deterministic JSON for generated content: sorted nothing (key order is kept as
built), numbers rounded to 4 decimals with no trailing zeros, short arrays of numbers
on one line, so a re-run writes the same bytes and a diff reads well."""

import json
import os


def num(value):
    """A float rounded to 4 decimals; integral values become ints (no "-0")."""
    r = round(float(value), 4)
    if r == 0:
        return 0
    if r == int(r):
        return int(r)
    return r


def _is_flat(value):
    return isinstance(value, list) and all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)


def _dump(value, indent, level):
    pad = " " * (indent * level)
    inner = " " * (indent * (level + 1))
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{inner}{json.dumps(k)}: {_dump(v, indent, level + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if _is_flat(value):
            return "[" + ", ".join(json.dumps(num(v)) for v in value) + "]"
        items = [inner + _dump(v, indent, level + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, bool) or value is None or isinstance(value, str):
        return json.dumps(value)
    if isinstance(value, (int, float)):
        return json.dumps(num(value))
    raise TypeError(f"cannot write {type(value).__name__}")


def dumps(value):
    return _dump(value, 1, 0) + "\n"


def write_text(path, text):
    """Writes `text` to `path` (directories made as needed) only when it changed."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def write(path, value):
    """Writes `value` to `path` as JSON, only when the text changed."""
    return write_text(path, dumps(value))


def write_mesh(path, vertices, indices):
    """A mesh file in the engine's format: one vertex [x, y, z, nx, ny, nz, u, v] per line."""
    lines = ["{", ' "vertices": [']
    for i, v in enumerate(vertices):
        sep = "," if i + 1 < len(vertices) else ""
        lines.append("  [" + ", ".join(json.dumps(num(c)) for c in v) + "]" + sep)
    lines.append(" ],")
    rows = [indices[i:i + 24] for i in range(0, len(indices), 24)]
    lines.append(' "indices": [')
    for i, row in enumerate(rows):
        sep = "," if i + 1 < len(rows) else ""
        lines.append("  " + ", ".join(str(x) for x in row) + sep)
    lines.append(" ]")
    lines.append("}")
    return write_text(path, "\n".join(lines) + "\n")
