#!/usr/bin/env python3
"""Independent float32 evaluation of cubic Bezier segments, for the flattening check.

Reads one segment per line from the file named second, eight numbers in the order start x, start y,
end x, end y, control 1 x, control 1 y, control 2 x, control 2 y, and writes for each segment
the points B(k / n), k = 1 .. n, one "x y" line each, evaluated with the Bernstein form in numpy
float32 (n is the first argument).

usage: bezier_oracle.py chords-per-segment segments-file
"""
import sys

import numpy as np

F = np.float32


def main():
    n = int(sys.argv[1])
    t = np.arange(1, n + 1, dtype=F) / F(n)
    u = F(1) - t
    b0 = u * u * u
    b1 = F(3) * u * u * t
    b2 = F(3) * u * t * t
    b3 = t * t * t
    with open(sys.argv[2]) as f:
        lines = f.read().splitlines()
    for line in lines:
        if not line.strip():
            continue
        sx, sy, ex, ey, c1x, c1y, c2x, c2y = (F(v) for v in line.split())
        x = b0 * sx + b1 * c1x + b2 * c2x + b3 * ex
        y = b0 * sy + b1 * c1y + b2 * c2y + b3 * ey
        for px, py in zip(x, y):
            print("%.9g %.9g" % (px, py))


main()
