#!/usr/bin/env python3
"""What a window or half-plane selection should find of a placed pose, by shapely.

Reads the file named first: the model outline as "seg x1 y1 x2 y2" lines, "arc cx cy radius start
sweep n" lines (an arc followed as n equal chords), "ell cx cy axis major ratio start sweep n"
lines (an elliptic arc as n equal chords of its parameter, its start counted from the x axis) and
"bez x1 y1 x2 y2" lines (the chords of a Bezier chain's polyline: the chain lies inside a window,
as its selection has it, when every chord meets the window),
"place symmetry angle x y" lines and query lines "win xmin ymin xmax ymax" or "line mode value"
(15 at or above y = value, 16 at or below, 17 at or left of x = value, 18 at or right). For each
placement, for each query, writes to the file named second one line: for a window "meets inside
ambiguous" (the placed outline meets the window; lies inside it), for a line "side ambiguous"
(some placed piece lies wholly on that side: a segment, an arc, or a chord of an elliptic arc).
ambiguous is 1 when a vertex or a window corner lies within 1e-3 of the decision, where float
rounding may tip it, or when the line crosses an arc and no piece decides: the kernel then judges
the arc by its inner chord points only.

usage: pose_window_oracle.py queries-file answers-file
"""
import sys

import numpy as np
from shapely.geometry import LineString, MultiLineString, Point, box

TIE = 1e-3


def arc_points(cx, cy, radius, start, sweep, n):
    a = np.radians(start + np.arange(n + 1) * sweep / n)
    return np.column_stack([cx + radius * np.cos(a), cy + radius * np.sin(a)])


def ellipse_points(cx, cy, axis, major, ratio, start, sweep, n):
    t = np.radians(start - axis + np.arange(n + 1) * sweep / n)
    local = np.column_stack([major * np.cos(t), major * ratio * np.sin(t)])
    r = np.radians(axis)
    return local @ np.array([[np.cos(r), np.sin(r)], [-np.sin(r), np.cos(r)]]) + np.array([cx, cy])


def placed(pieces, symmetry, angle, x, y):
    """Each piece (a point array) placed: mirrored (the angle unused) or turned, then shifted."""
    out = []
    for kind, pts in pieces:
        if symmetry >= 1:
            pts = pts * np.array([-1.0 if symmetry in (2, 3) else 1.0, -1.0 if symmetry in (1, 3) else 1.0])
        else:
            r = np.radians(angle)
            pts = pts @ np.array([[np.cos(r), np.sin(r)], [-np.sin(r), np.cos(r)]])
        out.append((kind, LineString([tuple(p) for p in pts + np.array([x, y])])))
    return out


def window_answer(pieces, q):
    lines = [line for _, line in pieces]
    xmin, ymin, xmax, ymax = q
    window = box(xmin, ymin, xmax, ymax)
    outline = MultiLineString(lines)
    meets = outline.intersects(window)
    inside = window.contains(MultiLineString([line for kind, line in pieces if kind != "bez"])) and all(
        line.intersects(window) for kind, line in pieces if kind == "bez"
    )
    vertices = [c for line in lines for c in line.coords]
    ambiguous = any(
        min(abs(vx - xmin), abs(vx - xmax), abs(vy - ymin), abs(vy - ymax)) < TIE for vx, vy in vertices
    ) or any(outline.distance(Point(c)) < TIE for c in window.exterior.coords)
    return f"{int(meets)} {int(inside)} {int(ambiguous)}"


def line_answer(pieces, mode, value):
    def on_side(vx, vy):
        return {15: vy >= value, 16: vy <= value, 17: vx <= value, 18: vx >= value}[mode]

    side = any(all(on_side(*c) for c in line.coords) for _, line in pieces)
    coordinate = 1 if mode in (15, 16) else 0
    ambiguous = any(abs(c[coordinate] - value) < TIE for _, line in pieces for c in line.coords)
    crossed_arc = any(
        kind == "arc" and len({on_side(*c) for c in line.coords}) == 2 for kind, line in pieces
    )
    return f"{int(side)} {int(ambiguous or (crossed_arc and not side))}"


def main():
    pieces, placements, queries = [], [], []
    with open(sys.argv[1]) as f:
        for line in f:
            fields = line.split()
            if not fields:
                continue
            if fields[0] in ("seg", "bez"):
                pieces.append((fields[0], np.array(list(map(float, fields[1:5]))).reshape(2, 2)))
            elif fields[0] == "arc":
                pieces.append(("arc", arc_points(*map(float, fields[1:6]), int(fields[6]))))
            elif fields[0] == "ell":
                # The kernel judges an elliptic arc chord by chord.
                pts = ellipse_points(*map(float, fields[1:8]), int(fields[8]))
                pieces.extend(("seg", pts[i : i + 2]) for i in range(len(pts) - 1))
            elif fields[0] == "place":
                placements.append((int(fields[1]), *map(float, fields[2:5])))
            elif fields[0] == "win":
                queries.append(("win", tuple(map(float, fields[1:5]))))
            elif fields[0] == "line":
                queries.append(("line", (int(fields[1]), float(fields[2]))))
    with open(sys.argv[2], "w") as out:
        for symmetry, angle, x, y in placements:
            placed_pieces = placed(pieces, symmetry, angle, x, y)
            for kind, q in queries:
                answer = window_answer(placed_pieces, q) if kind == "win" else line_answer(placed_pieces, *q)
                out.write(answer + "\n")


if __name__ == "__main__":
    main()
