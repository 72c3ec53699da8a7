#!/usr/bin/env python3
"""Writes the program's stroke font (Police.jov) from the public-domain Hershey glyphs.

The file is the text the stroke font reader takes: for each of the 256 Windows-1252 codes a
header line "<code> <count>" and <count> point lines "<x> <y> <pen>", pen 1 moving without
drawing and 2 drawing. The grid is the one the text drawing uses: the cap height is 30 units,
the character cell 27 units wide, the baseline at y = 0, y upwards. A glyph holds at most 40
points, so long outlines are thinned (Douglas-Peucker) until they fit.

ASCII comes from the Roman simplex face; the other Windows-1252 characters are composed from
those glyphs and accents drawn here.

usage: make_stroke_font.py <hershey .jhf file> <output file>
"""

import math
import os
import sys

CAP = 30.0
CELL = 27.0
MAX_POINTS = 40
# Roman simplex: cap top at -12, baseline at 9, x-height top at -5 (y downwards).
HERSHEY_BASE = 9
HERSHEY_CAP = 21.0
SCALE = CAP / HERSHEY_CAP
X_HEIGHT = 14 * SCALE


def read_jhf(path):
    """The glyphs of a .jhf file in file order: (left, right, strokes in Hershey units)."""
    with open(path, encoding="ascii") as handle:
        text = handle.read()
    glyphs = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if len(line.strip()) == 0:
            continue
        count = int(line[5:8])
        body = line[8:]
        # A record longer than one line goes on in the next ones.
        while len(body) < 2 * count and i < len(lines):
            body += lines[i]
            i += 1
        if len(body) < 2 * count:
            raise ValueError("truncated glyph record in %s" % path)
        left = ord(body[0]) - ord("R")
        right = ord(body[1]) - ord("R")
        strokes = []
        current = []
        for k in range(1, count):
            pair = body[2 * k:2 * k + 2]
            if pair == " R":
                if current:
                    strokes.append(current)
                current = []
                continue
            current.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
        if current:
            strokes.append(current)
        glyphs.append((left, right, strokes))
    return glyphs


def to_grid(glyph):
    """A Hershey glyph in the program's grid, centred in its cell."""
    left, right, strokes = glyph
    middle = (left + right) / 2.0
    out = [[((x - middle) * SCALE + CELL / 2.0, (HERSHEY_BASE - y) * SCALE) for x, y in s] for s in strokes]
    xs = [p[0] for s in out for p in s]
    if xs:
        width = max(xs) - min(xs)
        if width > CELL - 1.0:
            # Wide letters (M, W, m) are narrowed to keep clear of their neighbours.
            factor = (CELL - 1.0) / width
            out = [[((x - CELL / 2.0) * factor + CELL / 2.0, y) for x, y in s] for s in out]
    return out


def bounds(strokes):
    xs = [p[0] for s in strokes for p in s]
    ys = [p[1] for s in strokes for p in s]
    if not xs:
        return CELL / 2.0, CELL / 2.0, 0.0, 0.0
    return min(xs), max(xs), min(ys), max(ys)


def transform(strokes, sx=1.0, sy=1.0, dx=0.0, dy=0.0, cx=CELL / 2.0, cy=0.0):
    return [[((x - cx) * sx + cx + dx, (y - cy) * sy + cy + dy) for x, y in s] for s in strokes]


def side_by_side(first, second):
    """Two glyphs narrowed into one cell (ligatures such as Æ, œ)."""
    return transform(first, 0.5, 1.0, -CELL / 4.0) + transform(second, 0.5, 1.0, CELL / 4.0)


def raised_small(strokes):
    """A superscript: two thirds of the size, its foot at the x-height."""
    return transform(strokes, 0.6, 0.6, 0.0, CAP * 0.45)


