#!/usr/bin/env python3
"""Writes the seed ".PRF" files of the profile table fuzz target into ProfileTable/ beside it.

Each seed is an int16 count followed by int16 values, little-endian: the counts -1 (refused),
5999 (a full table) and 6000 (one more than the table holds), and a short one."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ProfileTable")
os.makedirs(here, exist_ok=True)


def write(name, count, values):
    with open(os.path.join(here, name), "wb") as f:
        f.write(struct.pack("<h", count) + b"".join(struct.pack("<h", v) for v in values))


write("negative.PRF", -1, [1, 2])
write("full.PRF", 5999, [i % 300 for i in range(5999)])
write("too-many.PRF", 6000, [i % 300 for i in range(6000)])
write("short.PRF", 4, [7, 8])
