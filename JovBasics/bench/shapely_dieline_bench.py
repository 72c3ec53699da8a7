#!/usr/bin/env python3
"""Outside reference for the segment graph benchmark: shapely's unary_union (noding) followed by
linemerge on the same strokes. Input lines "x1 y1 x2 y2 type"; writes the best of three wall
times in seconds to the output file."""
import sys
import time

from shapely.geometry import LineString
from shapely.ops import linemerge, unary_union


def main():
    with open(sys.argv[1]) as f:
        lines = [LineString([(float(w[0]), float(w[1])), (float(w[2]), float(w[3]))])
                 for w in (l.split() for l in f) if w]
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        merged = linemerge(unary_union(lines))
        best = min(best, time.perf_counter() - start)
    with open(sys.argv[2], "w") as out:
        out.write("%r %d\n" % (best, len(getattr(merged, "geoms", [merged]))))


if __name__ == "__main__":
    main()
