"""Reads a DXF file with ezdxf and prints, one a line and sorted, the lower-left end of each
horizontal line as "x y" (one decimal): the bottoms and tops of the copies of a rectangle."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
ends = []
for entity in doc.modelspace():
    if entity.dxftype() == "LINE" and abs(entity.dxf.start.y - entity.dxf.end.y) < 1e-6:
        ends.append((round(min(entity.dxf.start.x, entity.dxf.end.x), 1), round(entity.dxf.start.y, 1)))
for x, y in sorted(ends):
    print("%.1f %.1f" % (x, y))
