"""DXF drawings as die-lines carry them, written by ezdxf, and what ezdxf's own flattening makes of
them.

mixed N OUT.dxf OUT.txt  writes an R2000 drawing of about N entities of every kind a die-line
                      carries (lines, polylines of both kinds, arcs, splines, ellipses, blocks
                      inserted on their layer) and "LENGTH layer total" per layer.
make VERSION OUTDIR   writes OUTDIR/NAME.dxf and OUTDIR/NAME.txt for every case NAME that the DXF
                      version (R12, R2000, R2018) can hold. NAME.txt holds one line per layer,
                      "LAYER name length minx miny maxx maxy", and one per colour, "COLOUR c
                      length", over model space with block references expanded (block content on
                      layer 0 or colour BYBLOCK taking the reference's), in millimetres.
"""
import math
import os
import sys

import ezdxf

# A tray: a base of 100 x 60 with a flap of 30 on every side; cut outline and four creases.
OUTLINE = [(30, 0), (130, 0), (130, 30), (160, 30), (160, 90), (130, 90), (130, 120), (30, 120), (30, 90),
           (0, 90), (0, 30), (30, 30)]
CREASES = [((30, 30), (130, 30)), ((130, 30), (130, 90)), ((130, 90), (30, 90)), ((30, 90), (30, 30))]
MIRRORED = {"extrusion": (0, 0, -1)}


def new(version):
    doc = ezdxf.new(version)
    doc.layers.add("10", color=1)
    doc.layers.add("20", color=2)
    return doc


def polyline(msp, version, points, attribs, bulges=None):
    """An old-style POLYLINE in R12 (the only kind it has), else a LWPOLYLINE."""
    bulges = bulges or [0] * len(points)
    if version == "R12":
        p = msp.add_polyline2d([(x, y) for x, y in points], dxfattribs=attribs)
        for vertex, bulge in zip(p.vertices, bulges):
            vertex.dxf.bulge = bulge
        p.close(True)
        return p
    return msp.add_lwpolyline([(x, y, b) for (x, y), b in zip(points, bulges)], format="xyb", close=True,
                              dxfattribs=attribs)


def tray_polyline(doc, version):
    msp = doc.modelspace()
    # The old-style polyline in every version.
    p = msp.add_polyline2d(OUTLINE, dxfattribs={"layer": "10"})
    p.close(True)
    for a, b in CREASES:
        msp.add_line(a, b, dxfattribs={"layer": "20"})


def tray_crease_block(doc, version):
    msp = doc.modelspace()
    polyline(msp, version, OUTLINE, {"layer": "10"})
    # FLAPS, defined first, inserts CREASES, defined after it; the creases sit on layer 0 with
    # colour BYBLOCK and take the layer and colour of the INSERT on layer 20.
    flaps = doc.blocks.new("FLAPS")
    creases = doc.blocks.new("CREASES")
    for a, b in CREASES:
        creases.add_line(a, b, dxfattribs={"layer": "0", "color": 0})
    flaps.add_blockref("CREASES", (0, 0), dxfattribs={"layer": "0"})
    msp.add_blockref("FLAPS", (0, 0), dxfattribs={"layer": "20"})


def mirrored(doc, version):
    msp = doc.modelspace()
    msp.add_arc((10, 5), 4, 30, 120, dxfattribs=dict(MIRRORED, layer="10"))
    msp.add_circle((40, 5), 3, dxfattribs=dict(MIRRORED, layer="20"))
    p = polyline(msp, version, [(0, 20), (20, 20), (20, 30), (0, 30)], {"layer": "10"}, [0, 0.5, 0, -0.3])
    p.dxf.extrusion = (0, 0, -1)
    part = doc.blocks.new("PART", base_point=(1, 2))
    part.add_line((0, 0), (35, 0), dxfattribs={"layer": "10"})
    part.add_line((35, 0), (35, 10), dxfattribs={"layer": "20"})
    part.add_arc((30, 10), 5, 0, 90, dxfattribs={"layer": "10"})
    msp.add_blockref("PART", (100, 0), dxfattribs=dict(MIRRORED, layer="10", rotation=20))
    msp.add_blockref("PART", (200, 0), dxfattribs={"layer": "10", "xscale": -1, "rotation": 10})
    msp.add_blockref("PART", (300, 0), dxfattribs={"layer": "10", "yscale": -1.5, "xscale": 1.5})
    # A nested mirrored reference.
    pair = doc.blocks.new("PAIR")
    pair.add_blockref("PART", (0, 0), dxfattribs={"xscale": -1})
    pair.add_blockref("PART", (50, 50), dxfattribs={"rotation": 45})
    msp.add_blockref("PAIR", (0, 100), dxfattribs={"layer": "10"})


