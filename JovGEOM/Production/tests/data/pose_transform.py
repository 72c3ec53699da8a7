#!/usr/bin/env python3
"""Independent transform of model points by a pose placement, for the placement table.

Reads lines "symmetry angle x y px py" from the file named first and writes for each the placed
point "X Y": under a mirror (symmetry 1 mirrors in y, 2 in x, 3 both) the point is reflected and
shifted and the angle is not used; otherwise it is turned by angle degrees about the origin and
shifted.

usage: pose_transform.py placements-file
"""
import sys

import numpy as np


def placement_matrix(symmetry, angle, x, y):
    if symmetry >= 1:
        sx = -1.0 if symmetry in (2, 3) else 1.0
        sy = -1.0 if symmetry in (1, 3) else 1.0
        m = np.diag([sx, sy, 1.0])
    else:
        r = np.radians(angle)
        m = np.array([[np.cos(r), -np.sin(r), 0.0], [np.sin(r), np.cos(r), 0.0], [0.0, 0.0, 1.0]])
    shift = np.array([[1.0, 0.0, x], [0.0, 1.0, y], [0.0, 0.0, 1.0]])
    return shift @ m


def main():
    with open(sys.argv[1]) as f:
        for line in f:
            fields = line.split()
            if not fields:
                continue
            symmetry = int(fields[0])
            angle, x, y, px, py = map(float, fields[1:])
            p = placement_matrix(symmetry, angle, x, y) @ np.array([px, py, 1.0])
            print(f"{p[0]:.9g} {p[1]:.9g}")


if __name__ == "__main__":
    main()
