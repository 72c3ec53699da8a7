#!/usr/bin/python3
"""Writes polygons_with_holes.txt: random simple polygons with holes and their area.

Run with Debian's python3 (python3-shapely). Format, one item per line:
  polygon <ring count> <area>
  ring <vertex count>
  <x> <y>            (repr, so the doubles read back exactly)
The first ring is the outer boundary, the others are holes. Orientations are mixed on
purpose: the mesher must not rely on them.
"""
import math
import random

from shapely.geometry import Polygon

random.seed(20240611)


def star(cx, cy, rmin, rmax, n):
    # Sorted angles around a centre give a simple (star-shaped) polygon.
    angles = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    return [(cx + r * math.cos(a), cy + r * math.sin(a))
            for a, r in ((a, random.uniform(rmin, rmax)) for a in angles)]


def make(index):
    n = random.randint(5, 60)
    outer = star(0.0, 0.0, 40.0, 100.0, n)
    shell = Polygon(outer)
    assert shell.is_valid
    holes = []
    for _ in range(random.randint(0, 6)):
        for _attempt in range(50):
            cx, cy = random.uniform(-60, 60), random.uniform(-60, 60)
            hole = star(cx, cy, 2.0, 12.0, random.randint(3, 20))
            hp = Polygon(hole)
            if not hp.is_valid:
                continue
            if not shell.buffer(-1.0).contains(hp):
                continue
            if any(Polygon(h).buffer(1.0).intersects(hp) for h in holes):
                continue
            holes.append(hole)
            break
    rings = [outer] + holes
    rings = [r if random.random() < 0.5 else list(reversed(r)) for r in rings]
    poly = Polygon(rings[0], rings[1:])
    assert poly.is_valid
    return rings, poly.area


def main():
    with open("polygons_with_holes.txt", "w") as out:
        for i in range(60):
            rings, area = make(i)
            out.write("polygon %d %r\n" % (len(rings), area))
            for ring in rings:
                out.write("ring %d\n" % len(ring))
                for x, y in ring:
                    out.write("%r %r\n" % (x, y))


if __name__ == "__main__":
    main()
