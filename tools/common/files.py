"""File writes for generated content: folders made as needed, and a file whose bytes
would not change is left alone, so a re-run touches nothing and the build's
dependency checks and `git status` stay quiet."""

import os


def write_bytes(path, data):
    """Writes `data` to `path` unless the file already holds exactly it; True when written."""
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    with open(path, "wb") as f:
        f.write(data)
    return True


def write_text(path, text):
    """Writes `text` as UTF-8 with line feeds only; True when written."""
    return write_bytes(path, text.encode("utf-8"))
