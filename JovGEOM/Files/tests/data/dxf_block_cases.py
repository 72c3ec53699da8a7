"""Drawings other programs write, made by ezdxf: blocks inserted every way a drawing inserts them,
bulged polylines, near-full arcs, curves inside blocks, and what ezdxf's own flattening makes of
them.

OUTDIR  writes OUTDIR/NAME-VERSION.dxf for every case NAME and DXF version (R12, R2000, R2007) that
        can hold it, with OUTDIR/NAME-VERSION.txt: one line per layer, "LAYER name length minx miny
        maxx maxy", over model space with block references expanded (block content on layer 0
        taking the reference's layer); and OUTDIR/cases.txt, every drawing's lines after its
        "CASE NAME-VERSION".
"""
import math
import os
import sys

import ezdxf

VERSIONS = ("R12", "R2000", "R2007")


def two_lines(doc, name="PAIR", layer="CUT"):
    b = doc.blocks.new(name, base_point=(1, 1))
    b.add_line((1, 1), (11, 1), dxfattribs={"layer": layer})
    b.add_line((11, 1), (11, 6), dxfattribs={"layer": "CREASE"})
    return b


def insert_plain(doc, version):
    msp = doc.modelspace()
    two_lines(doc)
    msp.add_blockref("PAIR", (20, 10), dxfattribs={"layer": "CUT"})
    msp.add_line((0, 0), (5, 0), dxfattribs={"layer": "CUT"})


def insert_nested(doc, version):
    msp = doc.modelspace()
    two_lines(doc)
    mid = doc.blocks.new("MID")
    mid.add_blockref("PAIR", (0, 0), dxfattribs={"rotation": 30})
    mid.add_circle((5, 5), 2, dxfattribs={"layer": "CUT"})
    top = doc.blocks.new("TOP", base_point=(2, 0))
    top.add_blockref("MID", (0, 0))
    top.add_blockref("MID", (30, 0), dxfattribs={"xscale": 2, "yscale": 2})
    msp.add_blockref("TOP", (0, 50), dxfattribs={"layer": "CUT"})
    msp.add_blockref("TOP", (100, 50), dxfattribs={"layer": "CUT", "rotation": 90})


def insert_mirrored_x(doc, version):
    msp = doc.modelspace()
    two_lines(doc)
    b = doc.blocks.new("HOOK")
    b.add_arc((0, 0), 5, 0, 120, dxfattribs={"layer": "CUT"})
    b.add_line((5, 0), (15, 0), dxfattribs={"layer": "CREASE"})
    msp.add_blockref("PAIR", (20, 10), dxfattribs={"layer": "CUT", "xscale": -1})
    msp.add_blockref("HOOK", (50, 10), dxfattribs={"layer": "CUT", "xscale": -1, "rotation": 20})
    msp.add_line((0, 0), (5, 0), dxfattribs={"layer": "CUT"})


def insert_mirrored_y(doc, version):
    msp = doc.modelspace()
    two_lines(doc)
    b = doc.blocks.new("HOOK")
    b.add_arc((0, 0), 5, 30, 200, dxfattribs={"layer": "CUT"})
    msp.add_blockref("PAIR", (20, 10), dxfattribs={"layer": "CUT", "yscale": -1})
    msp.add_blockref("HOOK", (50, 10), dxfattribs={"layer": "CUT", "yscale": -2, "xscale": 2})


def insert_nonuniform(doc, version):
    msp = doc.modelspace()
    b = doc.blocks.new("ROUND")
    b.add_circle((0, 0), 5, dxfattribs={"layer": "CUT"})
    b.add_arc((20, 0), 4, 10, 250, dxfattribs={"layer": "CREASE"})
    b.add_line((0, 0), (20, 0), dxfattribs={"layer": "CREASE"})
    msp.add_blockref("ROUND", (0, 0), dxfattribs={"layer": "CUT", "xscale": 2, "yscale": 0.5})
    msp.add_blockref("ROUND", (0, 60), dxfattribs={"layer": "CUT", "xscale": 1, "yscale": 3, "rotation": 30})


