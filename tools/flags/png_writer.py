"""Writes 8-bit RGBA PNG files with zlib and struct only.

Rows come top row first (PNG's own order); the same pixels always give the same bytes,
so regenerated flags only show up in a diff when they really changed.
"""

import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_rgba(width, height, rows):
    if len(rows) != height:
        raise ValueError("row count does not match the image height")
    raw = bytearray()
    for row in rows:
        if len(row) != width * 4:
            raise ValueError("row length does not match the image width")
        raw.append(0)  # filter None: trivially deterministic
        raw.extend(row)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (_SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def write_rgba(path, width, height, rows):
    with open(path, "wb") as out:
        out.write(encode_rgba(width, height, rows))
