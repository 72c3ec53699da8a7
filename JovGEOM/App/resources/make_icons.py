#!/usr/bin/env python3
"""Writes the command icons (resources/icons/*.svg): one line-art set on a 24 x 24 grid, dark
strokes 1.6 wide with round ends, red for cut lines, dashed blue for creases, green for
construction. Each icon is a base drawing, optionally with a small badge (a digit or a sign) in
its lower right corner so that the variants of one tool stay apart. Run it after changing the
command table's icon names: python3 make_icons.py <Commands.tab> <icons folder>."""
import os
import re
import sys

INK = "#2b3440"
CUT = "#c62828"
CREASE = "#1565c0"
CONSTR = "#2e7d32"


def line(x1, y1, x2, y2, color=INK, dash=False, width=1.6):
    d = ' stroke-dasharray="3 2"' if dash else ""
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{color}" stroke-width="{width}"{d}/>'


def path(d, color=INK, fill="none", dash=False, width=1.6):
    da = ' stroke-dasharray="3 2"' if dash else ""
    return f'<path d="{d}" stroke="{color}" stroke-width="{width}" fill="{fill}"{da}/>'


def circle(cx, cy, r, color=INK, fill="none", dash=False, width=1.6):
    da = ' stroke-dasharray="3 2"' if dash else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" stroke="{color}" stroke-width="{width}" fill="{fill}"{da}/>'


def rect(x, y, w, h, color=INK, fill="none", dash=False):
    da = ' stroke-dasharray="3 2"' if dash else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" stroke="{color}" stroke-width="1.6" fill="{fill}"{da}/>'


def dot(x, y, color=INK):
    return circle(x, y, 1.6, color, color, width=0.8)


def text(x, y, s, size=9, color=INK, weight="bold"):
    return (f'<text x="{x}" y="{y}" font-family="sans-serif" font-size="{size}" font-weight="{weight}" '
            f'fill="{color}" stroke="none" text-anchor="middle">{s}</text>')


def arrow(x1, y1, x2, y2, color=INK):
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    h1 = (x2 - 3.5 * math.cos(a - 0.5), y2 - 3.5 * math.sin(a - 0.5))
    h2 = (x2 - 3.5 * math.cos(a + 0.5), y2 - 3.5 * math.sin(a + 0.5))
    return line(x1, y1, x2, y2, color) + path(f"M{h1[0]:.1f} {h1[1]:.1f} L{x2} {y2} L{h2[0]:.1f} {h2[1]:.1f}", color)


SHEET = path("M5 3 H14 L19 8 V21 H5 Z") + path("M14 3 V8 H19")
FOLDER = path("M3 7 V19 H21 V9 H11 L9 7 Z")
DISK = path("M4 4 H17 L20 7 V20 H4 Z") + rect(8, 4, 7, 5) + rect(7, 13, 10, 7)
PRINTER = rect(4, 10, 16, 7) + path("M7 10 V4 H17 V10") + path("M7 15 H17 V21 H7 Z")
MAGNIFIER = circle(10, 10, 6) + line(14.5, 14.5, 20, 20, width=2.2)
CIRCLE = circle(12, 12, 7, CUT)
CCIRCLE = circle(11, 11, 6.5, CONSTR, dash=True)
CLINE = line(3, 19, 21, 5, CONSTR, dash=True)
DIM = line(4, 6, 4, 18) + line(20, 6, 20, 18) + arrow(12, 12, 4.5, 12) + arrow(12, 12, 19.5, 12)
TEXT = path("M6 6 H18 M12 6 V19", width=2.2)
PROFILE = path("M5 6 H15 L19 10 V18 H5 Z", CUT)
BRIDGE = path("M3 12 H10 M14 12 H21", CUT) + path("M10 9 V15 M14 9 V15", INK, width=1.2)
POSES = rect(3, 4, 8, 7, CUT) + rect(13, 4, 8, 7, CUT) + rect(3, 13, 8, 7, CUT) + rect(13, 13, 8, 7, CUT)
HATCH = rect(4, 4, 16, 16) + path("M4 12 L12 4 M4 20 L20 4 M12 20 L20 12", INK, width=1)
GEAR = circle(12, 12, 3.5) + path("M12 3 V6 M12 18 V21 M3 12 H6 M18 12 H21 M5.6 5.6 L7.8 7.8 M16.2 16.2 L18.4 18.4 "
                                   "M5.6 18.4 L7.8 16.2 M16.2 7.8 L18.4 5.6", width=2)
FORMULA = text(12, 17, "f(x)", 9, INK, "normal")
SELECT = path("M5 3 L5 18 L9 14 L12 20 L14 19 L11 13 L17 13 Z", INK, "#ffffff")
WINDOW = rect(4, 5, 16, 14, INK, dash=True)
BOARD = rect(3, 3, 18, 18) + rect(7, 7, 10, 10, CUT)
SHEETQ = SHEET + text(12, 18, "?", 9)