def insert_rotated(doc, version):
    msp = doc.modelspace()
    two_lines(doc)
    for k, angle in enumerate((15, 90, 200, 333)):
        msp.add_blockref("PAIR", (30 * k, 0), dxfattribs={"layer": "CUT", "rotation": angle})


def polyline_bulges(doc, version):
    msp = doc.modelspace()
    points = [(0, 0, 0.5), (40, 0, 0), (40, 20, -1), (20, 20, 0.25), (0, 20, 0)]
    if version == "R12":
        p = msp.add_polyline2d([(x, y) for x, y, _ in points], dxfattribs={"layer": "CUT"})
        for vertex, (_, _, bulge) in zip(p.vertices, points):
            vertex.dxf.bulge = bulge
        p.close(True)
    else:
        msp.add_lwpolyline(points, format="xyb", close=True, dxfattribs={"layer": "CUT"})
    b = doc.blocks.new("BENT")
    if version == "R12":
        p = b.add_polyline2d([(0, 0), (10, 0), (10, 10)], dxfattribs={"layer": "CREASE"})
        p.vertices[0].dxf.bulge = 0.4
        p.vertices[1].dxf.bulge = -0.6
    else:
        b.add_lwpolyline([(0, 0, 0.4), (10, 0, -0.6), (10, 10, 0)], format="xyb", dxfattribs={"layer": "CREASE"})
    msp.add_blockref("BENT", (60, 0), dxfattribs={"layer": "CUT", "xscale": -1.5, "yscale": 0.75})
    msp.add_blockref("BENT", (80, 0), dxfattribs={"layer": "CUT", "rotation": 45})


def near_full_arcs(doc, version):
    msp = doc.modelspace()
    # Other writers give full turns as an end a rounding short of the start.
    msp.add_arc((5, 10), 2.5, 270, 269.99999427, dxfattribs={"layer": "CUT"})
    msp.add_arc((20, 10), 3, 10.5, 10.49999, dxfattribs={"layer": "CUT"})
    msp.add_arc((40, 10), 4, 123.456, 123.455997, dxfattribs={"layer": "CREASE"})
    msp.add_line((0, 0), (5, 0), dxfattribs={"layer": "CUT"})


def curves_in_blocks(doc, version):
    msp = doc.modelspace()
    inner = doc.blocks.new("INNER")
    inner.add_ellipse((0, 0), (10, 0), 0.5, 0.3, 4.0, dxfattribs={"layer": "CUT"})
    inner.add_open_spline([(0, 0), (10, 20), (30, 20), (40, 0)], degree=3, dxfattribs={"layer": "CREASE"})
    outer = doc.blocks.new("OUTER")
    outer.add_blockref("INNER", (0, 0), dxfattribs={"rotation": 10})
    outer.add_line((0, -10), (50, -10), dxfattribs={"layer": "CUT"})
    msp.add_blockref("OUTER", (0, 0), dxfattribs={"layer": "CUT"})
    msp.add_blockref("OUTER", (100, 0), dxfattribs={"layer": "CUT", "xscale": 2, "yscale": 2, "rotation": 45})
    msp.add_blockref("INNER", (0, 80), dxfattribs={"layer": "CUT", "xscale": 1, "yscale": 2})