def curves(doc, version):
    msp = doc.modelspace()
    msp.add_ellipse((0, 0), (30, 10), 0.5, dxfattribs={"layer": "10"})
    msp.add_ellipse((100, 0), (0, 20), 0.3, 0.5, 4.0, dxfattribs={"layer": "20"})
    msp.add_ellipse((200, 0), (15, 0), 1.0, 1.0, 2.0, dxfattribs=dict(MIRRORED, layer="10"))
    # A rational quarter circle and a rational cubic.
    h = math.sqrt(0.5)
    msp.add_rational_spline([(20, 0), (20, 20), (0, 20)], [1, h, 1], degree=2, dxfattribs={"layer": "10"})
    msp.add_rational_spline([(0, 50), (10, 80), (40, 80), (50, 50)], [1, 3, 0.5, 1], degree=3,
                            dxfattribs={"layer": "20"})
    # Splines given by fit points only, with and without end tangents.
    msp.add_spline([(0, 100), (20, 130), (50, 120), (70, 140), (90, 100)], dxfattribs={"layer": "20"})
    s = msp.add_spline([(100, 100), (120, 110), (150, 100)], dxfattribs={"layer": "10"})
    s.dxf.start_tangent = (0, 1, 0)
    s.dxf.end_tangent = (1, -1, 0)
    # Arcs and splines under stretched and mirrored references.
    part = doc.blocks.new("ROUND")
    part.add_arc((0, 0), 10, 20, 160, dxfattribs={"layer": "10"})
    part.add_circle((30, 0), 5, dxfattribs={"layer": "20"})
    part.add_rational_spline([(0, 20), (10, 40), (30, 40), (40, 20)], [1, 2, 2, 1], degree=3,
                             dxfattribs={"layer": "20"})
    msp.add_blockref("ROUND", (0, 200), dxfattribs={"layer": "10", "xscale": 2, "yscale": 0.5})
    msp.add_blockref("ROUND", (100, 200), dxfattribs={"layer": "10", "xscale": -1, "yscale": 3, "rotation": 30})
    msp.add_blockref("ROUND", (200, 200), dxfattribs={"layer": "10"})
    nest = doc.blocks.new("NEST")
    nest.add_blockref("ROUND", (0, 0), dxfattribs={"xscale": 1, "yscale": 2, "rotation": 15})
    msp.add_blockref("NEST", (300, 200), dxfattribs={"layer": "10", "xscale": -1})


def spline_block(doc, version):
    msp = doc.modelspace()
    # A block holding a spline and a line, inserted twice as it is.
    part = doc.blocks.new("BOW")
    part.add_open_spline([(0, 0), (10, 20), (30, 20), (40, 0)], degree=3, dxfattribs={"layer": "10"})
    part.add_line((0, 0), (40, 0), dxfattribs={"layer": "20"})
    msp.add_blockref("BOW", (0, 0), dxfattribs={"layer": "10"})
    msp.add_blockref("BOW", (100, 50), dxfattribs={"layer": "10", "rotation": 30})
    # A spline given by fit points only, last in its block, in an array.
    fit = doc.blocks.new("FIT")
    fit.add_line((0, 0), (0, 30), dxfattribs={"layer": "20"})
    fit.add_spline([(0, 0), (20, 30), (50, 20), (70, 40)], dxfattribs={"layer": "10"})
    msp.add_blockref("FIT", (200, 0), dxfattribs={"layer": "10"}).grid(size=(2, 2), spacing=(50, 100))
    msp.add_blockref("FIT", (400, 0), dxfattribs={"layer": "10", "xscale": 2, "yscale": 2})


