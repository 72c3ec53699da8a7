#!/usr/bin/env python3
"""Writes the seed files of the bitmap-reader fuzz target into BmpReader/ beside this script:
small ".bmp" files of every kind the reader takes (1, 4, 8, 24 and 32 bits, RLE8, RLE4, bit
fields, a version 5 header, top-down rows) and two it refuses."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "BmpReader")


def row_length(bits, width):
    return (bits * width + 31) // 32 * 4


def bmp(width, height, bits, pixels, colors=(), compression=0, header_size=40, masks=b"", image_size=None):
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colors)
    if image_size is None:
        image_size = len(pixels)
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression, image_size,
                       2835, 2835, len(colors), 0)
    info += b"\0" * (header_size - 40)
    offset = 14 + len(info) + len(masks) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + masks + table + pixels


def plain(width, height, bits, value):
    return bytes([value]) * (row_length(bits, width) * abs(height))


grey16 = [(i * 17, i * 17, i * 17) for i in range(16)]
grey256 = [(i, i, i) for i in range(256)]
rle8 = bytes([3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 2, 1, 1, 5, 9, 0, 1])
rle4 = bytes([4, 0x12, 0, 4, 0x34, 0x56, 0, 0, 3, 0xab, 0, 1])

seeds = {
    "rgb24.bmp": bmp(3, 2, 24, bytes(range(24))),
    "top-down.bmp": bmp(3, -2, 24, bytes(range(24))),
    "indexed8.bmp": bmp(5, 3, 8, plain(5, 3, 8, 9), grey256),
    "indexed4.bmp": bmp(7, 2, 4, plain(7, 2, 4, 0x3c), grey16),
    "mono.bmp": bmp(9, 2, 1, plain(9, 2, 1, 0xa5), [(0, 0, 0), (255, 255, 255)]),
    "rle8.bmp": bmp(6, 3, 8, rle8, grey256, compression=1),
    "rle4.bmp": bmp(6, 2, 4, rle4, grey16, compression=2),
    "bitfields32.bmp": bmp(2, 2, 32, bytes(16), compression=3,
                           masks=struct.pack("<III", 0xff0000, 0xff00, 0xff)),
    "v5-header.bmp": bmp(4, 1, 8, plain(4, 1, 8, 1), grey16, header_size=124),
    "short.bmp": bmp(5, 3, 8, plain(5, 3, 8, 9), grey256)[:-5],
    "executable.bmp": b"MZ\x90\x00" + bytes(60),
}

os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
