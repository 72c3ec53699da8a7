#!/usr/bin/python3
"""Writes look_positions.csv: camera matrices of look positions, computed with numpy.

The camera matrix is a standard look-at view (eye above the centre at 4 x width, looking down
onto the plane z = 0, up hint -y, forward axis kept as the third row) multiplied onto the
scene's orientation matrix. The values are the 16 entries of the camera matrix in the storage
order of the 4 x 4 matrices (column after column, entry (r, c) at index 4 c + r, where r and c
index the matrix that multiplies row vectors, i.e. the transpose of the usual one).

Columns: width, cx, cy, w, x, y, z, then v0..v15.
Needs Debian's python3-numpy. Run from this folder: /usr/bin/python3 make_look_positions.py
"""
import csv

import numpy as np


def look_at(eye, target, up_hint):
    f = target - eye
    f = f / np.linalg.norm(f)
    s = np.cross(up_hint, f)
    s = s / np.linalg.norm(s)
    u = np.cross(f, s)
    view = np.identity(4)
    view[0, :3], view[1, :3], view[2, :3] = s, u, f
    view[:3, 3] = -view[:3, :3] @ eye
    return view


def rotation_matrix(w, x, y, z):
    """Rotation of column vectors by the quaternion (w, x, y, z), scaled by 2 / norm."""
    s = 2.0 / (w * w + x * x + y * y + z * z)
    return np.array([
        [1 - s * (y * y + z * z), s * (x * y - w * z), s * (x * z + w * y)],
        [s * (x * y + w * z), 1 - s * (x * x + z * z), s * (y * z - w * x)],
        [s * (x * z - w * y), s * (y * z + w * x), 1 - s * (x * x + y * y)],
    ])


def orientation(w, x, y, z):
    """The scene's orientation in the row-vector convention: the rotation of the quaternion whose
    components are (x, y, z, w), turned half round z, mirrored through the anti-diagonal (the
    axes x and z exchanged) and with the first two columns negated."""
    r = rotation_matrix(x, y, z, w).T @ np.diag([-1.0, -1.0, 1.0])
    j = np.fliplr(np.identity(3))
    m = np.identity(4)
    m[:3, :3] = (j @ r @ j).T @ np.diag([-1.0, -1.0, 1.0])
    return m


def main():
    rng = np.random.default_rng(77)
    rows = []
    for k in range(40):
        width = rng.uniform(0.5, 2000.0)
        cx, cy = rng.uniform(-500.0, 500.0, 2)
        q = rng.normal(size=4)
        q = q / np.linalg.norm(q)
        if k == 0:
            q = np.array([1.0, 0.0, 0.0, 0.0])
        w, x, y, z = q
        eye = np.array([cx, -cy, 4.0 * width])
        target = np.array([cx, -cy, 0.0])
        view = look_at(eye, target, np.array([0.0, -1.0, 0.0]))
        # In the row-vector convention the view is transposed and acts first.
        camera = view.T @ orientation(w, x, y, z)
        # Storage index 4 c + r holds entry (r, c) of the row-vector matrix.
        values = [camera[r, c] for c in range(4) for r in range(4)]
        rows.append([width, cx, cy, w, x, y, z] + values)
    with open("look_positions.csv", "w", newline="") as f:
        out = csv.writer(f)
        out.writerow(["width", "cx", "cy", "w", "x", "y", "z"] + ["v%d" % i for i in range(16)])
        for row in rows:
            out.writerow([repr(float(v)) for v in row])


if __name__ == "__main__":
    main()