def nested_ellipses(doc, version):
    msp = doc.modelspace()
    # Ellipses two inserts deep, each insert stretched or turned another way.
    eye = doc.blocks.new("EYE")
    eye.add_ellipse((0, 0), (10, 0), 0.5, dxfattribs={"layer": "10"})
    eye.add_ellipse((30, 0), (0, 8), 0.25, 0.5, 4.0, dxfattribs={"layer": "20"})
    eye.add_line((-10, 0), (40, 0), dxfattribs={"layer": "20"})
    face = doc.blocks.new("FACE")
    face.add_blockref("EYE", (0, 0), dxfattribs={"xscale": 2, "yscale": 1})
    face.add_blockref("EYE", (0, 40), dxfattribs={"xscale": 1, "yscale": 3, "rotation": 20})
    head = doc.blocks.new("HEAD")
    head.add_blockref("FACE", (0, 0), dxfattribs={"xscale": 0.5, "yscale": 1.5})
    msp.add_blockref("HEAD", (0, 0), dxfattribs={"layer": "10"})
    msp.add_blockref("HEAD", (200, 0), dxfattribs={"layer": "10", "xscale": 2, "yscale": 2, "rotation": 45})
    msp.add_blockref("FACE", (400, 0), dxfattribs={"layer": "10", "xscale": 1, "yscale": 0.5})


def paper_space(doc, version):
    msp = doc.modelspace()
    for a, b in CREASES:
        msp.add_line(a, b, dxfattribs={"layer": "20"})
    # A title frame on the layout is no part of the die.
    layout = doc.layout()
    layout.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True, dxfattribs={"layer": "10"}) \
        if version != "R12" else layout.add_polyline2d([(0, 0), (420, 0), (420, 297), (0, 297)], close=True,
                                                        dxfattribs={"layer": "10"})
    layout.add_line((0, 0), (420, 297), dxfattribs={"layer": "10"})
    # Kinds the loader does not take.
    msp.add_3dface([(0, 0), (1, 0), (1, 1), (0, 1)], dxfattribs={"layer": "10"})
    msp.add_solid([(0, 0), (1, 0), (1, 1)], dxfattribs={"layer": "10"})
    msp.add_solid([(5, 0), (6, 0), (6, 1)], dxfattribs={"layer": "10"})


def inch(doc, version):
    doc.header["$INSUNITS"] = 1
    msp = doc.modelspace()
    msp.add_line((0, 0), (4, 0), dxfattribs={"layer": "10"})
    msp.add_arc((2, 2), 1, 0, 180, dxfattribs={"layer": "20"})


CASES = {
    "tray_polyline": (tray_polyline, ("R12", "R2000", "R2018")),
    "tray_crease_block": (tray_crease_block, ("R12", "R2000", "R2018")),
    "mirrored": (mirrored, ("R12", "R2000", "R2018")),
    # R12 has neither ELLIPSE nor SPLINE.
    "curves": (curves, ("R2000", "R2018")),
    "spline_block": (spline_block, ("R2000", "R2018")),
    "nested_ellipses": (nested_ellipses, ("R2000", "R2018")),
    "paper_space": (paper_space, ("R12", "R2000", "R2018")),
    # R12 has no unit in its header.
    "inch": (inch, ("R2000", "R2018")),
}


def expanded(entities, layer=None, color=None, matrix=None):
    """The drawn entities, references expanded, with layer 0 and BYBLOCK resolved, each with the
    placement of its block's copy (None in model space). The placements are composed here, each
    INSERT's own matrix, and the block's entities flattened where they stand: ezdxf's virtual
    entities of an INSERT turned inside a stretched one are placed wrongly (0.18)."""
    for e in entities:
        e_layer, e_color = e.dxf.layer, e.dxf.color
        if layer is not None and e_layer == "0":
            e_layer = layer
        if color is not None and e_color == 0:
            e_color = color
        if e.dxftype() == "INSERT":
            block = e.doc.blocks.get(e.dxf.name)
            for placed in e.multi_insert():
                m = placed.matrix44()
                yield from expanded(block, e_layer, e_color, m if matrix is None else m @ matrix)
        elif e.dxftype() in ("LWPOLYLINE", "POLYLINE"):
            for piece in e.virtual_entities():
                yield (piece, matrix), e_layer, e_color
        else:
            yield (e, matrix), e_layer, e_color


def points_of(placed, sagitta=0.000001):
    """ezdxf's flattening of a drawn entity, placed (world coordinates)."""
    e, matrix = placed
    if e.dxftype() == "LINE":
        points = [e.dxf.start, e.dxf.end]
    else:
        # The entity's own points, not a path of Bezier pieces.
        points = list(e.flattening(sagitta))
    return points if matrix is None else list(matrix.transform_vertices(points))


