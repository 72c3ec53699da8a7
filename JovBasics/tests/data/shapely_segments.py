#!/usr/bin/env python3
"""Independent answers for the segment-helper comparison test.

Input lines:  kind x1 y1 x2 y2 x3 y3 x4 y4 eps   (s1 = (x1,y1)-(x2,y2), s2 = (x3,y3)-(x4,y4))
Output lines, one per input line:
  cross <raw> <lengthened>   each "point x y", "none" or "other": the intersection of the two
                             segments, and of the two segments lengthened by eps at both ends
  near <dmax> <overlap>      dmax: the largest distance of an end of one segment to the other
                             segment's line; overlap: the part of s1 within eps of s2
                             (flat-capped buffer), "segment x y x y", "none" or "other"
"""
import math
import sys

from shapely.geometry import LineString, Point


def lengthened(a, b, e):
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n * e, dy / n * e
    return LineString([(a[0] - ux, a[1] - uy), (b[0] + ux, b[1] + uy)])


def describe_point(g):
    if g.is_empty:
        return "none"
    if g.geom_type == "Point":
        return "point %r %r" % (g.x, g.y)
    return "other"


def describe_segment(g):
    if g.is_empty:
        return "none"
    if g.geom_type == "LineString" and len(g.coords) == 2:
        (x1, y1), (x2, y2) = g.coords
        return "segment %r %r %r %r" % (x1, y1, x2, y2)
    return "other"


def main(source, target):
    out = []
    with open(source) as f:
        for line in f:
            fields = line.split()
            if not fields:
                continue
            kind = fields[0]
            x = [float(v) for v in fields[1:]]
            a, b, c, d, eps = (x[0], x[1]), (x[2], x[3]), (x[4], x[5]), (x[6], x[7]), x[8]
            s1, s2 = LineString([a, b]), LineString([c, d])
            if kind == "cross":
                raw = describe_point(s1.intersection(s2))
                ext = describe_point(lengthened(a, b, eps).intersection(lengthened(c, d, eps)))
                out.append("cross %s %s" % (raw, ext))
            elif kind == "near":
                # Distances to the lines: the segments lengthened far beyond both ends.
                line1 = lengthened(a, b, 1e4)
                line2 = lengthened(c, d, 1e4)
                dmax = max(line1.distance(Point(c)), line1.distance(Point(d)),
                           line2.distance(Point(a)), line2.distance(Point(b)))
                overlap = s1.intersection(s2.buffer(eps, cap_style=2))
                out.append("near %r %s" % (dmax, describe_segment(overlap)))
            else:
                raise SystemExit("unknown case kind " + kind)
    with open(target, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
