#!/usr/bin/env python3
"""Checks the topology builder's faces and fold count against shapely.

Usage: shapely_topology.py SEGMENTS FACES FOLDS
SEGMENTS holds one segment a line ("x0 y0 x1 y1 type", type 1 a cut, any other a crease);
FACES one WKT polygon a line (outer loop and holes of one face); FOLDS the builder's fold count.
The expected faces are shapely's polygonize of the noded segments, less the regions that fill
the hole of another region and share no crease with any region. The expected folds are the
distinct pairs of regions whose boundaries share a noded crease piece at least 1 long.
Exit status 0 when both agree (areas to 1e-6), 1 otherwise (differences on stdout).
"""
import sys

from shapely import wkt
from shapely.geometry import LineString, Point, Polygon
from shapely.ops import polygonize, unary_union

from shapely_loop_sets import same_regions


def main(segments_path, faces_path, folds):
    lines, creases = [], []
    with open(segments_path) as f:
        for row in f:
            x0, y0, x1, y1, kind = row.split()
            line = LineString([(float(x0), float(y0)), (float(x1), float(y1))])
            lines.append(line)
            if int(kind) != 1:
                creases.append(line)
    noded = unary_union(lines)
    regions = list(polygonize(noded))
    pieces = list(noded.geoms) if hasattr(noded, "geoms") else [noded]
    crease_pieces = [p for p in pieces if p.length >= 1.0 and
                     any(c.distance(p.interpolate(0.5, normalized=True)) < 1e-7 for c in creases)]

    def touching(piece):
        mid = piece.interpolate(0.5, normalized=True)
        return [i for i, r in enumerate(regions) if r.boundary.distance(mid) < 1e-7]

    pairs, creased = set(), set()
    for piece in crease_pieces:
        near = touching(piece)
        if len(near) == 2:
            pairs.add(tuple(sorted(near)))
            creased.update(near)
    holes = [Polygon(ring) for r in regions for ring in r.interiors]
    expected = [r for i, r in enumerate(regions)
                if i in creased or not any(Polygon(r.exterior).equals(h) for h in holes)]

    with open(faces_path) as f:
        actual = [wkt.loads(row) for row in f if row.strip()]
    ok = same_regions(actual, expected)
    if len(pairs) != folds:
        print("folds: builder", folds, "shapely", len(pairs))
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
