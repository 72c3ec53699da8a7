"""Circumcircles of point triples, solved in double precision with numpy.

Reads lines "x1 y1 x2 y2 x3 y3" from the file named by the first argument and prints
"cx cy r" for each: the centre is the solution of the two linear equations
|C - P1|^2 = |C - P2|^2 and |C - P2|^2 = |C - P3|^2.
"""
import sys

import numpy as np

rows = np.loadtxt(sys.argv[1], dtype=np.float64, ndmin=2)
for x1, y1, x2, y2, x3, y3 in rows:
    a = np.array([[x2 - x1, y2 - y1], [x3 - x2, y3 - y2]], dtype=np.float64)
    b = 0.5 * np.array([x2 * x2 + y2 * y2 - x1 * x1 - y1 * y1, x3 * x3 + y3 * y3 - x2 * x2 - y2 * y2])
    c = np.linalg.solve(a, b)
    r = np.hypot(x2 - c[0], y2 - c[1])
    print(f"{c[0]:.9g} {c[1]:.9g} {r:.9g}")
