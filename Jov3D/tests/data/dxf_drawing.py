"""DXF peer for the 3D document tests, on ezdxf.

dxf_drawing.py [--full] OUT.txt TAG IN.dxf [TAG IN.dxf ...]
    audits each file and writes one line per entity it holds, prefixed by the file's tag:
    "TAG LINE layer x0 y0 x1 y1" or "TAG ARC layer cx cy radius start end" (numbers as %.6g);
    with --full the numbers are written as %.17g and the entity's colour number (its layer's
    when it is by layer) follows the layer ("TAG LINE layer colour x0 ..."); exits 1 when a file does not read or its audit finds
    errors.
"""
import sys

import ezdxf


FORMAT = "%.6g"


def fmt(v):
    text = FORMAT % v
    return "0" if text == "-0" else text


def colour(doc, entity):
    """The entity's colour number, its layer's for "by layer" (256)."""
    number = entity.dxf.color
    if number == 256 and entity.dxf.layer in doc.layers:
        number = doc.layers.get(entity.dxf.layer).color
    return number


def main(argv):
    global FORMAT
    full = len(argv) > 1 and argv[1] == "--full"
    if full:
        FORMAT = "%.17g"
        argv = argv[1:]
    out_path = argv[1]
    pairs = argv[2:]
    lines = []
    for tag, path in zip(pairs[0::2], pairs[1::2]):
        doc = ezdxf.readfile(path)
        if doc.audit().has_errors:
            print("audit errors in", path, file=sys.stderr)
            return 1
        for e in doc.modelspace():
            kind = e.dxftype()
            if kind == "LINE":
                s, t = e.dxf.start, e.dxf.end
                values = (s.x, s.y, t.x, t.y)
            elif kind == "ARC":
                c = e.dxf.center
                values = (c.x, c.y, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
            else:
                values = ()
            head = [tag, kind, e.dxf.layer] + ([str(colour(doc, e))] if full else [])
            lines.append(" ".join(head + [fmt(v) for v in values]))
    with open(out_path, "w") as out:
        for line in lines:
            out.write(line + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
