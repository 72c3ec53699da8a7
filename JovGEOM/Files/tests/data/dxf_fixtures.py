"""Writes the DXF reader's fixtures with ezdxf and, for each, what ezdxf reads back from it.

Usage: dxf_fixtures.py OUTPUT_FOLDER

Writes shapes.dxf, blocks.dxf, long.dxf and the expectations shapes.txt, blocks.txt, long.txt:
one primitive a line, in the units of the file:
  SEG x1 y1 x2 y2                  (either direction)
  ARC cx cy r start sweep          (counter-clockwise, degrees)
  TEXT x y height justification text   (1 left, 2 centred, 3 right; baseline point)
  NURBS degree n x y w ... ; knots...  (control points with their weights, then the knots)
  FIT n x y ...                    (a curve through these points)
  FACET n x y z ...
  DIM x y halfLength
  ELLIPSE cx cy majorLength axisAngle ratio start sweep   (start: axis angle + start parameter)
  BLOCK name x y                   (a block's base point)
  INSERT name x y xscale yscale angle
  POLY n x y ...                   (a curve as ezdxf flattens it: the conversion route's segments lie on it)
A line starting with "*" holds only on the conversion route, one starting with "!" only on the direct
route (the other route has no such entity).
"""
import math
import os
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

out = sys.argv[1]


def f(v):
    return "%.6f" % v


class Expect:
    def __init__(self):
        self.lines = []

    def add(self, *items, conversion_only=False, direct_only=False):
        mark = "*" if conversion_only else "!" if direct_only else ""
        self.lines.append(mark + " ".join(str(i) for i in items))

    def seg(self, a, b, conversion_only=False):
        self.add("SEG", f(a[0]), f(a[1]), f(b[0]), f(b[1]), conversion_only=conversion_only)

    def arc(self, e):
        sweep = (e.dxf.end_angle - e.dxf.start_angle) % 360.0
        if sweep == 0.0:
            sweep = 360.0
        self.add("ARC", f(e.dxf.center.x), f(e.dxf.center.y), f(e.dxf.radius), f(e.dxf.start_angle % 360.0), f(sweep))

    def save(self, name):
        with open(os.path.join(out, name), "w") as fh:
            fh.write("\n".join(self.lines) + "\n")


