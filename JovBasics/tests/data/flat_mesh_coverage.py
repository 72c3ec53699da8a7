"""How a set of flat triangles covers a face with holes (shapely).

usage: flat_mesh_coverage.py TRIANGLES FACE OUT
TRIANGLES: one triangle a line, "x0 y0 x1 y1 x2 y2".
FACE: one polygon a line, "x y x y ...": the outer boundary first, then the holes.
OUT gets three lines: the area of the triangles' union, the area of its symmetric difference
with the face, then per hole the area of the union inside that hole.
"""
import sys

from shapely.geometry import Polygon
from shapely.ops import unary_union


def read_polygons(path):
    polygons = []
    with open(path) as f:
        for line in f:
            v = [float(t) for t in line.split()]
            if v:
                polygons.append(Polygon(list(zip(v[0::2], v[1::2]))))
    return polygons


def main():
    triangles = read_polygons(sys.argv[1])
    rings = read_polygons(sys.argv[2])
    face = Polygon(rings[0].exterior.coords, [r.exterior.coords for r in rings[1:]])
    union = unary_union(triangles)
    with open(sys.argv[3], "w") as out:
        out.write(repr(union.area) + "\n")
        out.write(repr(union.symmetric_difference(face).area) + "\n")
        for hole in rings[1:]:
            out.write(repr(union.intersection(hole).area) + "\n")


main()
