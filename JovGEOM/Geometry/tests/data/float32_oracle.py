#!/usr/bin/env python3
"""Independent float32 model of the 2D program's shared math functions.

Written from the functions' rules with numpy float32 for single-precision steps and Python
floats (IEEE doubles, libm) for double steps. Writes one case per line:
    name nIn nOut value...
each value 'f:<float32 bits in hex>' or 'i:<decimal>'. The C++ test evaluates the same inputs
and compares every output bit for bit.

usage: float32_oracle.py seed cases-per-function output-file
"""
import math
import random
import struct
import sys

import numpy as np

F = np.float32
DEG = 0.01745329251
RAD = 57.29577951308
K = F(F(45.0) / F(math.atan(1.0)))
ZERO = F(0.0)


def d(x):
    return float(x)


def hexf(x):
    return "f:%08x" % struct.unpack("<I", struct.pack("<f", float(F(x))))[0]


OUT = sys.stdout


def emit(name, ins, outs):
    vals = [hexf(v) if not isinstance(v, int) else "i:%d" % v for v in ins + outs]
    print(name, len(ins), len(outs), " ".join(vals), file=OUT)


def cos_deg_f(a):
    return F(1.0) if a == 0 else F(math.cos(d(a) * DEG))


def sin_deg_f(a):
    return ZERO if a == 0 else F(math.sin(d(a) * DEG))


def tan_deg_f(a):
    return ZERO if a == 0 else F(math.tan(d(a) * DEG))


def acos_deg(v):
    return F(90.0) if v == 0 else F(math.acos(d(v)) * RAD)


def asin_deg(v):
    return ZERO if v == 0 else F(math.asin(d(v)) * RAD)


def normalize(a, modulus, top, snaps):
    r = F(math.fmod(d(a), modulus))
    if r >= F(top) or (F(-0.001) < r < F(0.001)):
        return ZERO
    for below, above, value in snaps:
        if F(below) < r < F(above):
            return F(value)
    return r


def norm360(a):
    return normalize(a, 360.0, 359.999,
                     ((89.999, 90.001, 90.0), (269.999, 270.001, 270.0), (179.999, 180.001, 180.0)))


def norm180(a):
    return normalize(a, 180.0, 179.999, ((89.999, 90.001, 90.0),))


def atan_deg_f(a, b):
    if -0.0001 < d(b) < 0.0001:
        return F(270.0) if a < 0 else F(90.0)
    return F(math.atan(d(a) / d(b)) * d(K))


def direction(x1, y1, x2, y2):
    e = atan_deg_f(y2 - y1, x2 - x1)
    if x1 > x2 and e != F(90.0) and e != F(270.0):
        e = e + F(180.0)
    if e < 0:
        e = e + F(360.0)
    return e


def distance(x1, y1, x2, y2):
    dx = x1 - x2
    dy = y1 - y2
    return F(math.sqrt(d(dx) * d(dx) + d(dy) * d(dy)))


def slope(dx, dy):
    return F(8999999488.0) if dx == 0 else dy / dx


def quadrant(dx, dy):
    if dx >= 0 and dy > 0:
        return 1
    if dx < 0 and dy >= 0:
        return 2
    if dx <= 0 and dy < 0:
        return 3
    return 4


def seg_ends(mx, my, angle, h):
    t = d(angle) * DEG
    c, s = math.cos(t), math.sin(t)
    return [F(d(mx) - d(h) * c), F(d(my) - d(h) * s), F(d(mx) + d(h) * c), F(d(my) + d(h) * s)]


def arc_ends(cx, cy, start, r, sweep):
    out = []
    for a in (start, start + sweep):
        t = d(a) * DEG
        out += [F(d(cx) + d(r) * math.cos(t)), F(d(cy) + d(r) * math.sin(t))]
    return out


def ellipse_ends(cx, cy, rot, major, sweep, start, ratio):
    ca, sa = cos_deg_f(rot), sin_deg_f(rot)
    minor = ratio * major
    out = []
    for t in (start - rot, (start - rot) + sweep):
        px = cos_deg_f(t) * major
        py = sin_deg_f(t) * minor
        out += [(px * ca - py * sa) + cx, (py * ca + px * sa) + cy]
    return out


