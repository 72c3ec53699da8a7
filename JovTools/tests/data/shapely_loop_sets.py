#!/usr/bin/env python3
"""Checks the extrusion builder's loop sets against shapely.

Usage: shapely_loop_sets.py SEGMENTS LOOPSETS
SEGMENTS holds one segment a line ("x0 y0 x1 y1"); LOOPSETS one WKT polygon a line (outer
contour and holes of one loop set). The regions are shapely's polygonize of the noded
segments, less those whose exterior is the hole of another region (they only fill it).
Exit status 0 when both give the same regions, 1 otherwise (differences on stdout).
"""
import sys

from shapely import wkt
from shapely.geometry import LineString, Polygon
from shapely.ops import polygonize, unary_union


def main(segments_path, loop_sets_path):
    lines = []
    with open(segments_path) as f:
        for row in f:
            x0, y0, x1, y1 = map(float, row.split())
            lines.append(LineString([(x0, y0), (x1, y1)]))
    regions = list(polygonize(unary_union(lines))) if lines else []
    holes = [Polygon(ring) for region in regions for ring in region.interiors]
    expected = [r for r in regions if not any(Polygon(r.exterior).equals(h) for h in holes)]

    with open(loop_sets_path) as f:
        actual = [wkt.loads(row) for row in f if row.strip()]
    return 0 if same_regions(actual, expected) else 1


def same_regions(actual, expected):
    """Whether the two lists hold the same polygons (shape, holes and area), in any order."""
    ok = len(actual) == len(expected)
    unmatched = list(expected)
    for polygon in actual:
        match = next((e for e in unmatched if e.equals(polygon) and len(e.interiors) == len(polygon.interiors)
                      and abs(e.area - polygon.area) <= 1e-6 * max(1.0, e.area)), None)
        if match is None:
            print("builder region not in shapely's:", polygon.wkt)
            ok = False
        else:
            unmatched.remove(match)
    for polygon in unmatched:
        print("shapely region missing from the builder:", polygon.wkt)
        ok = False
    return ok


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
