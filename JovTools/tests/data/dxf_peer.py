"""DXF peer for the JovTools tests, on ezdxf.

make OUT.dxf EXPECTED.txt [big N]  writes the loader fixture (or N lines and arcs) and what ezdxf
                                   reads back from it, block references and polylines decomposed
                                   into LINE, ARC and SPLINE, one entity a line
time IN.dxf OUT.txt                writes the seconds of one ezdxf.readfile of IN.dxf (the best of three)
check IN.dxf SUMMARY.txt           audits a written file and sums it up (version, units, layers
                                   with colours, entity counts); exits 1 when the audit finds errors
"""
import sys

import ezdxf
from ezdxf import disassemble


def make_fixture(path):
    doc = ezdxf.new("R2000")
    doc.layers.add("10", color=1)
    doc.layers.add("20", color=5)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "10"})
    msp.add_line((0, 0), (0, 50), dxfattribs={"layer": "20"})
    # Across 0 degrees.
    msp.add_arc((10, 10), 5, 350, 10, dxfattribs={"layer": "10"})
    msp.add_circle((200, 200), 12.5, dxfattribs={"layer": "20"})
    # Closed outline with one rounded corner; "unlisted" is missing from the LAYER table.
    outline = msp.add_lwpolyline([(0, 0, 0), (40, 0, 0.4142135623730951), (50, 10, 0), (50, 30, 0), (0, 30, 0)],
                                 format="xyb", dxfattribs={"layer": "10"})
    outline.closed = True
    msp.add_lwpolyline([(300, 0), (310, 0), (310, 10)], dxfattribs={"layer": "unlisted"})
    msp.add_open_spline([(0, 0), (10, 20), (30, 20), (40, 0)], degree=3, dxfattribs={"layer": "20"})
    inner = doc.blocks.new("INNER", base_point=(1, 1))
    inner.add_line((1, 1), (6, 1), dxfattribs={"layer": "10"})
    inner.add_arc((1, 1), 2, 0, 90, dxfattribs={"layer": "20"})
    outer = doc.blocks.new("OUTER")
    outer.add_line((0, 0), (0, 8), dxfattribs={"layer": "10"})
    outer.add_blockref("INNER", (20, 0), dxfattribs={"layer": "10", "rotation": 90})
    outer.add_blockref("INNER", (40, 0), dxfattribs={"layer": "10"}).grid(size=(2, 2), spacing=(5, 15))
    msp.add_blockref("OUTER", (500, 500), dxfattribs={"layer": "10"}).grid(size=(2, 3), spacing=(100, 60))
    msp.add_blockref("INNER", (800, 0), dxfattribs={"layer": "20", "rotation": 30}).grid(size=(2, 2),
                                                                                         spacing=(10, 20))
    doc.saveas(path)


def make_big(path, count):
    doc = ezdxf.new("R2000")
    doc.layers.add("10", color=1)
    doc.layers.add("20", color=5)
    msp = doc.modelspace()
    for i in range(count):
        x = (i % 1000) * 2.0
        y = (i // 1000) * 2.0
        if i % 4 == 3:
            msp.add_arc((x, y), 0.5, 0, 90, dxfattribs={"layer": "20"})
        else:
            msp.add_line((x, y), (x + 1.5, y + 0.5), dxfattribs={"layer": "10"})
    doc.saveas(path)


def fmt(v):
    return "%.9g" % v


def write_entity(out, e):
    kind = e.dxftype()
    layer = e.dxf.layer
    if kind == "LINE":
        s, t = e.dxf.start, e.dxf.end
        out.write(" ".join(["LINE", layer] + [fmt(v) for v in (s.x, s.y, t.x, t.y)]) + "\n")
    elif kind == "ARC":
        c = e.dxf.center
        values = (c.x, c.y, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
        out.write(" ".join(["ARC", layer] + [fmt(v) for v in values]) + "\n")
    elif kind == "CIRCLE":
        c = e.dxf.center
        out.write(" ".join(["ARC", layer] + [fmt(v) for v in (c.x, c.y, e.dxf.radius, 0, 360)]) + "\n")
    elif kind in ("LWPOLYLINE", "POLYLINE"):
        for piece in e.virtual_entities():
            write_entity(out, piece)
    elif kind == "SPLINE":
        points = [fmt(v) for p in e.control_points for v in (p[0], p[1])]
        knots = [fmt(k) for k in e.knots]
        out.write(" ".join(["SPLINE", layer, str(e.dxf.degree), str(len(e.control_points))] + points
                           + [str(len(knots))] + knots) + "\n")


def write_expected(dxf_path, out_path):
    doc = ezdxf.readfile(dxf_path)
    with open(out_path, "w") as out:
        for e in disassemble.recursive_decompose(doc.modelspace()):
            write_entity(out, e)


def layer_records(dxf_path):
    """The names of the LAYER records the file itself holds (ezdxf adds its own on loading)."""
    with open(dxf_path, encoding="cp1252") as f:
        lines = [line.strip() for line in f]
    pairs = list(zip(lines[0::2], lines[1::2]))
    names = []
    for i, (code, value) in enumerate(pairs):
        if code == "0" and value == "LAYER":
            for inner_code, inner_value in pairs[i + 1:]:
                if inner_code == "0":
                    break
                if inner_code == "2":
                    names.append(inner_value)
                    break
    return names


def check(dxf_path, out_path):
    doc = ezdxf.readfile(dxf_path)
    auditor = doc.audit()
    counts = {}
    for e in doc.modelspace():
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    with open(out_path, "w") as out:
        out.write("version %s\n" % doc.dxfversion)
        out.write("insunits %d\n" % doc.header.get("$INSUNITS", -1))
        out.write("errors %d\n" % len(auditor.errors))
        out.write("written_layers %s\n" % ",".join(layer_records(dxf_path)))
        for layer in doc.layers:
            out.write("layer %s %d\n" % (layer.dxf.name, layer.dxf.color))
        for kind in sorted(counts):
            out.write("count %s %d\n" % (kind, counts[kind]))
    for error in auditor.errors:
        sys.stderr.write("audit: %s\n" % (error.message,))
    return 1 if auditor.has_errors else 0


def main(argv):
    if argv[1] == "make":
        if len(argv) > 5 and argv[4] == "big":
            make_big(argv[2], int(argv[5]))
        else:
            make_fixture(argv[2])
        write_expected(argv[2], argv[3])
        return 0
    if argv[1] == "time":
        import time
        best = None
        for _ in range(3):
            start = time.perf_counter()
            ezdxf.readfile(argv[2])
            elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
        with open(argv[3], "w") as out:
            out.write("%.9f\n" % best)
        return 0
    if argv[1] == "check":
        return check(argv[2], argv[3])
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