def expect_entity(x, e):
    t = e.dxftype()
    if t == "LINE":
        x.seg(e.dxf.start, e.dxf.end)
    elif t in ("LWPOLYLINE", "POLYLINE"):
        for v in e.virtual_entities():
            if v.dxftype() == "LINE":
                x.seg(v.dxf.start, v.dxf.end)
            else:
                x.arc(v)
    elif t == "ARC":
        x.arc(e)
    elif t == "CIRCLE":
        x.add("ARC", f(e.dxf.center.x), f(e.dxf.center.y), f(e.dxf.radius), f(0.0), f(360.0))
    elif t == "SPLINE":
        if e.control_point_count():
            w = list(e.weights) or [1.0] * e.control_point_count()
            items = ["NURBS", e.dxf.degree, e.control_point_count()]
            for p, wi in zip(e.control_points, w):
                items += [f(p[0]), f(p[1]), f(wi)]
            items += [";"] + [f(k) for k in e.knots]
            x.add(*items)
            poly = list(e.construction_tool().flattening(0.001))
        else:
            items = ["FIT", e.fit_point_count()]
            for p in e.fit_points:
                items += [f(p[0]), f(p[1])]
            x.add(*items)
            poly = list(e.fit_points)
        items = ["POLY", len(poly)]
        for p in poly:
            items += [f(p[0]), f(p[1])]
        x.add(*items, conversion_only=True)
    elif t == "TEXT":
        if not e.dxf.text or e.dxf.text[0] == " ":
            return
        h = e.dxf.height
        align = e.get_placement()[0]
        if align == TextEntityAlignment.LEFT:
            p, j = e.dxf.insert, 1
        else:
            p = e.dxf.align_point
            j = 3 if align == TextEntityAlignment.RIGHT else 2
            if align == TextEntityAlignment.MIDDLE:
                p = (p[0], p[1] - h / 2.0)
        x.add("TEXT", f(p[0]), f(p[1]), f(h), j, e.dxf.text)
    elif t == "DIMENSION":
        if e.dxf.dimtype & 7 in (0, 1):
            a, b = e.dxf.defpoint2, e.dxf.defpoint3
            x.add("DIM", f((a[0] + b[0]) / 2), f((a[1] + b[1]) / 2), f(math.hypot(a[0] - b[0], a[1] - b[1]) / 2))
    elif t == "3DFACE":
        v = [tuple(p) for p in e.wcs_vertices()]
        if len(v) == 4 and (v[3] == v[2] or v[3] == (0, 0, 0)):
            v = v[:3]
        items = ["FACET", len(v)]
        for p in v:
            items += [f(p[0]), f(p[1]), f(p[2])]
        x.add(*items, direct_only=True)
    elif t in ("SOLID", "TRACE"):
        v = [(p[0], p[1]) for p in e.vertices()]
        ring = [p for i, p in enumerate(v) if p != v[(i + 1) % len(v)]]
        for i in range(len(ring)):
            x.seg(ring[i], ring[(i + 1) % len(ring)])
    elif t == "ELLIPSE":
        axis = e.dxf.major_axis
        angle = math.degrees(math.atan2(axis.y, axis.x)) % 360.0
        sweep = math.degrees((e.dxf.end_param - e.dxf.start_param) % (2 * math.pi)) or 360.0
        start = (angle + math.degrees(e.dxf.start_param)) % 360.0
        x.add("ELLIPSE", f(e.dxf.center.x), f(e.dxf.center.y), f(axis.magnitude), f(angle), f(e.dxf.ratio), f(start),
              f(sweep))
    elif t == "MTEXT":
        x.add("TEXT", f(e.dxf.insert.x), f(e.dxf.insert.y), f(e.dxf.char_height), 1, e.text)
    elif t == "INSERT":
        x.add("INSERT", e.dxf.name, f(e.dxf.insert.x), f(e.dxf.insert.y), f(e.dxf.xscale), f(e.dxf.yscale),
              f(e.dxf.rotation), conversion_only=True)


def shapes():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5))
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0, 0, 0, -1), (20, 0, 0, 0, 0.4)], format="xyseb", close=True)
    open_one = msp.add_lwpolyline([(0, 20), (10, 20), (10, 30)])
    open_one.dxf.flags = 129
    msp.add_lwpolyline([(50, 0), (60, 0), (60, 10)], format="xy", close=False)
    msp.add_polyline2d([(0, 40, 0, 0, 0.5), (10, 40, 0, 0, -1), (20, 40, 0, 0, 0)], format="xyseb", close=True)
    msp.add_arc((30, 30), 5, 10, 100)
    msp.add_arc((40, 30), 2, 300, 20)
    msp.add_circle((30, 50), 4)
    msp.add_rational_spline([(0, 60), (5, 70), (10, 55), (15, 65), (20, 60)], [1, 2, 0.5, 1, 3], degree=3)
    msp.add_spline([(0, 80), (4, 85), (9, 79), (14, 86)])
    for i, align in enumerate([TextEntityAlignment.LEFT, TextEntityAlignment.CENTER, TextEntityAlignment.RIGHT,
                               TextEntityAlignment.MIDDLE]):
        msp.add_text("Box %d" % i, dxfattribs={"height": 2.5}).set_placement((100, 10 * i), align=align)
    msp.add_text(" blank first", dxfattribs={"height": 2.5}).set_placement((100, 50))
    for i, (kind, rotation) in enumerate([(0, 0), (1, 0), (2, 0), (128, 0), (32, 90)]):
        y = 200 + 20 * i
        msp.new_entity("DIMENSION", dict(dimtype=kind, angle=rotation, defpoint=(30, y + 5), defpoint2=(0, y),
                                         defpoint3=(30, y), text=""))
    msp.add_3dface([(0, 100, 0), (10, 100, 0), (10, 110, 2), (10, 110, 2)])
    msp.add_3dface([(20, 100, 0), (30, 100, 0), (30, 110, 1), (20, 110, 1)])
    msp.add_ellipse((60, 60), major_axis=(10, 0), ratio=0.5)
    msp.add_ellipse((80, 60), major_axis=(0, 6), ratio=0.3, start_param=5.0, end_param=1.0)
    msp.add_mtext("Note", dxfattribs={"char_height": 2, "insert": (120, 0)})
    msp.add_solid([(70, 0), (80, 0), (70, 10), (80, 10)])
    msp.add_solid([(90, 0), (95, 0), (92, 5)])
    msp.add_xline((0, 0), (1, 1))
    msp.add_ray((5, 5), (1, 0))
    doc.saveas(os.path.join(out, "shapes.dxf"))
    # What ezdxf reads back from the written file.
    x = Expect()
    for e in ezdxf.readfile(os.path.join(out, "shapes.dxf")).modelspace():
        expect_entity(x, e)
    x.save("shapes.txt")


