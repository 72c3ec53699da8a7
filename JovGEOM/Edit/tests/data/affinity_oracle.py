#!/usr/bin/env python3
"""How far each transformed entity lies from shapely's image of the entity before the transform.

Reads the file named first: one transform line, then pairs of lines "before name x1 y1 x2 y2 ..."
and "after name x1 y1 ...", the points sampled on one entity before and after the transform.
Transform lines: "move dx dy", "scale cx cy dx dy k" (about (cx, cy), then moved), "mirror cx cy a"
(reflection in the line through (cx, cy) at a degrees) and "rotate cx cy a" (a degrees about
(cx, cy), counter-clockwise). Writes to the file named second one line per pair: "name distance",
the Hausdorff distance between the image of the before points and the after points.

usage: affinity_oracle.py samples-file distances-file
"""
import sys

from shapely import affinity
from shapely.geometry import LineString, MultiPoint


def shape(values):
    pts = list(zip(values[0::2], values[1::2]))
    return LineString(pts) if len(pts) >= 2 else MultiPoint(pts)


def transform(geom, words):
    kind, args = words[0], [float(v) for v in words[1:]]
    if kind == "move":
        return affinity.translate(geom, args[0], args[1])
    if kind == "scale":
        cx, cy, dx, dy, k = args
        return affinity.translate(affinity.scale(geom, k, k, origin=(cx, cy)), dx, dy)
    if kind == "mirror":
        cx, cy, a = args
        g = affinity.rotate(geom, -a, origin=(cx, cy))
        g = affinity.scale(g, 1.0, -1.0, origin=(cx, cy))
        return affinity.rotate(g, a, origin=(cx, cy))
    if kind == "rotate":
        cx, cy, a = args
        return affinity.rotate(geom, a, origin=(cx, cy))
    raise ValueError("unknown transform " + kind)


def main():
    with open(sys.argv[1]) as f:
        lines = [l.split() for l in f if l.strip()]
    words = lines[0]
    out = []
    for before, after in zip(lines[1::2], lines[2::2]):
        if before[0] != "before" or after[0] != "after" or before[1] != after[1]:
            raise ValueError("unpaired samples")
        image = transform(shape([float(v) for v in before[2:]]), words)
        out.append("%s %.6f" % (before[1], image.hausdorff_distance(shape([float(v) for v in after[2:]]))))
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(out) + "\n")


main()
