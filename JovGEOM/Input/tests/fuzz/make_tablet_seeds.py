#!/usr/bin/env python3
"""Writes the seed files of the tablet-decoder fuzz target into TabletDecoder/ beside this script:
the first byte picks the size of the chunks the bytes are fed in, then frames of the tablet's
serial format (moves, button presses, a size report, a frame cut short, stray bytes)."""
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "TabletDecoder")


def frame(x, y, held=0, size=False):
    first = 0x80 | (0x40 if size else 0) | (held & 0x0F)
    return bytes([first, x & 0x7F, (x >> 7) & 0x7F, (x >> 14) & 0x7F, y & 0x7F, (y >> 7) & 0x7F, (y >> 14) & 0x7F])


seeds = {
    "moves.bin": bytes([7]) + frame(10, 20) + frame(11, 20) + frame(11, 25),
    "press_release.bin": bytes([3]) + frame(100, 200) + frame(100, 200, 1) + frame(100, 200),
    "all_buttons.bin": bytes([1]) + frame(5, 5) + frame(6, 6, 0x0F) + frame(6, 6),
    "size_report.bin": bytes([16]) + frame(40000, 30000, size=True) + frame(0x1FFFFF, 0x1FFFFF),
    "cut_short.bin": bytes([5]) + frame(1, 2)[:4] + frame(3, 4) + bytes([1, 2, 3]),
    "many_packets.bin": bytes([15]) + b"".join(frame(i, i, (i % 2) * 0x0F) for i in range(80)),
}

os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
