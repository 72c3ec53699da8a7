#!/usr/bin/env python3
# Writes the two thumbnail pictures of the solid library fixtures (plain RGB PNG files).
import os
import struct
import zlib


def png(path, width, height, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    row = b"\x00" + bytes(rgb) * width
    data = zlib.compress(row * height)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", data))
        f.write(chunk(b"IEND", b""))


here = os.path.dirname(os.path.abspath(__file__))
png(os.path.join(here, "images", "bottle.png"), 40, 80, (20, 60, 200))
png(os.path.join(here, "images", "can.png"), 60, 60, (200, 30, 30))