def layer_zero(doc, version):
    msp = doc.modelspace()
    b = doc.blocks.new("ZERO")
    b.add_line((0, 0), (10, 0), dxfattribs={"layer": "0"})
    b.add_arc((5, 0), 5, 0, 180, dxfattribs={"layer": "0"})
    b.add_line((0, 0), (0, 7), dxfattribs={"layer": "CUT"})
    holder = doc.blocks.new("HOLDER")
    holder.add_blockref("ZERO", (0, 0), dxfattribs={"layer": "0"})
    holder.add_blockref("ZERO", (20, 0), dxfattribs={"layer": "CUT"})
    msp.add_blockref("ZERO", (0, 0), dxfattribs={"layer": "CREASE"})
    msp.add_blockref("HOLDER", (0, 30), dxfattribs={"layer": "CREASE"})
    msp.add_blockref("HOLDER", (0, 60), dxfattribs={"layer": "CUT", "rotation": 30})


CASES = {
    "insert_plain": (insert_plain, VERSIONS),
    "insert_nested": (insert_nested, VERSIONS),
    "insert_mirrored_x": (insert_mirrored_x, VERSIONS),
    "insert_mirrored_y": (insert_mirrored_y, VERSIONS),
    "insert_nonuniform": (insert_nonuniform, VERSIONS),
    "insert_rotated": (insert_rotated, VERSIONS),
    "polyline_bulges": (polyline_bulges, VERSIONS),
    "near_full_arcs": (near_full_arcs, VERSIONS),
    # R12 has neither ELLIPSE nor SPLINE.
    "curves_in_blocks": (curves_in_blocks, ("R2000", "R2007")),
    "layer_zero": (layer_zero, VERSIONS),
}


def expanded(entities, layer=None, matrix=None):
    """The drawn entities, references expanded with layer 0 taking the reference's layer, each
    with the composed placement of its block's copy (None in model space): ezdxf 0.18 places the
    virtual entities of a reference turned inside a stretched one wrongly."""
    for e in entities:
        e_layer = e.dxf.layer
        if layer is not None and e_layer == "0":
            e_layer = layer
        if e.dxftype() == "INSERT":
            block = e.doc.blocks.get(e.dxf.name)
            for placed in e.multi_insert():
                m = placed.matrix44()
                yield from expanded(block, e_layer, m if matrix is None else m @ matrix)
        elif e.dxftype() in ("LWPOLYLINE", "POLYLINE"):
            for piece in e.virtual_entities():
                yield (piece, matrix), e_layer
        else:
            yield (e, matrix), e_layer


def points_of(placed, sagitta=0.00001):
    e, matrix = placed
    if e.dxftype() == "LINE":
        points = [e.dxf.start, e.dxf.end]
    else:
        points = list(e.flattening(sagitta))
    return points if matrix is None else list(matrix.transform_vertices(points))


def summarise(dxf_path, name, out):
    doc = ezdxf.readfile(dxf_path)
    layers = {}
    for placed, layer in expanded(doc.modelspace()):
        if placed[0].dxftype() not in ("LINE", "ARC", "CIRCLE", "SPLINE", "ELLIPSE"):
            continue
        points = [(v.x, v.y) for v in points_of(placed)]
        s = layers.setdefault(layer, [0.0, math.inf, math.inf, -math.inf, -math.inf])
        s[0] += sum(math.dist(a, b) for a, b in zip(points, points[1:]))
        for x, y in points:
            s[1], s[2], s[3], s[4] = min(s[1], x), min(s[2], y), max(s[3], x), max(s[4], y)
    lines = ["LAYER %s %s\n" % (layer, " ".join("%.9g" % v for v in layers[layer])) for layer in sorted(layers)]
    out.write("CASE %s\n" % name)
    out.writelines(lines)
    with open(os.path.splitext(dxf_path)[0] + ".txt", "w") as own:
        own.writelines(lines)


def main(argv):
    if len(argv) != 2:
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "cases.txt"), "w") as out:
        for case, (build, versions) in CASES.items():
            for version in versions:
                doc = ezdxf.new(version)
                doc.layers.add("CUT")
                doc.layers.add("CREASE")
                build(doc, version)
                name = "%s-%s" % (case, version)
                path = os.path.join(folder, name + ".dxf")
                doc.saveas(path)
                summarise(path, name, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
