#!/usr/bin/env python3
"""Where flattened Bezier chains meet segments, arcs and each other, outside the program.

Reads the file named first, one query a line, and writes to the file named second one answer line
per query: the points found, "x y x y ...", in any order.
  "seg n x y ... x1 y1 x2 y2": the polyline of n points against the segment (shapely);
  "crv n x y ... m x y ...": two polylines against each other (shapely);
  "arc n x y ... cx cy r start sweep": the polyline against the arc, counter-clockwise from start,
  by the line-circle quadratic per chord (numpy, double precision).

usage: bezier_intersection_oracle.py queries-file answers-file
"""
import sys

import numpy as np
from shapely.geometry import LineString


def points_of(geometry):
    if geometry.is_empty:
        return []
    if geometry.geom_type == "Point":
        return [(geometry.x, geometry.y)]
    if hasattr(geometry, "geoms"):
        out = []
        for g in geometry.geoms:
            out.extend(points_of(g))
        return out
    # An overlap along a line: its end points (the program finds none there).
    return list(geometry.coords)


def take_polyline(values, at):
    n = int(values[at])
    pts = np.array(values[at + 1:at + 1 + 2 * n], dtype=float).reshape(n, 2)
    return pts, at + 1 + 2 * n


def arc_hits(pts, cx, cy, r, start, sweep):
    found = []
    c = np.array([cx, cy])
    for p, q in zip(pts[:-1], pts[1:]):
        d = q - p
        f = p - c
        a = d @ d
        if a == 0.0:
            continue
        b = 2.0 * (f @ d)
        k = f @ f - r * r
        disc = b * b - 4.0 * a * k
        if disc < 0.0:
            continue
        for t in {(-b - np.sqrt(disc)) / (2.0 * a), (-b + np.sqrt(disc)) / (2.0 * a)}:
            if not 0.0 <= t <= 1.0:
                continue
            x = p + t * d
            ang = (np.degrees(np.arctan2(x[1] - cy, x[0] - cx)) - start) % 360.0
            if ang <= sweep:
                found.append((x[0], x[1]))
    return found


def main():
    queries, answers = sys.argv[1], sys.argv[2]
    with open(queries) as f, open(answers, "w") as out:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            values = [float(v) for v in parts[1:]]
            pts, at = take_polyline(values, 0)
            if parts[0] == "seg":
                x1, y1, x2, y2 = values[at:at + 4]
                found = points_of(LineString(pts).intersection(LineString([(x1, y1), (x2, y2)])))
            elif parts[0] == "crv":
                other, _ = take_polyline(values, at)
                found = points_of(LineString(pts).intersection(LineString(other)))
            else:
                found = arc_hits(pts, *values[at:at + 5])
            out.write(" ".join("%.9g %.9g" % p for p in found) + "\n")


if __name__ == "__main__":
    main()
