#!/usr/bin/env python3
"""Writes the 2D program's start-up picture 526.png: a die-cut drawing on a panel, on the
251,176,76 ground that the splash window makes see-through. Run from this folder after changing
it. The PNG writer is the 3D program's picture script's."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Jov3D", "Shell", "resources"))
import make_splash as picture_file  # noqa: E402

WIDTH, HEIGHT = 400, 240
GROUND = (251, 176, 76)
PANEL = (250, 250, 246)
CUT = (20, 20, 20)
CREASE = (200, 40, 40)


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

    # A panel with rounded-off corners (the ground shows in them).
    rect(10, 10, WIDTH - 10, HEIGHT - 10, PANEL)
    for i in range(12):
        for x0, x1 in ((10, 10 + 12 - i), (WIDTH - 10 - 12 + i, WIDTH - 10)):
            rect(x0, 10 + i, x1, 11 + i, GROUND)
            rect(x0, HEIGHT - 11 - i, x1, HEIGHT - 10 - i, GROUND)
    # A flat carton: four panels with creases between them, a glue flap and two dust flaps.
    w, h, f = 60, 80, 40
    x, y = 70, 80
    outline(x - 20, y + 10, x + 2, y + h - 10, CUT)
    for i in range(4):
        outline(x + i * w, y, x + (i + 1) * w + 2, y + h, CREASE if i else CUT)
    outline(x + w, y - f, x + 2 * w + 2, y + 2, CUT)
    outline(x + 3 * w, y + h - 2, x + 4 * w + 2, y + h + f, CUT)
    return rows


if __name__ == "__main__":
    with open("526.png", "wb") as out:
        # The writer takes the picture's size from its own module.
        picture_file.WIDTH, picture_file.HEIGHT = WIDTH, HEIGHT
        out.write(picture_file.png(picture()))
