"""Writes a flat plan as an R2000 DXF drawing: cuts in colour 1, creases in colour 2.

plan_dxf.py STROKES.txt OUT.dxf   STROKES.txt holds one line "x1 y1 x2 y2 type" per stroke,
                                  type 1 a cut and 6 a crease.
"""
import sys

import ezdxf


def main():
    strokes, out = sys.argv[1], sys.argv[2]
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    with open(strokes, encoding="ascii") as f:
        for line in f:
            if not line.strip():
                continue
            x1, y1, x2, y2, kind = line.split()
            colour = 2 if int(kind) == 6 else 1
            msp.add_line((float(x1), float(y1)), (float(x2), float(y2)), dxfattribs={"color": colour})
    doc.saveas(out)


if __name__ == "__main__":
    main()