def arc_from_center(cx, cy, x1, y1, x2, y2):
    a2 = direction(cx, cy, x2, y2)
    a1 = direction(cx, cy, x1, y1)
    r = distance(cx, cy, x1, y1)
    if d(a2) < d(a1) - 0.1:
        a2 = a2 + F(360.0)
    s = a2 - a1
    if abs(d(s)) <= 0.01:
        s = F(360.0)
    return [a1, s, r]


def round_dec(n, x):
    if n > 0 or n < -3:
        return x
    m = F(10.0 ** -n)
    sign = 1.0 if x >= 0 else -1.0
    frac, whole = math.modf(d(x * m))
    if abs(frac) > 0.5:
        return F((whole + sign) / d(m))
    return F(whole / d(m))


def round_int(x):
    return int(math.floor(d(x + F(0.5))))


def on_segment(mx, my, angle, h, px, py, mode, tol):
    if d(distance(mx, my, px, py)) < 0.001:
        return 1
    a = direction(mx, my, px, py)
    s = norm180(angle + F(360.0))
    t = norm180(a + F(360.0))
    apart = abs(d(s - t))
    if apart > 90.0:
        apart = 180.0 - apart
    if apart >= 1.0:
        return 0
    inside = F(abs(d(h))) - distance(mx, my, px, py)
    return int(inside > tol) if mode != 0 else int(inside > -tol)


def ccw_between(start, end):
    return end + F(360.0) - start if start > end else end - start


def rounded_between(start, end):
    # 360 after rounding is the start itself
    r = round_dec(-1, ccw_between(start, end))
    return ZERO if r == F(360.0) else r


def on_arc(cx, cy, start, r, sweep, px, py, mode, tol):
    a = direction(cx, cy, px, py)
    dist = distance(cx, cy, px, py)
    if abs(d(dist - r)) > d(tol):
        return [0, a]
    while start < 0:
        start = start + F(360.0)
    start = norm360(start)
    out = rounded_between(start, a)
    span = round_dec(-1, sweep)
    if span == F(360.0) or span == F(-360.0):
        return [1, out]
    along, limit = out, span
    if span < 0:
        # clockwise arcs: measured clockwise, the mirror of the counter-clockwise rule
        along, limit = rounded_between(a, start), -span
    if mode != 0:
        return [int(ZERO < along < limit), out]
    return [int(ZERO <= along <= limit), out]


def dist_line(x0, y0, angle, px, py):
    sa = sin_deg_f(angle)
    na = -cos_deg_f(angle)
    k0 = -sa * x0 - na * y0
    h = sa * sa + na * na
    if abs(h) < F(1e-5):
        return [0]
    return [1, F(abs(d(sa * px + na * py + k0))) / F(math.sqrt(d(h)))]


def jov_distance(ax, ay, bx, by):
    dx = bx - ax
    dy = by - ay
    return F(math.sqrt(d(dx * dx + dy * dy)))