def blocks():
    doc = ezdxf.new("R2010")
    inner = doc.blocks.new("IN", base_point=(5, 5))
    inner.add_line((5, 5), (15, 5))
    inner.add_circle((10, 10), 2)
    outer = doc.blocks.new("OUT", base_point=(0, 0))
    outer.add_line((0, 0), (0, 8))
    outer.add_blockref("IN", (20, 0), dxfattribs={"rotation": 30})
    msp = doc.modelspace()
    msp.add_blockref("OUT", (100, 0), dxfattribs={"xscale": -1, "yscale": 2, "rotation": 30})
    msp.add_blockref("OUT", (200, 0))
    msp.add_line((0, 0), (1, 0))
    doc.saveas(os.path.join(out, "blocks.dxf"))
    read = ezdxf.readfile(os.path.join(out, "blocks.dxf"))
    x = Expect()
    for name in ("IN", "OUT"):
        block = read.blocks.get(name)
        base = block.block.dxf.base_point
        x.add("BLOCK", name, f(base.x), f(base.y), conversion_only=True)
        inside = Expect()
        for e in block:
            expect_entity(inside, e)
        x.lines += [line if line.startswith("*") else "*" + line for line in inside.lines]
        x.add("ENDBLK", conversion_only=True)
    for e in read.modelspace():
        expect_entity(x, e)
    x.save("blocks.txt")


def long():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(i, (i * 7) % 13) for i in range(2000)])
    points = [(i, math.sin(i / 5.0) * 10) for i in range(150)]
    msp.add_open_spline(points, degree=3)
    msp.add_text("x" * 300, dxfattribs={"height": 1, "layer": "L" * 120})
    doc.saveas(os.path.join(out, "long.dxf"))
    x = Expect()
    for e in ezdxf.readfile(os.path.join(out, "long.dxf")).modelspace():
        expect_entity(x, e)
    x.save("long.txt")


def layers():
    doc = ezdxf.new("R2010")
    doc.layers.add("UNUSED", color=3)
    block = doc.blocks.new("B")
    block.add_line((0, 0), (1, 0), dxfattribs={"layer": "In block", "color": 5})
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 0), dxfattribs={"layer": "CUT", "color": 1})
    msp.add_line((0, 0), (1, 0), dxfattribs={"layer": "CUT", "color": 7})
    msp.add_polyline2d([(0, 0), (8, 8)], dxfattribs={"layer": "Crease 2"})
    msp.add_circle((8, 8), 8, dxfattribs={"layer": "8", "color": 2})
    msp.add_blockref("B", (0, 0))
    doc.saveas(os.path.join(out, "layers.dxf"))
    read = ezdxf.readfile(os.path.join(out, "layers.dxf"))
    names, colours = set(), set()

    def use(e):
        names.add(e.dxf.layer)
        if e.dxf.hasattr("color"):
            colours.add(e.dxf.color)

    for layout in read.blocks:
        use(layout.block)
        use(layout.endblk)
        for e in layout:
            use(e)
            if e.dxftype() == "POLYLINE":
                for v in e.vertices:
                    use(v)
                use(e.seqend)
    with open(os.path.join(out, "layers.txt"), "w") as fh:
        fh.write("".join("LAYER %s\n" % n for n in sorted(names)))
        fh.write("".join("COLOUR %d\n" % c for c in sorted(colours)))


shapes()
blocks()
long()
layers()
