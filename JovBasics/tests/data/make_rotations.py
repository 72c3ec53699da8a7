#!/usr/bin/python3
"""Writes rotations.csv: random rotations with their matrices, Euler angles and a slerp sample.

Columns, one rotation per row:
  w,x,y,z            a random unit quaternion, scalar first, w >= 0
  m00..m22           its rotation matrix (rotating column vectors), row after row
  ax,ay,az           angles in degrees with R = Rx(ax) Ry(ay) Rz(az) (intrinsic X, Y, Z)
  w2,x2,y2,z2        a second unit quaternion on the same hemisphere (dot product > 0)
  t                  an interpolation parameter in [0, 1]
  sw,sx,sy,sz        scipy's Slerp of the two at t, scalar first, sign matched to the first
Needs Debian's python3-scipy. Run from this folder: /usr/bin/python3 make_rotations.py
"""
import csv

import numpy as np
from scipy.spatial.transform import Rotation, Slerp

COUNT = 200


def scalar_first(q):
    return [q[3], q[0], q[1], q[2]]


def main():
    rng = np.random.default_rng(20240521)
    rows = []
    for _ in range(COUNT):
        q1 = Rotation.random(random_state=rng).as_quat()
        if q1[3] < 0:
            q1 = -q1
        q2 = Rotation.random(random_state=rng).as_quat()
        if np.dot(q1, q2) < 0:
            q2 = -q2
        t = rng.uniform(0.0, 1.0)
        r1 = Rotation.from_quat(q1)
        m = r1.as_matrix()
        angles = r1.as_euler("XYZ", degrees=True)
        s = Slerp([0.0, 1.0], Rotation.from_quat([q1, q2]))([t]).as_quat()[0]
        if np.dot(s, q1) < 0:
            s = -s
        rows.append(scalar_first(q1) + list(m.reshape(9)) + list(angles) + scalar_first(q2) + [t] + scalar_first(s))
    with open("rotations.csv", "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["w", "x", "y", "z", "m00", "m01", "m02", "m10", "m11", "m12", "m20", "m21", "m22",
                    "ax", "ay", "az", "w2", "x2", "y2", "z2", "t", "sw", "sx", "sy", "sz"])
        for row in rows:
            w.writerow([repr(float(v)) for v in row])


if __name__ == "__main__":
    main()
