"""Intersects hatch lines with the region a hatch boundary encloses (even-odd), with shapely.

Input: the sine and cosine of the hatch angle; the boundary pieces (count, then x1 y1 x2 y2 a
line), which follow each other along closed rings (a ring closes where a piece ends within 0.001
of the ring's first point); the scan lines (count, then v a line, the across-line
coordinate v = x*s - y*c). Output: one chord a line, x1 y1 x2 y2."""
import math
import sys

from shapely.geometry import LineString, Polygon


def main(path):
    with open(path) as f:
        numbers = f.read().split()
    pos = 0

    def take():
        nonlocal pos
        pos += 1
        return float(numbers[pos - 1])

    s, c = take(), take()
    # The hatch turns by the unit vector of its float sine and cosine.
    norm = math.hypot(s, c)
    s, c = s / norm, c / norm
    pieces = [(take(), take(), take(), take()) for _ in range(int(take()))]
    lines = [take() for _ in range(int(take()))]
    rings = []
    ring = []
    for a, b, x, y in pieces:
        if not ring:
            ring = [(a, b)]
        ring.append((x, y))
        if len(ring) > 3 and abs(x - ring[0][0]) < 1e-3 and abs(y - ring[0][1]) < 1e-3:
            rings.append(ring)
            ring = []
    if ring:
        sys.exit("the pieces do not close their last ring")
    # Even-odd: a point is inside when an odd number of rings holds it.
    region = Polygon()
    for r in rings:
        region = region.symmetric_difference(Polygon(r))
    # Long enough to cross every test outline, short enough to keep shapely's rounding small.
    far = 1e3
    for v in lines:
        line = LineString([(v * s - far * c, -far * s - v * c), (v * s + far * c, far * s - v * c)])
        cut = region.intersection(line)
        parts = [cut] if cut.geom_type == "LineString" else list(getattr(cut, "geoms", []))
        for part in parts:
            if part.geom_type != "LineString" or part.length == 0:
                continue
            (x1, y1), (x2, y2) = part.coords[0], part.coords[-1]
            print("%.12f %.12f %.12f %.12f" % (x1, y1, x2, y2))


main(sys.argv[1])