def summarise(dxf_path, out_path):
    doc = ezdxf.readfile(dxf_path)
    scale = 25.4 if doc.header.get("$INSUNITS", 0) == 1 else 1.0
    colours = {layer.dxf.name: abs(layer.dxf.color) for layer in doc.layers}
    layers = {}
    by_colour = {}
    for placed, layer, color in expanded(doc.modelspace()):
        e = placed[0]
        if e.dxftype() not in ("LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE", "SPLINE", "ELLIPSE"):
            continue
        vertices = points_of(placed)
        points = [(v.x * scale, v.y * scale) for v in vertices]
        length = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
        s = layers.setdefault(layer, [0.0, math.inf, math.inf, -math.inf, -math.inf])
        s[0] += length
        for x, y in points:
            s[1], s[2], s[3], s[4] = min(s[1], x), min(s[2], y), max(s[3], x), max(s[4], y)
        if color == 256:
            color = colours.get(layer, 7)
        by_colour[color] = by_colour.get(color, 0.0) + length
    with open(out_path, "w") as out:
        for name in sorted(layers):
            out.write("LAYER %s %s\n" % (name, " ".join("%.9g" % v for v in layers[name])))
        for c in sorted(by_colour):
            out.write("COLOUR %d %.9g\n" % (c, by_colour[c]))


def mixed(path, summary, count):
    doc = new("R2000")
    msp = doc.modelspace()
    block = doc.blocks.new("FLAP")
    block.add_line((0, 0), (4, 0), dxfattribs={"layer": "0"})
    block.add_arc((2, 0), 2, 0, 180, dxfattribs={"layer": "0"})
    h = math.sqrt(0.5)
    # The drawing repeats a few shapes: each is measured once by ezdxf's flattening (reading
    # 50 000 entities back and flattening each would take minutes).
    measured = {}
    totals = {}
    for i in range(count):
        x = (i % 200) * 6.0
        y = (i // 200) * 6.0
        layer = "10" if i % 3 else "20"
        a = {"layer": layer}
        kind = i % 8
        if kind == 0:
            msp.add_line((x, y), (x + 4, y + 1), dxfattribs=a)
        elif kind == 1:
            msp.add_lwpolyline([(x, y, 0), (x + 3, y, 0.4), (x + 3, y + 3, 0), (x, y + 3, 0)], format="xyb",
                               close=True, dxfattribs=a)
        elif kind == 2:
            msp.add_polyline2d([(x, y), (x + 2, y + 1), (x + 4, y)], dxfattribs=a)
        elif kind == 3:
            msp.add_arc((x + 2, y + 2), 1.5, 10 * (i % 36), 10 * (i % 36) + 200, dxfattribs=a)
        elif kind == 4:
            msp.add_rational_spline([(x, y), (x + 2, y + 3), (x + 4, y)], [1, h, 1], degree=2, dxfattribs=a)
        elif kind == 5:
            msp.add_open_spline([(x, y), (x + 1, y + 2), (x + 3, y + 2), (x + 4, y)], degree=3, dxfattribs=a)
        elif kind == 6:
            msp.add_ellipse((x + 2, y + 2), (2, 0.5), 0.5, 0, 4.5, dxfattribs=a)
        else:
            msp.add_blockref("FLAP", (x, y), dxfattribs=dict(a, rotation=i % 360))
        key = (kind, i % 36 if kind == 3 else 0)
        if key not in measured:
            drawn = msp[-1]
            measured[key] = sum(
                sum(math.dist(p, q) for p, q in zip(points_of(piece), points_of(piece)[1:]))
                for piece, _, _ in expanded([drawn]))
        totals[layer] = totals.get(layer, 0.0) + measured[key]
    doc.saveas(path)
    with open(summary, "w") as out:
        for name in sorted(totals):
            out.write("LENGTH %s %.12g\n" % (name, totals[name]))


def main(argv):
    if len(argv) == 5 and argv[1] == "mixed":
        mixed(argv[3], argv[4], int(argv[2]))
        return 0
    if len(argv) != 4 or argv[1] != "make":
        return 2
    version, folder = argv[2], argv[3]
    os.makedirs(folder, exist_ok=True)
    for name, (build, versions) in CASES.items():
        if version not in versions:
            continue
        doc = new(version)
        build(doc, version)
        dxf = os.path.join(folder, name + ".dxf")
        doc.saveas(dxf)
        summarise(dxf, os.path.join(folder, name + ".txt"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
