"""Deterministic, diff-friendly JSON output with short numbers.

Numbers are rounded to 4 decimals and printed without trailing zeros; arrays that hold
only numbers stay on one line, so meshes read one vertex per line.
"""

import json
import os


def number(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    text = "%.4f" % value
    text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text


def _is_flat(items):
    return all(isinstance(item, (int, float)) and not isinstance(item, bool) for item in items)


def dumps(value, indent=0):
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        parts = ['%s%s: %s' % (inner, json.dumps(key), dumps(item, indent + 1))
                 for key, item in value.items()]
        return "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    if isinstance(value, (list, tuple)):
        if not value:
            return "[]"
        if _is_flat(value):
            return "[" + ", ".join(number(item) for item in value) + "]"
        parts = [inner + dumps(item, indent + 1) for item in value]
        return "[\n" + ",\n".join(parts) + "\n" + pad + "]"
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return number(value)
    return json.dumps(value)


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(dumps(value) + "\n")


def write_mesh(path, vertices, indices):
    """Writes a mesh file: one vertex per line, indices 24 to a line."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ['{"vertices": [']
    for i, vertex in enumerate(vertices):
        end = "," if i + 1 < len(vertices) else ""
        lines.append("[" + ",".join(number(c) for c in vertex) + "]" + end)
    lines.append('], "indices": [')
    for start in range(0, len(indices), 24):
        chunk = ",".join(str(i) for i in indices[start:start + 24])
        end = "," if start + 24 < len(indices) else ""
        lines.append(chunk + end)
    lines.append("]}")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
