"""Deterministic JSON text for generated content: key order as built, so a re-run
writes the same bytes and a diff reads well.

Two document layouts:
- `dumps`: numbers rounded to 4 decimals without trailing zeros, arrays that hold only
  numbers on one line (a vertex, a colour, a position reads as one line).
- `dumps_verbatim`: the standard library's layout, every array item on a line of its
  own and numbers as the generator gave them (the screens' prefabs are written so).

And three mesh file layouts the engine reads (`{"vertices": [[x, y, z, nx, ny, nz, u,
v], ...], "indices": [...]}`): `lines` (one vertex per line, no spaces: the cars),
`indented` (one vertex per line, spaced: small stage meshes) and `one_line` (the whole
mesh on one line, positions and normals to millimetres: the level meshes, which the
build makes and git does not keep).
"""

import json

from . import files

INDEX_ROW = 24  # indices per line in the multi-line mesh layouts


def number(value, places=4):
    """The shortest text of `value` rounded to `places` decimals; integral values print
    as integers and a rounded-away negative sign is dropped ("-0" never appears)."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    r = round(float(value), places)
    if r == 0:
        return "0"
    if r == int(r):
        return str(int(r))
    return repr(r)


def _is_flat(items):
    return all(isinstance(item, (int, float)) and not isinstance(item, bool) for item in items)


def _tree(value, indent, level, ascii_only):
    pad = " " * (indent * level)
    inner = " " * (indent * (level + 1))
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ["%s%s: %s" % (inner, json.dumps(key, ensure_ascii=ascii_only),
                               _tree(item, indent, level + 1, ascii_only))
                 for key, item in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, (list, tuple)):
        if not value:
            return "[]"
        if _is_flat(value):
            return "[" + ", ".join(number(item) for item in value) + "]"
        items = [inner + _tree(item, indent, level + 1, ascii_only) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return number(value)
    if isinstance(value, bool) or value is None or isinstance(value, str):
        return json.dumps(value, ensure_ascii=ascii_only)
    raise TypeError("cannot write %s as JSON" % type(value).__name__)


def dumps(value, indent=1, ascii_only=True):
    """The file text of `value` in the short-number layout, with its final line feed."""
    return _tree(value, indent, 0, ascii_only) + "\n"


def dumps_verbatim(value, indent=1):
    """The file text of `value` as the standard library lays it out, text unescaped."""
    return json.dumps(value, ensure_ascii=False, indent=indent) + "\n"


def write(path, value, indent=1, ascii_only=True):
    """Writes `value` in the short-number layout when the file's text changes; True when written."""
    return files.write_text(path, dumps(value, indent, ascii_only))


def write_verbatim(path, value, indent=1):
    """Writes `value` in the standard library's layout when the text changes; True when written."""
    return files.write_text(path, dumps_verbatim(value, indent))


def _index_rows(indices):
    return [indices[i:i + INDEX_ROW] for i in range(0, len(indices), INDEX_ROW)]


def _mesh_lines(vertices, indices):
    lines = ['{"vertices": [']
    for i, vertex in enumerate(vertices):
        end = "," if i + 1 < len(vertices) else ""
        lines.append("[" + ",".join(number(c) for c in vertex) + "]" + end)
    lines.append('], "indices": [')
    rows = _index_rows(indices)
    for i, row in enumerate(rows):
        end = "," if i + 1 < len(rows) else ""
        lines.append(",".join(str(k) for k in row) + end)
    lines.append("]}")
    return "\n".join(lines) + "\n"


def _mesh_indented(vertices, indices):
    lines = ["{", ' "vertices": [']
    for i, vertex in enumerate(vertices):
        end = "," if i + 1 < len(vertices) else ""
        lines.append("  [" + ", ".join(number(c) for c in vertex) + "]" + end)
    lines.append(" ],")
    lines.append(' "indices": [')
    rows = _index_rows(indices)
    for i, row in enumerate(rows):
        end = "," if i + 1 < len(rows) else ""
        lines.append("  " + ", ".join(str(k) for k in row) + end)
    lines.append(" ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def _mesh_one_line(vertices, indices):
    # Millimetres for positions and normals; texture coordinates keep 4 decimals.
    rows = ["[" + ",".join(number(c, 3) for c in v[:6]) + "," + ",".join(number(c, 4) for c in v[6:]) + "]"
            for v in vertices]
    return '{"vertices": [' + ",".join(rows) + '], "indices": [' + ",".join(str(k) for k in indices) + "]}\n"


MESH_LAYOUTS = {"lines": _mesh_lines, "indented": _mesh_indented, "one_line": _mesh_one_line}


def mesh_text(vertices, indices, layout="indented"):
    """The file text of a mesh in one of MESH_LAYOUTS."""
    return MESH_LAYOUTS[layout](vertices, indices)


def write_mesh(path, vertices, indices, layout="indented"):
    """Writes a mesh file when its text changes; True when written."""
    return files.write_text(path, mesh_text(vertices, indices, layout))
