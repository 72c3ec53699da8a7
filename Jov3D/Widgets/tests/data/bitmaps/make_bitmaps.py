#!/usr/bin/env python3
"""Writes the hover button's test bitmap: 8 x 8 pixels, the left half white, the right half black."""
import struct

WIDTH = HEIGHT = 8


def bitmap(pixel):
    row = b"".join(pixel(x) for x in range(WIDTH))
    pixels = row * HEIGHT
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    size = 14 + len(header) + len(pixels)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, 14 + len(header)) + header + pixels


with open("IDB_BUTTON_XPOKD.bmp", "wb") as out:
    out.write(bitmap(lambda x: b"\xff\xff\xff" if x < WIDTH // 2 else b"\x00\x00\x00"))
