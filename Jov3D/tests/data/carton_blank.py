"""ezdxf writer of the shape-creation tests' blanks.

carton_blank.py STROKES.txt OUT.dxf
    STROKES.txt holds one line per stroke, "x1 y1 x2 y2 type" (type 1 cut, any other a crease);
    cuts go to layer "CUT" and creases to layer "20", as the default DXF import reads them.
"""
import sys

import ezdxf


def main(argv):
    doc = ezdxf.new("R2000")
    for name in ("CUT", "20"):
        doc.layers.add(name)
    msp = doc.modelspace()
    with open(argv[1], encoding="ascii") as strokes:
        for line in strokes:
            fields = line.split()
            if len(fields) != 5:
                continue
            x1, y1, x2, y2 = (float(v) for v in fields[:4])
            layer = "CUT" if int(fields[4]) == 1 else "20"
            msp.add_line((x1, y1), (x2, y2), dxfattribs={"layer": layer})
    doc.saveas(argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
