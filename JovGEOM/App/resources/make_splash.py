#!/usr/bin/env python3
"""Writes the 2D program's start-up picture 526.png: a flat carton on a panel, on the 251,176,76
ground that the splash window makes see-through. Run from this folder after changing it. It
draws with the 3D program's picture Canvas."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Jov3D", "Shell", "resources"))
from make_splash import Canvas  # noqa: E402

WIDTH, HEIGHT = 400, 240
GROUND = (251, 176, 76)
PANEL = (250, 250, 246)
CUT = (20, 20, 20)
CREASE = (200, 40, 40)


def picture():
    canvas = Canvas(WIDTH, HEIGHT, GROUND)
    canvas.panel(10, 12, PANEL)
    # Four panels with creases between them, a glue flap and two dust flaps.
    w, h, f = 60, 80, 40
    x, y = 70, 80
    canvas.outline(x - 20, y + 10, x + 2, y + h - 10, CUT)
    for i in range(4):
        canvas.outline(x + i * w, y, x + (i + 1) * w + 2, y + h, CREASE if i else CUT)
    canvas.outline(x + w, y - f, x + 2 * w + 2, y + 2, CUT)
    canvas.outline(x + 3 * w, y + h - 2, x + 4 * w + 2, y + h + f, CUT)
    return canvas


if __name__ == "__main__":
    with open("526.png", "wb") as out:
        out.write(picture().png())
