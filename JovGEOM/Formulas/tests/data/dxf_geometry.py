"""Reads a DXF file with ezdxf and prints its lines as "LINE length" and its arcs as
"ARC radius centre-x centre-y", three decimals, in file order."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for entity in doc.modelspace():
    if entity.dxftype() == "LINE":
        print("LINE %.3f" % (entity.dxf.end - entity.dxf.start).magnitude)
    elif entity.dxftype() == "ARC":
        c = entity.dxf.center
        print("ARC %.3f %.3f %.3f" % (entity.dxf.radius, c.x, c.y))
