"""Writes a CF2 file of several models called several times, and the end points its segments
take once placed, computed from the format's rules alone.

usage: cf2_placed.py <file.cf2> <points.txt>
points.txt: one line per segment, "group x1 y1 x2 y2", in no particular order.
"""
import math
import random
import sys

DEG = 0.0174532925


def place(p, placement):
    tx, ty, a, s = placement
    x, y = p[0] * abs(s), p[1] * s
    c, si = math.cos(a * DEG), math.sin(a * DEG)
    return (c * x - si * y + tx, si * x + c * y + ty)


def main(cf2_path, points_path):
    rng = random.Random(45)
    models = {f"m{i}": [((rng.uniform(-20, 20), rng.uniform(-20, 20)),
                         (rng.uniform(-20, 20), rng.uniform(-20, 20))) for _ in range(3)]
              for i in range(1, 5)}
    calls = []
    for name in models:
        for _ in range(rng.randint(1, 4)):
            xs = rng.choice([1, 2, -1, 0.5])
            ys = rng.choice([1, -1, 2]) * abs(xs)
            calls.append((name, rng.uniform(-100, 100), rng.uniform(-100, 100), rng.choice([0, 30, 90, 145, 270]),
                          xs, ys))
    rng.shuffle(calls)
    main_lines = [((0, 0), (100, 0)), ((100, 0), (100, 50))]

    lines = ["$BOF", "V2", "ORDER", "anything", "END", "MAIN,test", "UM,MM", "LL,0,0", "UR,100,100", "SCALE,1,1"]
    for (a, b) in main_lines:
        lines.append(f"L,1,1,0,{a[0]},{a[1]},{b[0]},{b[1]},0,0")
    for call in calls:
        lines.append("C,%s,%.6f,%.6f,%.6f,%s,%s" % call)
    lines.append("END")
    for name, segs in models.items():
        lines.append(f"SUB,{name}")
        for (a, b) in segs:
            lines.append("L,1,2,0,%.6f,%.6f,%.6f,%.6f,0,0" % (a[0], a[1], b[0], b[1]))
        lines.append("END")
    lines.append("$EOF")
    with open(cf2_path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")

    # Groups in order of first mention (calls come first); the first call places, later ones
    # move that placed copy by the rotation of their angle difference.
    order, first, out = [], {}, []
    for (a, b) in main_lines:
        out.append((0, a[0], a[1], b[0], b[1]))
    poses = []
    for name, x, y, angle, xs, ys in calls:
        x, y, angle = float("%.6f" % x), float("%.6f" % y), float("%.6f" % angle)
        if ys < 0 and xs > 0:
            xs = -xs
        if xs < 0:
            angle += 180
        if name not in first:
            order.append(name)
            first[name] = (x, y, angle, xs)
        else:
            x0, y0, a0, _ = first[name]
            t = angle - a0
            c, s = math.cos(t * DEG), math.sin(t * DEG)
            poses.append((name, t, x - c * x0 + s * y0, y - s * x0 - c * y0))
    placed = {}
    for name, segs in models.items():
        group = order.index(name) + 1
        placed[name] = []
        for (a, b) in segs:
            a = (float("%.6f" % a[0]), float("%.6f" % a[1]))
            b = (float("%.6f" % b[0]), float("%.6f" % b[1]))
            p, q = place(a, first[name]), place(b, first[name])
            placed[name].append((p, q))
            out.append((group, p[0], p[1], q[0], q[1]))
    for name, t, u, v in poses:
        c, s = math.cos(t * math.pi / 180), math.sin(t * math.pi / 180)
        for (p, q) in placed[name]:
            out.append((order.index(name) + 1, c * p[0] - s * p[1] + u, s * p[0] + c * p[1] + v,
                        c * q[0] - s * q[1] + u, s * q[0] + c * q[1] + v))
    with open(points_path, "w") as f:
        for r in out:
            f.write("%d %.9f %.9f %.9f %.9f\n" % r)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