# Accents over a mark point (cx, y0), y0 the top of the letter plus a small gap.
def accent(kind, cx, y0):
    if kind == "grave":
        return [[(cx - 2.5, y0 + 5), (cx + 1.5, y0)]]
    if kind == "acute":
        return [[(cx - 1.5, y0), (cx + 2.5, y0 + 5)]]
    if kind == "circumflex":
        return [[(cx - 4, y0), (cx, y0 + 4), (cx + 4, y0)]]
    if kind == "caron":
        return [[(cx - 4, y0 + 4), (cx, y0), (cx + 4, y0 + 4)]]
    if kind == "tilde":
        return [[(cx - 5, y0 + 1), (cx - 2.5, y0 + 4), (cx + 2.5, y0 + 1), (cx + 5, y0 + 4)]]
    if kind == "diaeresis":
        return [[(cx - 4, y0 + 1), (cx - 4, y0 + 3)], [(cx + 4, y0 + 1), (cx + 4, y0 + 3)]]
    if kind == "ring":
        r = 2.5
        return [[(cx + r * math.cos(a * math.pi / 3), y0 + r + r * math.sin(a * math.pi / 3)) for a in range(7)]]
    if kind == "macron":
        return [[(cx - 4, y0 + 2), (cx + 4, y0 + 2)]]
    if kind == "cedilla":
        return [[(cx, 0), (cx, -3), (cx + 3, -5), (cx, -8), (cx - 2, -7)]]
    raise ValueError(kind)


class Font:
    def __init__(self, hershey):
        self.glyphs = {}
        for index, glyph in enumerate(hershey[:95]):
            self.glyphs[32 + index] = to_grid(glyph)

    def of(self, char):
        return [list(s) for s in self.glyphs[ord(char)]]

    def accented(self, base, kind):
        strokes = self.of(base)
        lo, hi, _, top = bounds(strokes)
        cx = (lo + hi) / 2.0
        if kind == "cedilla":
            return strokes + accent(kind, cx, 0)
        # Capitals are squeezed a little from the baseline so that the accent stays near the cap.
        if top > X_HEIGHT + 2:
            strokes = transform(strokes, 1.0, 0.85)
            top *= 0.85
        elif base in "ij":
            # The dot gives way to the accent.
            strokes = [s for s in strokes if bounds([s])[3] < X_HEIGHT + 2]
            top = X_HEIGHT
        return strokes + accent(kind, cx, top + 2)


def thin(strokes, limit=MAX_POINTS):
    """The strokes with no more than limit points, dropping the least visible ones first."""

    def simplify(points, epsilon):
        if len(points) < 3:
            return points
        (x1, y1), (x2, y2) = points[0], points[-1]
        length = math.hypot(x2 - x1, y2 - y1)
        best, index = 0.0, 0
        for k in range(1, len(points) - 1):
            x, y = points[k]
            if length == 0:
                d = math.hypot(x - x1, y - y1)
            else:
                d = abs((x2 - x1) * (y1 - y) - (x1 - x) * (y2 - y1)) / length
            if d > best:
                best, index = d, k
        if best <= epsilon:
            return [points[0], points[-1]]
        return simplify(points[:index + 1], epsilon)[:-1] + simplify(points[index:], epsilon)

    epsilon = 0.0
    current = strokes
    while sum(len(s) for s in current) > limit:
        epsilon += 0.25
        current = [simplify(s, epsilon) for s in strokes]
    return current


def quantise(strokes):
    out = []
    for s in strokes:
        points = []
        for x, y in s:
            p = (int(round(x)), int(round(y)))
            if not points or points[-1] != p:
                points.append(p)
        if len(points) == 1:
            # A dot stays visible as a tiny stroke.
            points.append((points[0][0], points[0][1] + 1))
        if points:
            out.append(points)
    return out


