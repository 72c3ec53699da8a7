"""Noding peer of the cut tests, on shapely.

noded_edges.py IN.txt OUT.txt
    IN holds one segment per line, "x0 y0 x1 y1"; OUT gets the edges of their union (shapely's
    unary_union, which splits every line at every crossing), one "x0 y0 x1 y1" per line (%.17g).
"""
import sys

from shapely.geometry import LineString
from shapely.ops import unary_union


def main(argv):
    lines = []
    with open(argv[1]) as source:
        for row in source:
            x0, y0, x1, y1 = map(float, row.split())
            lines.append(LineString([(x0, y0), (x1, y1)]))
    union = unary_union(lines)
    parts = getattr(union, "geoms", [union])
    with open(argv[2], "w") as out:
        for part in parts:
            coords = list(part.coords)
            for a, b in zip(coords, coords[1:]):
                out.write("%.17g %.17g %.17g %.17g\n" % (a[0], a[1], b[0], b[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
