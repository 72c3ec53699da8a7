#!/usr/bin/env python3
"""Writes the seed record bodies of the entity-record fuzz target into this folder.

Each seed is: one control byte (bit 0: read mode 2, bit 1: record end inside the bytes, bit 2: a
point rather than a segment; bits 3 to 6: 1 to 8 a dimension kind instead), one distance byte, then a record body as it follows an entity's type code."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "EntityRecord")


def f32(tag, v):
    return bytes([tag]) + struct.pack("<f", v)


common = f32(2, 1.5) + f32(3, -2.0) + f32(4, 90.0) + f32(5, 10.0) + bytes([150, 4, 151, 3, 152, 7, 153, 1])
associations = bytes([200]) + struct.pack("<II", 3 * 5 + 4, 3) + b"".join(
    bytes([k]) + struct.pack("<i", n) for k, n in ((5, 3), (1, 4), (200, 7)))
perforation = bytes([170, 170, 71]) + struct.pack("<i", 3) + bytes([72]) + struct.pack("<i", 2)
bridges = bytes([217]) + struct.pack("<If", 2 * 8 + 4, 2.0) + struct.pack("<4f", 0.2, 5.0, 0.6, 3.0)
oversized_bridges = bytes([217]) + struct.pack("<If", 8 + 4, 1e9) + struct.pack("<2f", 0.5, 1.0)
skipped = bytes([60, 1, 2, 3, 4, 120, 1, 2, 180, 1, 230]) + struct.pack("<I", 3) + b"abc"
dimension = (bytes([20]) + struct.pack("<i", 1) + bytes([21]) + struct.pack("<i", 1) + f32(23, 30.0) +
             bytes([155, 2, 101, 2, 0]) + f32(27, 1.0) + bytes([217]) + struct.pack("<I", 3) + b"%L\xb0")
arrow_style = bytes([28]) + struct.pack("<i", 2)

seeds = {
    "common.bin": bytes([0, 0]) + common,
    "associations.bin": bytes([1, 0]) + common + associations,
    "perforation.bin": bytes([0, 0]) + common + perforation + skipped,
    "short-end.bin": bytes([2, 3]) + common + associations + perforation,
    "bridges.bin": bytes([0, 0]) + common + bridges + perforation,
    "oversized-bridges.bin": bytes([1, 0]) + common + oversized_bridges + f32(5, 3.4028234663852886e38),
    "point.bin": bytes([4, 0]) + common + associations + perforation,
    "distance.bin": bytes([6 << 3, 0]) + common + associations + dimension,
    "arrow.bin": bytes([(8 << 3) | 1, 0]) + common + arrow_style + dimension,
    "arrow-short-text.bin": bytes([8 << 3, 0]) + common + bytes([217]) + struct.pack("<I", 1000) + b"ab",
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as out:
        out.write(data)
