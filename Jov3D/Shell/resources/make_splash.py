#!/usr/bin/env python3
"""Writes the start-up picture 144.png: a flat box net on a panel, on a 246,246,246 ground
that the splash window makes see-through. Run from this folder after changing it. The 2D
program's picture script draws with the same Canvas."""
import struct
import zlib

WIDTH, HEIGHT = 360, 220
GROUND = (246, 246, 246)
PANEL = (38, 70, 110)
CUT = (240, 240, 240)
FOLD = (120, 190, 240)


class Canvas:
    """A picture of one ground colour to draw filled and outlined rectangles on."""

    def __init__(self, width, height, ground):
        self.width, self.height, self.ground = width, height, ground
        self.rows = [[ground] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.rows[y][x] = colour

    def outline(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 2, colour)
        self.rect(x0, y1 - 2, x1, y1, colour)
        self.rect(x0, y0, x0 + 2, y1, colour)
        self.rect(x1 - 2, y0, x1, y1, colour)

    def panel(self, margin, corner, colour):
        """A panel inset by margin whose corners are cut by corner pixels, the ground showing."""
        w, h = self.width, self.height
        self.rect(margin, margin, w - margin, h - margin, colour)
        for i in range(corner):
            for x0, x1 in ((margin, margin + corner - i), (w - margin - corner + i, w - margin)):
                self.rect(x0, margin + i, x1, margin + 1 + i, self.ground)
                self.rect(x0, h - margin - 1 - i, x1, h - margin - i, self.ground)

    def png(self):
        raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def picture():
    canvas = Canvas(WIDTH, HEIGHT, GROUND)
    canvas.panel(12, 16, PANEL)
    # A box net: four walls in a row, top and bottom flaps on the second wall.
    w, h, f = 50, 60, 35
    x, y = 80, 80
    for i in range(4):
        canvas.outline(x + i * w, y, x + (i + 1) * w + 2, y + h, FOLD if 0 < i else CUT)
    canvas.outline(x + w, y - f, x + 2 * w + 2, y + 2, CUT)
    canvas.outline(x + w, y + h - 2, x + 2 * w + 2, y + h + f, CUT)
    canvas.outline(x, y, x + 4 * w + 2, y + h, CUT)
    return canvas


if __name__ == "__main__":
    with open("144.png", "wb") as out:
        out.write(picture().png())