def build(font):
    g = {}
    for code, strokes in font.glyphs.items():
        g[code] = strokes

    def acc(code, base, kind):
        g[code] = font.accented(base, kind)

    # The face draws an arrow for the caret.
    g[0x5E] = [[(6, 20), (13.5, 30), (21, 20)]]
    lower_dash = [[(4, 10), (23, 10)]]
    # Punctuation and signs of the 0x80 .. 0xBF rows.
    c = font.of("C")
    g[0x80] = c + [[(2, 12), (18, 12)], [(2, 18), (18, 18)]]
    g[0x82] = font.of(",")
    g[0x84] = side_by_side(font.of(","), font.of(","))
    g[0x85] = transform(font.of("."), 1, 1, -8) + font.of(".") + transform(font.of("."), 1, 1, 8)
    g[0x86] = [[(13.5, 30), (13.5, -6)], [(6, 20), (21, 20)]]
    g[0x87] = [[(13.5, 30), (13.5, -6)], [(6, 22), (21, 22)], [(6, 6), (21, 6)]]
    g[0x88] = accent("circumflex", 13.5, 24)
    g[0x89] = transform(font.of("%"), 0.8, 1.0, -2) + [[(24, 2), (24, 4)]]
    acc(0x8A, "S", "caron")
    g[0x8B] = [[(17, 18), (10, 10), (17, 2)]]
    g[0x8C] = side_by_side(font.of("O"), font.of("E"))
    acc(0x8E, "Z", "caron")
    g[0x91] = transform(font.of("`"), 1, 1)
    g[0x92] = font.of("'")
    g[0x93] = side_by_side(font.of("`"), font.of("`"))
    g[0x94] = font.of('"')
    g[0x95] = [[(11, 8), (16, 8), (16, 13), (11, 13), (11, 8)], [(12, 10), (15, 10)], [(12, 11), (15, 11)]]
    g[0x96] = lower_dash
    g[0x97] = [[(0, 10), (27, 10)]]
    g[0x98] = accent("tilde", 13.5, 24)
    g[0x99] = raised_small(side_by_side(font.of("T"), font.of("M")))
    acc(0x9A, "s", "caron")
    g[0x9B] = [[(10, 18), (17, 10), (10, 2)]]
    g[0x9C] = side_by_side(font.of("o"), font.of("e"))
    acc(0x9E, "z", "caron")
    acc(0x9F, "Y", "diaeresis")
    g[0xA0] = []
    g[0xA1] = transform(font.of("!"), 1, -1, 0, 20)
    g[0xA2] = font.of("c") + [[(14, -3), (14, 23)]]
    g[0xA3] = [[(20, 26), (17, 30), (13, 30), (10, 27), (10, 0)], [(5, 14), (17, 14)], [(4, 0), (22, 0)]]
    ring = [[(13.5 + 7 * math.cos(a * math.pi / 4), 12 + 7 * math.sin(a * math.pi / 4)) for a in range(9)]]
    g[0xA4] = ring + [[(5, 3), (8.5, 7)], [(22, 3), (18.5, 7)], [(5, 21), (8.5, 17)], [(22, 21), (18.5, 17)]]
    g[0xA5] = font.of("Y") + [[(6, 10), (21, 10)], [(6, 5), (21, 5)]]
    g[0xA6] = [[(13.5, 30), (13.5, 16)], [(13.5, 10), (13.5, -6)]]
    g[0xA7] = transform(font.of("S"), 0.8, 0.7, 0, 6)
    g[0xA8] = accent("diaeresis", 13.5, 24)
    circle = [[(13.5 + 13 * math.cos(a * math.pi / 8), 15 + 15 * math.sin(a * math.pi / 8)) for a in range(17)]]
    g[0xA9] = circle + transform(font.of("C"), 0.5, 0.5, 0, 7.5)
    g[0xAA] = raised_small(font.of("a")) + [[(8, 12), (19, 12)]]
    g[0xAB] = [[(13, 18), (6, 10), (13, 2)], [(21, 18), (14, 10), (21, 2)]]
    g[0xAC] = [[(4, 14), (22, 14), (22, 8)]]
    g[0xAD] = font.of("-")
    g[0xAE] = circle + transform(font.of("R"), 0.5, 0.5, 0, 7.5)
    g[0xAF] = accent("macron", 13.5, 30)
    g[0xB0] = [[(13.5 + 4 * math.cos(a * math.pi / 4), 26 + 4 * math.sin(a * math.pi / 4)) for a in range(9)]]
    g[0xB1] = transform(font.of("+"), 1, 1, 0, 4) + [[(4, 0), (23, 0)]]
    g[0xB2] = raised_small(font.of("2"))
    g[0xB3] = raised_small(font.of("3"))
    g[0xB4] = accent("acute", 13.5, 24)
    g[0xB5] = font.of("u") + [[(lo_x(font.of("u")), X_HEIGHT), (lo_x(font.of("u")), -10)]]
    g[0xB6] = [[(16, 30), (10, 30), (6, 26), (6, 20), (10, 16), (16, 16)], [(16, 30), (16, -6)],
               [(21, 30), (21, -6)], [(16, 30), (21, 30)]]
    g[0xB7] = transform(font.of("."), 1, 1, 0, 12)
    g[0xB8] = accent("cedilla", 13.5, 0)
    g[0xB9] = raised_small(font.of("1"))
    g[0xBA] = raised_small(font.of("o")) + [[(8, 12), (19, 12)]]
    g[0xBB] = [[(6, 18), (13, 10), (6, 2)], [(14, 18), (21, 10), (14, 2)]]
    fraction = [[(22, 30), (5, 0)]]
    small_low = lambda ch: transform(font.of(ch), 0.45, 0.45, 5, 0)
    small_high = lambda ch: transform(font.of(ch), 0.45, 0.45, -6, 16)
    g[0xBC] = small_high("1") + fraction + small_low("4")
    g[0xBD] = small_high("1") + fraction + small_low("2")
    g[0xBE] = small_high("3") + fraction + small_low("4")
    g[0xBF] = transform(font.of("?"), -1, -1, 0, 20)

    # The accented letters of 0xC0 .. 0xFF.
    rows = [
        ("AAAAAA", 0xC0, ["grave", "acute", "circumflex", "tilde", "diaeresis", "ring"]),
        ("EEEE", 0xC8, ["grave", "acute", "circumflex", "diaeresis"]),
        ("IIII", 0xCC, ["grave", "acute", "circumflex", "diaeresis"]),
        ("NOOOOO", 0xD1, ["tilde", "grave", "acute", "circumflex", "tilde", "diaeresis"]),
        ("UUUUY", 0xD9, ["grave", "acute", "circumflex", "diaeresis", "acute"]),
        ("aaaaaa", 0xE0, ["grave", "acute", "circumflex", "tilde", "diaeresis", "ring"]),
        ("eeee", 0xE8, ["grave", "acute", "circumflex", "diaeresis"]),
        ("iiii", 0xEC, ["grave", "acute", "circumflex", "diaeresis"]),
        ("nooooo", 0xF1, ["tilde", "grave", "acute", "circumflex", "tilde", "diaeresis"]),
        ("uuuuy", 0xF9, ["grave", "acute", "circumflex", "diaeresis", "acute"]),
    ]
    for letters, first, kinds in rows:
        for k, (letter, kind) in enumerate(zip(letters, kinds)):
            acc(first + k, letter, kind)
    acc(0xFF, "y", "diaeresis")
    g[0xC6] = side_by_side(font.of("A"), font.of("E"))
    acc(0xC7, "C", "cedilla")
    g[0xD0] = font.of("D") + [[(3, 15), (12, 15)]]
    g[0xD7] = [[(7, 4), (20, 17)], [(20, 4), (7, 17)]]
    g[0xD8] = font.of("O") + [[(4, -2), (23, 32)]]
    g[0xDE] = [[(7, 30), (7, 0)], [(7, 23), (16, 23), (20, 20), (20, 13), (16, 10), (7, 10)]]
    g[0xDF] = [[(6, 0), (6, 24), (9, 29), (14, 30), (18, 27), (18, 21), (13, 18), (20, 13), (21, 6),
                (17, 0), (12, 1)]]
    g[0xE6] = side_by_side(font.of("a"), font.of("e"))
    acc(0xE7, "c", "cedilla")
    g[0xF0] = font.of("o") + [[(11, 30), (19, 18)], [(12, 22), (19, 25)]]
    g[0xF7] = font.of("-") + transform(font.of("."), 1, 1, 0, 15) + transform(font.of("."), 1, 1, 0, -1)
    g[0xF8] = font.of("o") + [[(5, -2), (22, 22)]]
    p = font.of("p")
    g[0xFE] = p + [[(lo_x(p), X_HEIGHT), (lo_x(p), CAP)]]
    return g


def lo_x(strokes):
    return bounds(strokes)[0]


def write(glyphs, path):
    lines = []
    for code in range(256):
        strokes = quantise(thin(glyphs.get(code, [])))
        points = []
        for s in strokes:
            for k, (x, y) in enumerate(s):
                if not (-128 <= x <= 127 and -128 <= y <= 127):
                    raise ValueError("glyph %d leaves the grid" % code)
                points.append("%d %d %d" % (x, y, 1 if k == 0 else 2))
        if len(points) > MAX_POINTS:
            raise ValueError("glyph %d has %d points" % (code, len(points)))
        lines.append("%d %d" % (code, len(points)))
        lines.extend(points)
    temporary = path + ".part"
    with open(temporary, "w", encoding="ascii", newline="\n") as handle:
        handle.write("\n".join(lines) + "\n")
    os.replace(temporary, path)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    try:
        hershey = read_jhf(argv[1])
        if len(hershey) < 95:
            raise ValueError("%s holds %d glyphs, 95 are needed" % (argv[1], len(hershey)))
        write(build(Font(hershey)), argv[2])
    except (OSError, ValueError) as failure:
        sys.stderr.write("make_stroke_font: %s\n" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
