"""Reads a DXF file with ezdxf and prints each POLYLINE: its closed flag, its vertex count, then
its vertices x y with three decimals, one polyline a line."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for entity in doc.modelspace():
    if entity.dxftype() == "POLYLINE":
        points = [v.dxf.location for v in entity.vertices]
        print("closed" if entity.is_closed else "open", len(points),
              " ".join("%.3f %.3f" % (p.x, p.y) for p in points))
