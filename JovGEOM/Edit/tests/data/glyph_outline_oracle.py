"""The pieces of one glyph's outline as the font file holds it, read with fontTools.

Arguments: the font file, the character's code point, the pixel size of the em square.
Output, in pixels with y upward from the glyph's origin, one piece a line, every contour closed:
  L x1 y1 x2 y2            a straight piece
  Q x1 y1 qx qy x2 y2      a quadratic piece (qx, qy its control point)
On-curve points between two control points are the midpoints TrueType implies."""
import sys

from fontTools.ttLib import TTFont


def main(path, code, size):
    font = TTFont(path)
    name = font.getBestCmap()[code]
    glyf = font["glyf"]
    scale = size / font["head"].unitsPerEm
    coords, ends, flags = glyf[name].getCoordinates(glyf)
    start = 0
    for end in ends:
        points = [(x * scale, y * scale, bool(flags[i] & 1)) for i, (x, y) in enumerate(coords[start:end + 1], start)]
        start = end + 1
        # Make every on-curve point explicit, then start the walk at one.
        explicit = []
        for i, p in enumerate(points):
            q = points[i - 1]
            if not p[2] and not q[2]:
                explicit.append(((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, True))
            explicit.append(p)
        first = next(i for i, p in enumerate(explicit) if p[2])
        ring = explicit[first:] + explicit[:first]
        ring.append(ring[0])
        i = 0
        while i + 1 < len(ring):
            a, b = ring[i], ring[i + 1]
            if b[2]:
                print("L %.6f %.6f %.6f %.6f" % (a[0], a[1], b[0], b[1]))
                i += 1
            else:
                c = ring[i + 2]
                print("Q %.6f %.6f %.6f %.6f %.6f %.6f" % (a[0], a[1], b[0], b[1], c[0], c[1]))
                i += 2


main(sys.argv[1], int(sys.argv[2]), float(sys.argv[3]))
