#!/usr/bin/env python3
"""Writes the start-up picture 144.png: a flat box net on a panel, on a 246,246,246 ground
that the splash window makes see-through. Run from this folder after changing it."""
import struct
import zlib

WIDTH, HEIGHT = 360, 220
GROUND = (246, 246, 246)
PANEL = (38, 70, 110)
CUT = (240, 240, 240)
FOLD = (120, 190, 240)


def picture():
    rows = [[GROUND] * WIDTH for _ in range(HEIGHT)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(HEIGHT, y1)):
            for x in range(max(0, x0), min(WIDTH, x1)):
                rows[y][x] = colour

    def outline(x0, y0, x1, y1, colour):
        rect(x0, y0, x1, y0 + 2, colour)
        rect(x0, y1 - 2, x1, y1, colour)
        rect(x0, y0, x0 + 2, y1, colour)
        rect(x1 - 2, y0, x1, y1, colour)

    # The panel with cut corners (the ground shows in the corners).
    rect(12, 12, WIDTH - 12, HEIGHT - 12, PANEL)
    for i in range(16):
        for x0, x1 in ((12, 12 + 16 - i), (WIDTH - 12 - 16 + i, WIDTH - 12)):
            rect(x0, 12 + i, x1, 13 + i, GROUND)
            rect(x0, HEIGHT - 13 - i, x1, HEIGHT - 12 - i, GROUND)
    # A box net: four walls in a row, top and bottom flaps on the second wall.
    w, h, f = 50, 60, 35
    x, y = 80, 80
    for i in range(4):
        outline(x + i * w, y, x + (i + 1) * w + 2, y + h, FOLD if 0 < i else CUT)
    outline(x + w, y - f, x + 2 * w + 2, y + 2, CUT)
    outline(x + w, y + h - 2, x + 2 * w + 2, y + h + f, CUT)
    outline(x, y, x + 4 * w + 2, y + h, CUT)
    return rows


def png(rows):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    with open("144.png", "wb") as out:
        out.write(png(picture()))
