"""PNG writer and reader for 8-bit RGB and RGBA images, on zlib and struct only.

Images are lists of rows, top row first (the order PNG stores them in), each row a
bytes object of width * channels values. The encoder uses no row filters, so the same
pixels always give the same bytes; the decoder reads every filter, so it also reads
the PNGs other programs wrote (the game's icon renderer).
"""

import struct
import zlib

from . import files

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_COLOUR_TYPES = {3: 2, 4: 6}


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(width, height, rows, channels=4):
    """The PNG bytes of `height` rows of `width` pixels with 3 (RGB) or 4 (RGBA) channels."""
    if channels not in _COLOUR_TYPES:
        raise ValueError("only RGB (3) or RGBA (4) channels are supported")
    if len(rows) != height:
        raise ValueError("row count does not match the image height")
    raw = bytearray()
    for row in rows:
        if len(row) != width * channels:
            raise ValueError("row length does not match the image width")
        raw.append(0)  # filter None keeps the encoder trivially deterministic
        raw.extend(row)
    header = struct.pack(">IIBBBBB", width, height, 8, _COLOUR_TYPES[channels], 0, 0, 0)
    return (_SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def write(path, width, height, rows, channels=4):
    """Writes the PNG unless the file already holds the same bytes; True when written."""
    return files.write_bytes(path, encode(width, height, rows, channels))


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data):
    """Returns (width, height, channels, rows) for an 8-bit non-interlaced RGB/RGBA PNG."""
    if data[:8] != _SIGNATURE:
        raise ValueError("not a PNG file")
    pos, idat, header = 8, bytearray(), None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.extend(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("PNG without a header")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError("only 8-bit non-interlaced RGB or RGBA PNGs are supported")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    if len(raw) < height * (stride + 1):
        raise ValueError("PNG pixel data is shorter than its header says")
    rows, previous, offset = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[offset]
        if kind > 4:
            raise ValueError("unknown PNG row filter %d" % kind)
        line = bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def read(path):
    with open(path, "rb") as source:
        return decode(source.read())
