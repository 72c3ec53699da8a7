"""Reads a DXF file with ezdxf and prints its audit result and its entities, one a line:
kind, layer, then the coordinates that matter, with three decimals."""
import sys

import ezdxf


def fmt(*values):
    return " ".join("%.3f" % v for v in values)


doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit errors %d fixes %d" % (len(auditor.errors), len(auditor.fixes)))
for entity in doc.modelspace():
    kind = entity.dxftype()
    layer = entity.dxf.layer
    if kind == "LINE":
        s, e = entity.dxf.start, entity.dxf.end
        print(kind, layer, fmt(s.x, s.y, e.x, e.y))
    elif kind == "ARC":
        c = entity.dxf.center
        print(kind, layer, fmt(c.x, c.y, entity.dxf.radius, entity.dxf.start_angle, entity.dxf.end_angle))
    elif kind == "CIRCLE":
        c = entity.dxf.center
        print(kind, layer, fmt(c.x, c.y, entity.dxf.radius))
    elif kind == "TEXT":
        p = entity.dxf.insert
        print(kind, layer, fmt(p.x, p.y, entity.dxf.height), entity.dxf.text)
    elif kind == "POINT":
        p = entity.dxf.location
        print(kind, layer, fmt(p.x, p.y))
    elif kind == "POLYLINE":
        points = [v.dxf.location for v in entity.vertices]
        print(kind, layer, "closed" if entity.is_closed else "open", len(points),
              fmt(points[0].x, points[0].y, points[-1].x, points[-1].y))
    else:
        print(kind, layer)
