"""Prints the summed length of the lines, polylines, arcs, circles, ellipses and splines of a DXF
file, read with ezdxf."""
import math
import sys

import ezdxf


def polyline_length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


doc = ezdxf.readfile(sys.argv[1])
total = 0.0
for entity in doc.modelspace():
    kind = entity.dxftype()
    if kind == "LINE":
        total += math.dist(tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2])
    elif kind == "LWPOLYLINE":
        total += polyline_length([tuple(p)[:2] for p in entity.get_points("xy")])
    elif kind == "POLYLINE":
        total += polyline_length([tuple(v.dxf.location)[:2] for v in entity.vertices])
    elif kind == "ARC":
        sweep = (entity.dxf.end_angle - entity.dxf.start_angle) % 360.0
        total += math.radians(sweep) * entity.dxf.radius
    elif kind == "CIRCLE":
        total += 2.0 * math.pi * entity.dxf.radius
    elif kind in ("SPLINE", "ELLIPSE"):
        total += polyline_length([tuple(p)[:2] for p in entity.flattening(0.001)])
print("%.4f" % total)