BASES = {
    "new": SHEET,
    "open": FOLDER + path("M8 13 H16 M13 10 L16 13 L13 16"),
    "save": DISK,
    "saveas": DISK + path("M15 21 L21 15", CUT, width=2),
    "revert": SHEET + path("M9 14 A4 4 0 1 0 12 10 H10 M10 8 V10 H12"),
    "datasystem": path("M6 6 A6 2 0 0 0 18 6 A6 2 0 0 0 6 6 V18 A6 2 0 0 0 18 18 V6"),
    "import": SHEET + arrow(1, 14, 11, 14, CREASE),
    "insertdrawing": SHEET + path("M9 14 H15 M12 11 V17"),
    "insertnative": SHEET + rect(8, 11, 8, 6, CUT),
    "picture": rect(3, 5, 18, 14) + path("M5 17 L10 11 L14 15 L16 13 L19 17") + circle(16, 9, 1.5),
    "pictureresize": rect(3, 5, 12, 10) + arrow(14, 14, 20, 20),
    "hpglsettings": SHEET + text(12, 17, "H", 7),
    "export": SHEET + arrow(12, 14, 23, 14, CREASE),
    "pdf": SHEET + text(12, 17, "PDF", 6),
    "exportdes": SHEET + rect(8, 11, 8, 6, CUT) + arrow(14, 20, 23, 20, CREASE),
    "exportdxf": SHEET + text(12, 16, "DXF", 6) + arrow(14, 20, 23, 20, CREASE),
    "exportcf2": SHEET + text(12, 16, "CF2", 6) + arrow(14, 20, 23, 20, CREASE),
    "exportddes": SHEET + text(12, 16, "DDS", 6) + arrow(14, 20, 23, 20, CREASE),
    "exportai": SHEET + text(12, 16, "AI", 6) + arrow(14, 20, 23, 20, CREASE),
    "exporteps": SHEET + text(12, 16, "EPS", 6) + arrow(14, 20, 23, 20, CREASE),
    "exportpdf": SHEET + text(12, 16, "PDF", 6) + arrow(14, 20, 23, 20, CREASE),
    "exporthpgl": SHEET + text(12, 16, "PLT", 6) + arrow(14, 20, 23, 20, CREASE),
    "exportdwg": SHEET + text(12, 16, "DWG", 6) + arrow(14, 20, 23, 20, CREASE),
    "exportwmf": SHEET + text(12, 16, "WMF", 6) + arrow(14, 20, 23, 20, CREASE),
    "exportbmp": SHEET + text(12, 16, "BMP", 6) + arrow(14, 20, 23, 20, CREASE),
    "cutting": path("M4 16 H20", CUT) + path("M6 6 L12 12 L18 6") + circle(6, 5, 2) + circle(18, 5, 2),
    "to3d": path("M4 8 L12 4 L20 8 V16 L12 20 L4 16 Z M4 8 L12 12 L20 8 M12 12 V20"),
    "mail": rect(3, 6, 18, 12) + path("M3 6 L12 13 L21 6"),
    "tempsave": DISK + circle(18, 18, 4, CREASE, "#ffffff"),
    "tempload": SHEET + circle(17, 17, 4, CREASE, "#ffffff"),
    "autoload": SHEET + path("M13 17 A4 4 0 1 0 17 13", CREASE),
    "restore": path("M6 12 A6 6 0 1 0 12 6 H9 M9 3 V6 H12"),
    "recover": SHEET + path("M8 15 L11 18 L16 11", CONSTR),
    "plot": rect(3, 12, 18, 6) + path("M6 12 L12 4 L14 6 L9 12"),
    "plotnomargin": rect(3, 12, 18, 6) + path("M6 12 L12 4 L14 6 L9 12") + line(3, 21, 21, 21, CUT),
    "print": PRINTER,
    "printdirect": PRINTER + path("M18 3 L21 6 L18 9", CUT),
    "preview": SHEET + circle(11, 13, 3.5) + line(13.5, 15.5, 17, 19),
    "pagesetup": SHEET + rect(8, 10, 8, 8, INK, dash=True),
    "printsetup": PRINTER + circle(19, 5, 2.5, CREASE),
    "info": circle(12, 12, 8) + path("M12 11 V17 M12 7.5 V8", width=2.2),
    "exit": path("M10 4 H4 V20 H10") + arrow(9, 12, 21, 12),
    "undo": path("M9 8 H15 A5 5 0 0 1 15 18 H8") + path("M12 4 L8 8 L12 12"),
    "redo": path("M15 8 H9 A5 5 0 0 0 9 18 H16") + path("M12 4 L16 8 L12 12"),
    "cut": circle(7, 17, 3) + circle(17, 17, 3) + path("M9 15 L17 4 M15 15 L7 4"),
    "copy": rect(4, 4, 11, 13) + rect(9, 8, 11, 13, INK, "#ffffff"),
    "paste": rect(5, 5, 14, 16) + rect(9, 3, 6, 4, INK, "#ffffff") + path("M9 12 H15 M9 16 H15"),
    "delete": path("M6 6 L18 18 M18 6 L6 18", CUT, width=2.4),
    "deletesel": WINDOW + path("M8 8 L16 16 M16 8 L8 16", CUT, width=2),
    "deletecursor": SELECT + path("M15 4 L21 10 M21 4 L15 10", CUT, width=2),
    "deletewin": WINDOW + path("M9 10 L15 14 M15 10 L9 14", CUT, width=2),
    "deletelast": path("M20 12 H9 L5 8 M5 16 L9 12") + path("M12 9 L17 15 M17 9 L12 15", CUT),
    "unerase": path("M6 6 L18 18 M18 6 L6 18", CUT, dash=True) + arrow(4, 20, 11, 13, CONSTR),
    "select": SELECT,
    "selectone": SELECT + text(18, 10, "1", 8),
    "selectall": rect(3, 3, 18, 18, INK, dash=True) + rect(7, 7, 10, 10, CUT),
    "selectnone": rect(3, 3, 18, 18, INK, dash=True) + line(5, 19, 19, 5, CUT),
    "selwin": WINDOW + line(7, 12, 17, 12, CUT),
    "selcross": WINDOW + line(1, 12, 13, 12, CUT),
    "selchain": path("M3 17 L9 9 L15 15 L21 7", CUT) + dot(9, 9) + dot(15, 15),
    "selline": path("M4 8 H20 M4 16 H20", CUT) + line(6, 20, 18, 4, INK, dash=True),
    "sellayer": path("M12 4 L21 9 L12 14 L3 9 Z") + path("M3 14 L12 19 L21 14", CREASE),
    "selgroup": rect(4, 4, 7, 7, CUT) + rect(13, 13, 7, 7, CUT) + rect(2, 2, 20, 20, INK, dash=True),
    "selprofile": PROFILE + SELECT.replace("M5 3", "M11 9").replace("L5 18 L9 14 L12 20 L14 19 L11 13 L17 13",
                                                                    "L11 20 L13 18 L15 22 L16 21 L14 17 L18 17"),
    "pick": circle(12, 12, 5) + path("M12 3 V8 M12 16 V21 M3 12 H8 M16 12 H21"),
    "selsettings": SELECT + circle(18, 18, 3, CREASE),
    "seltoggle": rect(3, 8, 18, 8) + circle(16, 12, 3, INK, INK),
    "sellength": line(3, 16, 21, 16, CUT) + path("M3 12 V20 M21 12 V20") + text(12, 11, "L", 8),
    "tree": path("M5 4 V20 M5 8 H10 M5 14 H10 M5 20 H10") + rect(11, 6, 8, 4) + rect(11, 12, 8, 4) + rect(11, 18, 8, 4),
    "editpicked": SELECT + path("M13 20 L20 13 L22 15 L15 22 Z", CREASE),
    "modify": path("M4 20 L5 15 L16 4 L20 8 L9 19 Z M14 6 L18 10"),
    "segment": line(4, 19, 20, 5, CUT) + dot(4, 19) + dot(20, 5),
    "polyline": path("M3 19 L8 7 L14 15 L21 5", CUT) + dot(8, 7) + dot(14, 15),
    "rectangle": rect(4, 6, 16, 12, CUT),
    # The tools of the imposed length and radius: the measure as a small dimension line.
    "segimposed": line(4, 17, 20, 17, CUT) + dot(4, 17) + path("M4 10 H20 M4 8 V12 M20 8 V12", CREASE, width=1.2),
    "segchain": path("M3 19 L9 9 L15 19 L21 9", CUT) + dot(3, 19) + dot(9, 9) + dot(15, 19)
    + path("M3 6 H9 M3 4 V8 M9 4 V8", CREASE, width=1.2),
    "segcentred": line(3, 16, 21, 16, CUT) + path("M12 11 V21", INK, width=1.2) + dot(12, 16)
    + path("M3 8 H21 M3 6 V10 M21 6 V10", CREASE, width=1.2),
    "arcradius": path("M5 19 A12 12 0 0 1 20 6", CUT) + dot(5, 6) + line(5, 6, 13, 8, CREASE, width=1.2)
    + text(10, 16, "R", 7),
    "arcchord": path("M4 16 A8 8 0 0 0 20 16", CUT) + dot(4, 16) + dot(20, 16) + text(12, 11, "R", 7),
    "refpoint": circle(12, 12, 5) + path("M12 3 V21 M3 12 H21", INK, width=1.2) + dot(12, 12, CUT),
    "parallelogram": path("M7 6 H21 L17 18 H3 Z", CUT),
    "oblong": path("M8 7 H16 A5 5 0 0 1 16 17 H8 A5 5 0 0 1 8 7 Z", CUT),
    "cutintersect": line(3, 12, 21, 12, CUT) + line(12, 3, 12, 21, CUT) + circle(12, 12, 3, INK)
    + path("M16 4 L20 8 M20 4 L16 8", INK, width=1.2),
    "affinity": rect(3, 9, 8, 8, CUT) + rect(3, 9, 18, 8, INK, dash=True) + arrow(9, 13, 20, 13),
    "deleteconstr": CLINE + path("M13 15 L19 21 M19 15 L13 21", CUT, width=2),
    "circle": CIRCLE + dot(12, 12),
    "arc": path("M4 18 A9 9 0 0 1 20 12", CUT) + dot(4, 18) + dot(20, 12),
    "arcpoints": path("M4 18 A9 9 0 0 1 20 12", CUT) + dot(4, 18) + dot(10, 7.5) + dot(20, 12),
    "ellipse": '<ellipse cx="12" cy="12" rx="9" ry="5.5" stroke="%s" stroke-width="1.6" fill="none"/>' % CUT,
    # The ellipse of typed semi-axes: the two axes as dimension lines.
    "ellipseaxes": '<ellipse cx="12" cy="12" rx="9" ry="5.5" stroke="%s" stroke-width="1.6" fill="none"/>' % CUT
    + path("M12 12 H21 M12 12 V6.5", INK, width=1.2) + dot(12, 12),
    # The crease arc of 270 degrees round a smaller cut circle, and the reverse.
    "cutincrease": path("M21 12 A9 9 0 1 1 12 3", CREASE, dash=True) + circle(12, 12, 5, CUT),
    "creaseincut": circle(12, 12, 9, CUT) + path("M17 12 A5 5 0 1 1 12 7", CREASE, dash=True),
    "bezier": path("M3 18 C7 2 15 22 21 6", CUT) + line(3, 18, 7, 4, INK, True, 1) + line(21, 6, 16, 20, INK, True, 1),
    "text": TEXT,
    "placetext": TEXT + dot(18, 19, CUT),
    "point": path("M12 7 V17 M7 12 H17") + dot(12, 12, CUT),
    "cline": CLINE,
    "bisector": line(4, 16, 20, 16, CUT) + line(12, 3, 12, 21, CONSTR, True) + dot(12, 16),
    "clineoffset": line(3, 18, 21, 18, CUT) + line(3, 8, 21, 8, CONSTR, True) + arrow(12, 17, 12, 10),
    "clinecopy": line(3, 18, 21, 10, CUT) + line(3, 12, 21, 4, CONSTR, True),
    "clinepts": CLINE + dot(8, 15) + dot(16, 8.8),
    "ccircle": CCIRCLE,
    "move": arrow(12, 12, 12, 3) + arrow(12, 12, 12, 21) + arrow(12, 12, 3, 12) + arrow(12, 12, 21, 12),
    "moveone": rect(3, 13, 8, 8, CUT) + arrow(9, 15, 19, 5),
    "movecopy": rect(3, 13, 7, 7, CUT) + rect(14, 4, 7, 7, CUT) + arrow(9, 14, 14, 9),
    "copyline": rect(3, 13, 5, 5, CUT) + rect(10, 9, 5, 5, CUT) + rect(17, 5, 5, 5, CUT) + line(2, 22, 22, 6, INK, True, 1),
    "rotate": rect(8, 8, 8, 8, CUT) + path("M4 12 A8 8 0 0 1 18 6") + path("M15 3 L18 6 L15 9"),
    "rotate2": rect(10, 10, 8, 8, CUT) + dot(5, 19) + path("M5 6 A13 13 0 0 1 18 5"),
    "mirror": path("M4 6 L10 18 H4 Z", CUT) + path("M20 6 L14 18 H20 Z", CUT) + line(12, 2, 12, 22, INK, True),
    "mirrorh": path("M6 4 L18 10 V4 Z", CUT) + path("M6 20 L18 14 V20 Z", CUT) + line(2, 12, 22, 12, INK, True),
    "mirrorv": path("M4 6 L10 18 H4 Z", CUT) + path("M20 6 L14 18 H20 Z", CUT) + line(12, 2, 12, 22, CREASE, True),
    "scale": rect(3, 13, 8, 8, CUT) + rect(3, 3, 18, 18, INK, dash=True) + arrow(9, 15, 19, 5),
    "repeat": rect(3, 3, 7, 7, CUT) + rect(14, 3, 7, 7, CUT) + rect(3, 14, 7, 7, CUT) + rect(14, 14, 7, 7, CUT, dash=True),
    "stretch": path("M3 8 H12 V16 H3", CUT) + arrow(13, 12, 21, 12) + rect(10, 5, 12, 14, INK, dash=True),
    "fillet": path("M4 20 V12 A6 6 0 0 1 10 6 H20", CUT) + line(4, 6, 10, 6, INK, True, 1) + line(4, 6, 4, 12, INK, True, 1),
    "chamfer": path("M4 20 V11 L9 6 H20", CUT) + path("M4 11 V6 H9", INK, dash=True, width=1),
    "notch": path("M4 20 V12 H10 V6 H20", CUT) + path("M4 12 V6 H10", INK, dash=True, width=1),
    "connect": path("M3 16 L11 10", CUT) + path("M13 10 L21 16", CUT) + path("M11 10 H13", CONSTR, width=2.4),
    "connectends": path("M3 18 L9 6 H15 L21 18", CUT) + circle(3, 18, 2.5, CONSTR) + circle(21, 18, 2.5, CONSTR),
    "pickcopy": SELECT + rect(13, 12, 8, 8, CUT),
    "explode": path("M12 3 V8 M12 16 V21 M3 12 H8 M16 12 H21 M6 6 L9 9 M15 15 L18 18 M6 18 L9 15 M15 9 L18 6", CUT),
    "explodeellipse": '<ellipse cx="12" cy="12" rx="9" ry="5.5" stroke="%s" stroke-width="1.6" fill="none" stroke-dasharray="4 2"/>' % CUT,
    "explodecircle": circle(12, 12, 8, CUT, dash=True),
    "explodehatch": HATCH.replace('stroke-width="1"', 'stroke-width="1" stroke-dasharray="3 2"'),
    "curvearcs": path("M3 18 C7 2 15 22 21 6", CUT, dash=True) + path("M3 18 A8 8 0 0 1 12 12 A8 8 0 0 0 21 6", INK),
    "allcurvearcs": path("M3 18 C7 2 15 22 21 6", CUT, dash=True) + path("M3 18 A8 8 0 0 1 12 12 A8 8 0 0 0 21 6")
    + rect(1, 1, 22, 22, INK, dash=True),
    "splitcurve": path("M3 18 C6 6 9 6 11 12", CUT) + path("M13 12 C15 18 18 18 21 6", CUT),
    "curvesegs": path("M3 18 L7 9 L12 12 L17 14 L21 6", CUT) + path("M3 18 C7 2 15 22 21 6", INK, dash=True, width=1),
    "ctrlpoints": path("M3 18 C7 2 15 22 21 6", CUT) + rect(5, 3, 4, 4) + rect(14, 18, 4, 4),
    "nodeadd": path("M3 18 C7 2 15 22 21 6", CUT) + path("M16 2 V8 M13 5 H19", CONSTR, width=2),
    "nodedel": path("M3 18 C7 2 15 22 21 6", CUT) + path("M13 5 H19", CUT, width=2),
    "profilebezier": PROFILE + path("M5 18 C8 8 14 14 19 10", CREASE),
    "showctrl": path("M3 18 C7 2 15 22 21 6", CUT) + circle(7, 5, 2) + circle(16, 20, 2),
    "symctrl": path("M3 18 C7 2 15 22 21 6", CUT) + line(6, 4, 18, 20, INK, True, 1) + dot(12, 12),
    "curvesettings": path("M3 18 C7 2 15 22 21 6", CUT) + circle(18, 18, 3, CREASE),
    "tocut": line(3, 12, 21, 12, CUT, width=2.4) + text(12, 9, "C", 7, CUT),
    "tocrease": line(3, 12, 21, 12, CREASE, True, 2.4) + text(12, 9, "R", 7, CREASE),
    "attributes": path("M3 7 H21", CUT) + path("M3 12 H21", CREASE, dash=True) + path("M3 17 H21", CONSTR, dash=True),
    "attrwin": WINDOW + path("M7 10 H17", CUT) + path("M7 14 H17", CREASE, dash=True),
    "newgroup": rect(3, 3, 7, 7, CUT) + rect(3, 13, 7, 7, CUT) + path("M17 9 V19 M12 14 H22", CONSTR, width=2),
    "newlayer": path("M12 4 L21 9 L12 14 L3 9 Z") + path("M18 14 V22 M14 18 H22", CONSTR, width=2),
    "delgroup": rect(3, 3, 7, 7, CUT) + rect(3, 13, 7, 7, CUT) + path("M13 17 H21", CUT, width=2),
    "dellayer": path("M12 4 L21 9 L12 14 L3 9 Z") + path("M14 18 H22", CUT, width=2),
    "lock": rect(5, 11, 14, 10) + path("M8 11 V7 A4 4 0 0 1 16 7 V11"),
    "perforation": path("M3 12 H6 M9 12 H12 M15 12 H18 M21 12 H22", CUT, width=2.2) + circle(7.5, 12, 0.8, INK, INK),
    "textunderline": text(12, 15, "T", 12, INK, "normal") + line(6, 20, 18, 20),
    "textitalic": '<text x="12" y="18" font-family="serif" font-size="16" font-style="italic" fill="%s" text-anchor="middle">I</text>' % INK,
    "textbold": text(12, 18, "B", 15),
    "textbigger": text(9, 18, "T", 14, INK, "normal") + path("M18 6 V14 M14 10 H22", CONSTR, width=1.8),
    "textsmaller": text(9, 18, "T", 10, INK, "normal") + path("M14 10 H22", CUT, width=1.8),
    "textorient": '<text x="12" y="17" font-family="sans-serif" font-size="13" fill="%s" text-anchor="middle" transform="rotate(-35 12 12)">T</text>' % INK
    + path("M4 20 A12 12 0 0 1 8 6", CREASE, width=1.2),
    "textfont": text(8, 18, "A", 13, INK, "normal") + '<text x="17" y="18" font-family="serif" font-size="12" fill="%s" text-anchor="middle">a</text>' % INK,
    "textsearch": TEXT + circle(17, 17, 3.5) + line(19.5, 19.5, 22, 22),
    "textsettings": TEXT + circle(18, 18, 3, CREASE),
    "texttotitle": TEXT + rect(2, 2, 20, 20, INK, dash=True),
    "titletotext": rect(2, 2, 20, 20) + text(12, 17, "T", 11, INK, "normal"),
    "justleft": path("M4 6 H20 M4 10 H14 M4 14 H20 M4 18 H12"),
    "justcentre": path("M4 6 H20 M7 10 H17 M4 14 H20 M8 18 H16"),
    "justright": path("M4 6 H20 M10 10 H20 M4 14 H20 M12 18 H20"),
    "dimpanel": DIM + rect(2, 2, 20, 20, INK, dash=True),
    "dimdist": DIM,
    "dimsegs": line(4, 4, 4, 20, CUT) + line(20, 4, 20, 20, CUT) + arrow(12, 12, 4.5, 12) + arrow(12, 12, 19.5, 12),
    "dimradius": path("M4 20 A16 16 0 0 1 20 4", CUT) + arrow(4, 4, 14, 14),
    "dimradiusin": path("M4 20 A16 16 0 0 1 20 4", CUT) + arrow(20, 20, 10, 10),
    "dimdiamin": circle(12, 12, 8, CUT) + arrow(12, 12, 6.5, 17.5) + arrow(12, 12, 17.5, 6.5),
    "dimdiamout": circle(12, 12, 6, CUT) + arrow(2, 22, 7.5, 16.5) + arrow(22, 2, 16.5, 7.5),
    "dimarrow": arrow(20, 4, 5, 19) + dot(20, 4),
    "dimangle": path("M4 20 H21 M4 20 L17 5", CUT) + path("M14 20 A10 10 0 0 0 11.5 12"),
    "dimparam": DIM + text(12, 22, "p", 8, CREASE),
    "dimvalue": DIM + text(12, 9, "=", 9, CREASE),
    "dimauto": DIM + text(12, 9, "A", 7, CREASE),
    "dimattr": DIM + circle(18, 19, 3, CREASE),
    "dimshort": line(4, 10, 4, 14) + line(20, 10, 20, 14) + arrow(12, 12, 4.5, 12) + arrow(12, 12, 19.5, 12),
    "imposition": POSES,
    "autolayout": POSES + circle(12, 12, 4, CREASE, "#ffffff"),
    "prodtool": POSES + path("M2 2 L22 22", INK, width=1),
    "prodposes": POSES + SELECT.replace("M5 3", "M12 10").replace("L5 18 L9 14 L12 20 L14 19 L11 13 L17 13",
                                                                   "L12 21 L14 19 L16 23 L17 22 L15 18 L19 18"),
    "semiauto": POSES + text(12, 15, "S", 8, CREASE),
    "alignleft": line(4, 3, 4, 21) + rect(5, 5, 12, 5, CUT) + rect(5, 14, 8, 5, CUT),
    "alignright": line(20, 3, 20, 21) + rect(7, 5, 12, 5, CUT) + rect(11, 14, 8, 5, CUT),
    "aligntop": line(3, 4, 21, 4) + rect(5, 5, 5, 12, CUT) + rect(14, 5, 5, 8, CUT),
    "alignbottom": line(3, 20, 21, 20) + rect(5, 7, 5, 12, CUT) + rect(14, 11, 5, 8, CUT),
    "posecontact": rect(3, 7, 8, 10, CUT) + rect(13, 7, 8, 10, CUT) + arrow(2, 3, 10, 3),
    "posenearest": rect(3, 7, 7, 10, CUT) + rect(15, 7, 7, 10, CUT) + arrow(11, 12, 14, 12),
    "posemove": POSES + arrow(12, 12, 22, 2),
    "posedelete": POSES + path("M6 6 L18 18 M18 6 L6 18", INK, width=2.2),
    "bridgeauto": BRIDGE + text(12, 22, "A", 7),
    "bridgecurves": path("M3 16 C7 4 10 4 10 10 M14 10 C14 4 17 4 21 16", CUT),
    "bridgepoint": BRIDGE + dot(12, 6),
    "bridgedelcurves": path("M3 16 C7 4 17 4 21 16", CUT) + path("M8 20 H16", INK, width=2),
    "bridgedelpoint": line(3, 12, 21, 12, CUT) + path("M12 7 V17", INK, dash=True),
    "bridgedelsel": WINDOW + line(6, 12, 18, 12, CUT),
    "bridgeshow": BRIDGE + circle(12, 12, 5, INK, dash=True, width=1),
    "bridgemarks": BRIDGE + path("M12 5 V8 M12 16 V19"),
    "bridgecircles": BRIDGE + circle(12, 12, 3, CREASE),
    "bridgesettings": BRIDGE + circle(19, 19, 3, CREASE),
    "profilechain": PROFILE + path("M9 12 H15", INK, width=1) + dot(9, 12) + dot(15, 12),
    "profilecurves": path("M5 18 C3 6 15 3 19 10 V18 Z", CUT),
    "profilepoints": PROFILE + dot(5, 6) + dot(15, 6) + dot(19, 18),
    "profilesemi": PROFILE + text(12, 16, "S", 7),
    "profilereport": PROFILE + text(12, 16, "Σ", 8),
    "profileoffset": PROFILE + path("M2 3 H16 L22 9 V21 H2 Z", INK, dash=True, width=1),
    "profiledelete": PROFILE + path("M8 9 L16 17 M16 9 L8 17", INK, width=2),
    "profiledelall": PROFILE + path("M2 2 L22 22 M22 2 L2 22", INK, width=1.6),
    "hatch": HATCH,
    "hatchdialog": HATCH + circle(18, 18, 3, CREASE, "#ffffff"),
    "hatchdelete": HATCH + path("M14 14 L22 22 M22 14 L14 22", CUT, width=2),
    "board": BOARD,
    "boardwood": rect(3, 3, 18, 18) + path("M3 8 H21 M3 14 H21", INK, width=0.8) + rect(7, 7, 10, 10, CUT),
    "boardrect": rect(3, 3, 18, 18, INK, dash=True) + path("M7 7 L17 17 M7 17 L17 7", CUT),
    "boardconvert": BOARD + arrow(3, 22, 21, 22),
    "register": circle(12, 12, 6) + path("M12 2 V22 M2 12 H22"),
    "materialloss": BOARD + text(12, 15, "%", 7),
    "usefulsurface": rect(3, 3, 18, 18, INK, "#e3f2fd"),
    "barycentre": path("M4 20 L12 4 L20 20 Z", CUT) + dot(12, 14.5),
    "enclosing": circle(12, 12, 6, CUT) + rect(5, 5, 14, 14, INK, dash=True),
    "report": SHEET + path("M8 11 H16 M8 14 H16 M8 17 H13"),
    "cleanup": path("M4 20 L10 14 M8 12 L12 16 L20 6 L18 4 Z"),
    "duplicates": line(3, 10, 21, 10, CUT) + line(3, 14, 21, 14, CUT, True),
    "toggledims": DIM + line(3, 21, 21, 3, CUT, width=1.2),
    "catalogue": path("M4 4 H10 V20 H4 Z M10 4 H16 V20 H10 M16 5 L21 6 L18 20 L16 20"),
    "catalogueadd": path("M4 4 H10 V20 H4 Z M10 4 H16 V20 H10") + path("M19 10 V18 M15 14 H23", CONSTR, width=2),
    "dxfconv": SHEET + text(12, 17, "DXF", 6),
    "pdfconv": SHEET + text(12, 17, "PDF", 6) + arrow(1, 12, 6, 12, CREASE),
    "boxstyles": path("M4 8 L12 4 L20 8 V16 L12 20 L4 16 Z M4 8 L12 12 L20 8 M12 12 V20", CUT),
    "program1": rect(3, 5, 18, 14) + text(12, 16, "1", 8),
    "program2": rect(3, 5, 18, 14) + text(12, 16, "2", 8),
    "program3": rect(3, 5, 18, 14) + text(12, 16, "3", 8),
    "formulas": FORMULA,
    "paramvalues": FORMULA + path("M4 20 H20", CREASE),
    "paramdefs": rect(3, 3, 18, 18) + FORMULA,
    "paramremove": FORMULA + path("M3 21 L21 3", CUT),
    "component": path("M4 8 L12 4 L20 8 V16 L12 20 L4 16 Z") + text(12, 15, "f", 8),
    "componentedit": path("M3 8 L10 4.5 L17 8 V15 L10 18.5 L3 15 Z") + path("M13 21 L14 17 L21 10 L23 12 L16 19 Z", CREASE),
    "questionnaire": SHEETQ,
    "questionorder": SHEETQ + path("M20 8 V18 M18 16 L20 18 L22 16", CREASE),
    "sheet": SHEET + path("M8 12 H16 M8 15 H16"),
    "sheetremove": SHEET + path("M8 13 H16", CUT, width=2),
    "sheetfit": SHEET + rect(7, 10, 10, 8, INK, dash=True),
    "sheetrebuild": SHEET + path("M9 15 A3 3 0 1 0 12 12", CREASE),
    "sheetrebuildall": SHEET + path("M9 15 A3 3 0 1 0 12 12", CREASE) + path("M3 6 V21 H14"),
    "subreload": rect(4, 4, 16, 16, CUT) + path("M9 13 A3 3 0 1 0 12 10", CREASE),
    "zoomwin": MAGNIFIER + rect(7, 7, 6, 6, INK, dash=True),
    "zoomout": MAGNIFIER + line(7, 10, 13, 10),
    "zoomprev": MAGNIFIER + path("M12 10 H8 M10 8 L8 10 L10 12"),
    "zoomhome": MAGNIFIER + path("M7 11 L10 8 L13 11 M8 10 V13 H12 V10"),
    "fit": path("M3 8 V3 H8 M16 3 H21 V8 M21 16 V21 H16 M8 21 H3 V16") + rect(8, 8, 8, 8, CUT),
    "pan": path("M12 3 V21 M3 12 H21 M9 6 L12 3 L15 6 M9 18 L12 21 L15 18 M6 9 L3 12 L6 15 M18 9 L21 12 L18 15"),
    "refresh": path("M19 12 A7 7 0 1 1 16 6") + path("M16 2 V6 H20"),
    "redraw": path("M19 12 A7 7 0 1 1 16 6") + path("M16 2 V6 H20") + line(9, 12, 15, 12, CUT),
    "focus": rect(3, 6, 18, 12) + path("M6 10 H8 M10 10 H12 M14 10 H16 M8 14 H16"),
    "origin": arrow(5, 19, 5, 4) + arrow(5, 19, 20, 19) + circle(5, 19, 2.5, CUT),
    "grid": "".join(dot(x, y) for x in (5, 12, 19) for y in (5, 12, 19)),
    "gridsettings": "".join(dot(x, y) for x in (5, 12) for y in (5, 12)) + circle(18, 18, 3, CREASE),
    "filter": path("M3 4 H21 L14 12 V20 L10 18 V12 Z"),
    "filtererased": path("M3 4 H21 L14 12 V20 L10 18 V12 Z") + path("M15 15 L21 21 M21 15 L15 21", CUT),
    "filtersheets": path("M3 4 H21 L14 12 V20 L10 18 V12 Z") + rect(15, 14, 7, 8, CREASE),
    "filterdims": path("M3 4 H21 L14 12 V20 L10 18 V12 Z") + path("M15 18 H22", CREASE, width=2),
    "filterconstr": path("M3 4 H21 L14 12 V20 L10 18 V12 Z") + line(15, 22, 22, 15, CONSTR, True),
    "filterclear": path("M3 4 H21 L14 12 V20 L10 18 V12 Z", INK, dash=True),
    "filterclearall": path("M3 4 H21 L14 12 V20 L10 18 V12 Z", INK, dash=True) + line(3, 21, 21, 3, CUT),
    "numbers": line(3, 18, 21, 18, CUT) + text(12, 13, "12", 9),
    "profilenumbers": PROFILE + text(12, 16, "#", 8),
    "endmarks": line(5, 12, 19, 12, CUT) + rect(3, 10, 4, 4) + rect(17, 10, 4, 4),
    "rawtext": text(12, 16, "{T}", 10),
    "walk": path("M3 18 L9 8 L15 14 L21 6", CUT) + arrow(3, 22, 21, 22),
    "white": rect(3, 3, 18, 18, INK, "#ffffff"),
    "black": rect(3, 3, 18, 18, INK, INK),
    "look3d": path("M4 8 L12 4 L20 8 V16 L12 20 L4 16 Z M4 8 L12 12 L20 8 M12 12 V20", CREASE),
    "barsave": rect(3, 4, 18, 5) + rect(3, 11, 10, 5) + path("M16 13 V21 M13 18 L16 21 L19 18"),
    "barload": rect(3, 4, 18, 5) + rect(3, 11, 10, 5) + path("M16 21 V13 M13 16 L16 13 L19 16"),
    "barcustomise": rect(3, 4, 18, 5) + rect(3, 11, 10, 5) + path("M15 21 L21 15 M17 13 L21 17", CUT),
    "options": GEAR,
    "language": circle(12, 12, 8) + path("M4 12 H20 M12 4 C8 8 8 16 12 20 M12 4 C16 8 16 16 12 20"),
    "pens": path("M5 19 L8 12 L17 3 L21 7 L12 16 Z M5 19 L8 12", INK) + line(3, 21, 8, 21, CUT),
    "plotter": rect(2, 6, 20, 12) + line(2, 10, 22, 10) + rect(10, 10, 4, 4),
    "pointing": circle(12, 12, 3, CUT) + path("M12 2 V7 M12 17 V22 M2 12 H7 M17 12 H22"),
    "tablet": rect(3, 4, 18, 14) + rect(6, 7, 12, 8, INK, dash=True),
    "digitise": rect(3, 4, 18, 14) + path("M10 20 L14 10 L16 11 L12 21 Z"),
    "help": circle(12, 12, 9) + path("M9 9 A3 3 0 1 1 12 12 V14 M12 17 V17.5", width=2),
    "keys": rect(2, 7, 20, 11) + path("M5 10 H7 M9 10 H11 M13 10 H15 M17 10 H19 M7 15 H17"),
    "contact": circle(12, 8, 4) + path("M4 21 A8 8 0 0 1 20 21"),
    # Remote support: a screen with a helping hand's arrow reaching into it.
    "remotesupport": rect(3, 4, 14, 10) + path("M7 18 H13 M10 14 V18") + arrow(22, 20, 14, 11, CREASE),
    "about": circle(12, 12, 9) + path("M12 11 V17 M12 7.5 V8", width=2.2),
}

