#!/usr/bin/env python3
"""Writes the seed record bodies of the entity-record fuzz target into this folder.

Each seed is: one control byte (bit 0: read mode 2, bit 1: record end inside the bytes, bits 2-3:
0 a segment, 1 a point, 2 an arc, 3 an ellipse), one distance byte, then a record body as it follows an entity's type code."""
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

seeds = {
    "common.bin": bytes([0, 0]) + common,
    "associations.bin": bytes([1, 0]) + common + associations,
    "perforation.bin": bytes([0, 0]) + common + perforation + skipped,
    "short-end.bin": bytes([2, 3]) + common + associations + perforation,
    "bridges.bin": bytes([0, 0]) + common + bridges + perforation,
    "oversized-bridges.bin": bytes([1, 0]) + common + oversized_bridges + f32(5, 3.4028234663852886e38),
    "point.bin": bytes([4, 0]) + common + associations + perforation,
    "arc.bin": bytes([8, 0]) + common + bridges + perforation + f32(11, -90.0),
    "ellipse.bin": bytes([12, 0]) + common + f32(32, 60.0) + f32(33, 1e30) + f32(34, 0.5) + perforation,
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as out:
        out.write(data)