def main():
    global OUT
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    if len(sys.argv) > 3:
        OUT = open(sys.argv[3], "w")
    rnd = random.Random(seed)

    def u(lo, hi):
        return F(rnd.uniform(lo, hi))

    def angle():
        # Plain angles, axis directions, and values within the snapping thresholds.
        pick = rnd.random()
        if pick < 0.2:
            return F(90.0 * rnd.randint(-8, 8))
        if pick < 0.5:
            return F(90.0 * rnd.randint(-8, 8) + rnd.uniform(-0.002, 0.002))
        return u(-800.0, 800.0)

    def coord():
        return u(-1000.0, 1000.0) if rnd.random() < 0.8 else F(rnd.randint(-5, 5))

    for _ in range(count):
        a = angle()
        emit("CosDegF", [a], [cos_deg_f(a)])
        emit("SinDegF", [a], [sin_deg_f(a)])
        emit("TanDegF", [a], [tan_deg_f(a)])
        emit("NormalizeAngle360", [a], [norm360(a)])
        emit("NormalizeAngle180", [a], [norm180(a)])
        v = u(-1.0, 1.0) if rnd.random() < 0.9 else F(rnd.choice([-1.0, 0.0, 1.0, 0.5]))
        emit("AcosDeg", [v], [acos_deg(v)])
        emit("AsinDeg", [v], [asin_deg(v)])

        ya, xb = u(-100, 100), (u(-100, 100) if rnd.random() < 0.8 else u(-0.0002, 0.0002))
        emit("AtanDegF", [ya, xb], [atan_deg_f(ya, xb)])

        x1, y1 = coord(), coord()
        if rnd.random() < 0.3:
            x2 = x1 + F(rnd.choice([0.0, 0.00005, -0.00005, 0.001]))
        else:
            x2 = coord()
        y2 = coord()
        emit("GetSegmentAngleLength", [x1, y1, x2, y2],
             [direction(x1, y1, x2, y2), distance(x1, y1, x2, y2)])
        emit("Slope", [x2 - x1, y2 - y1],
             [slope(x2 - x1, y2 - y1)])
        qx = F(rnd.choice([-1.0, 0.0, 1.0])) * u(0.1, 10)
        qy = F(rnd.choice([-1.0, 0.0, 1.0])) * u(0.1, 10)
        emit("Quadrant", [qx, qy], [quadrant(qx, qy)])
        emit("JovDistance", [x1, y1, x2, y2], [jov_distance(x1, y1, x2, y2)])

        h = u(0.0, 500.0)
        emit("SegmentEndsFromMiddle", [x1, y1, a, h], seg_ends(x1, y1, a, h))
        r = u(0.01, 500.0)
        sweep = u(-360.0, 360.0) if rnd.random() < 0.9 else F(rnd.choice([360.0, -360.0, 90.0]))
        emit("ArcEndPoints", [x1, y1, a, r, sweep], arc_ends(x1, y1, a, r, sweep))
        rot, ratio = angle(), u(0.05, 1.0)
        emit("EllipseArcEndPoints", [x1, y1, rot, r, sweep, a, ratio],
             ellipse_ends(x1, y1, rot, r, sweep, a, ratio))

        # End points on a circle, sometimes nearly on top of each other.
        t1 = rnd.uniform(0, 360)
        t2 = t1 + (rnd.uniform(-0.2, 0.2) if rnd.random() < 0.3 else rnd.uniform(0, 360))
        ex1 = F(d(x1) + d(r) * math.cos(math.radians(t1)))
        ey1 = F(d(y1) + d(r) * math.sin(math.radians(t1)))
        ex2 = F(d(x1) + d(r) * math.cos(math.radians(t2)))
        ey2 = F(d(y1) + d(r) * math.sin(math.radians(t2)))
        emit("ArcFromCenterAndEnds", [x1, y1, ex1, ey1, ex2, ey2],
             arc_from_center(x1, y1, ex1, ey1, ex2, ey2))

        # Points along a segment (beyond its ends too) and slightly beside it.
        mode = rnd.choice([0, 1])
        tol = F(rnd.choice([0.0001, 0.001, 0.01, 0.1]))
        s = rnd.uniform(-1.3, 1.3)
        off = rnd.choice([0.0, 0.0, rnd.uniform(-0.05, 0.05)])
        ta = math.radians(d(a))
        px = F(d(x1) + s * d(h) * math.cos(ta) - off * math.sin(ta))
        py = F(d(y1) + s * d(h) * math.sin(ta) + off * math.cos(ta))
        emit("IsPointOnSegment", [x1, y1, a, h, px, py, mode, tol],
             [on_segment(x1, y1, a, h, px, py, mode, tol)])

        # Points around an arc of either direction, near its ends and off its radius.
        f = rnd.choice([rnd.uniform(-0.3, 1.3), 0.0, 1.0, rnd.uniform(-0.001, 0.001)])
        ang = math.radians(d(a) + f * d(sweep))
        rr = d(r) + rnd.choice([0.0, rnd.uniform(-0.01, 0.01)])
        px = F(d(x1) + rr * math.cos(ang))
        py = F(d(y1) + rr * math.sin(ang))
        emit("IsPointOnArc", [x1, y1, a, r, sweep, px, py, mode, tol],
             on_arc(x1, y1, a, r, sweep, px, py, mode, tol))

        emit("DistancePointToLine", [x1, y1, a, x2, y2], dist_line(x1, y1, a, x2, y2))

        n = rnd.randint(-4, 1)
        x = u(-100, 100) if rnd.random() < 0.7 else F(rnd.randint(-2000, 2000) / 200.0)
        emit("RoundToDecimals", [n, x], [round_dec(n, x)])
        y = u(0.0, 10000.0) if rnd.random() < 0.7 else F(rnd.randint(0, 200) / 2.0)
        emit("RoundToInt", [y], [round_int(y)])
    OUT.close()


if __name__ == "__main__":
    main()