# The variants of one drawing: base and badge by name pattern.
VARIANTS = [
    (r"^ccircle(\d+)$", "ccircle"),
    (r"^clinept(\d*)$", "clinepts"),
    (r"^cline2p(\d*)$", "cline"),
    (r"^clinecount$", "cline"),
    (r"^clinen$", "cline"),
    (r"^clinepts(\d+)$", "clinepts"),
    (r"^clineptval$", "clinepts"),
    (r"^dimdist(\d+)$", "dimdist"),
    (r"^dimsegs(\d+)$", "dimsegs"),
    (r"^dimradius(\d+)$", "dimradius"),
    (r"^dimarrow(\d+)$", "dimarrow"),
    (r"^imposition(\d+)$", "imposition"),
    (r"^board(\d+)$", "board"),
    (r"^scale(\d+)$", "scale"),
    (r"^deletewin(\d+)$", "deletewin"),
]
BADGES = {"clinecount": "n", "clinen": "n", "clineptval": "v", "clinept": "p"}


def badge(label):
    return (f'<rect x="13" y="14" width="11" height="10" rx="2" fill="#ffffff" stroke="{INK}" stroke-width="0.8"/>'
            + text(18.5, 22, label, 8 if len(label) == 1 else 6.5))


def drawing(name):
    if name in BASES:
        return BASES[name]
    for pattern, base in VARIANTS:
        match = re.match(pattern, name)
        if match:
            label = BADGES.get(name) or (match.group(1) if match.groups() and match.group(1) else "2")
            return BASES[base] + badge(label)
    raise KeyError(name)


def main():
    table, folder = sys.argv[1], sys.argv[2]
    names = sorted(set(re.findall(r"icon=([a-z0-9]+)", open(table, encoding="utf-8").read())))
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".svg") and old[:-4] not in names:
            os.remove(os.path.join(folder, old))
    for name in names:
        body = drawing(name)
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
               'stroke-linecap="round" stroke-linejoin="round">\n' + body + "\n</svg>\n")
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(svg)
    print(len(names), "icons")


if __name__ == "__main__":
    main()
