#!/usr/bin/env python3
"""What a window or half-plane selection should find of a placed pose, by shapely.

Reads the file named first: "seg x1 y1 x2 y2" lines (the model outline), "place symmetry angle x
y" lines and query lines "win xmin ymin xmax ymax" or "line mode value" (15 at or above y =
value, 16 at or below, 17 at or left of x = value, 18 at or right). For each placement, for each
query, writes to the file named second one line: for a window "meets inside ambiguous" (the
placed outline meets the window; lies inside it), for a line "side ambiguous" (some placed
segment lies wholly on that side). ambiguous is 1 when a vertex or a window corner lies within
1e-3 of the decision, where float rounding may tip it.

usage: pose_window_oracle.py queries-file answers-file
"""
import sys

import numpy as np
from shapely.geometry import LineString, MultiLineString, Point, box

TIE = 1e-3


def placed(segments, symmetry, angle, x, y):
    pts = np.array(segments, dtype=float).reshape(-1, 2)
    if symmetry >= 1:
        pts = pts * np.array([-1.0 if symmetry in (2, 3) else 1.0, -1.0 if symmetry in (1, 3) else 1.0])
    else:
        r = np.radians(angle)
        pts = pts @ np.array([[np.cos(r), np.sin(r)], [-np.sin(r), np.cos(r)]])
    pts = pts + np.array([x, y])
    return [LineString([tuple(pts[2 * i]), tuple(pts[2 * i + 1])]) for i in range(len(segments))]


def window_answer(lines, q):
    xmin, ymin, xmax, ymax = q
    window = box(xmin, ymin, xmax, ymax)
    outline = MultiLineString(lines)
    meets = outline.intersects(window)
    inside = window.contains(outline)
    vertices = [c for line in lines for c in line.coords]
    ambiguous = any(
        min(abs(vx - xmin), abs(vx - xmax), abs(vy - ymin), abs(vy - ymax)) < TIE for vx, vy in vertices
    ) or any(outline.distance(Point(c)) < TIE for c in window.exterior.coords)
    return f"{int(meets)} {int(inside)} {int(ambiguous)}"


def line_answer(lines, mode, value):
    def on_side(vx, vy):
        return {15: vy >= value, 16: vy <= value, 17: vx <= value, 18: vx >= value}[mode]

    side = any(all(on_side(*c) for c in line.coords) for line in lines)
    coordinate = 1 if mode in (15, 16) else 0
    ambiguous = any(abs(c[coordinate] - value) < TIE for line in lines for c in line.coords)
    return f"{int(side)} {int(ambiguous)}"


def main():
    segments, placements, queries = [], [], []
    with open(sys.argv[1]) as f:
        for line in f:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "seg":
                segments.append(list(map(float, fields[1:5])))
            elif fields[0] == "place":
                placements.append((int(fields[1]), *map(float, fields[2:5])))
            elif fields[0] == "win":
                queries.append(("win", tuple(map(float, fields[1:5]))))
            elif fields[0] == "line":
                queries.append(("line", (int(fields[1]), float(fields[2]))))
    with open(sys.argv[2], "w") as out:
        for symmetry, angle, x, y in placements:
            lines = placed(segments, symmetry, angle, x, y)
            for kind, q in queries:
                out.write((window_answer(lines, q) if kind == "win" else line_answer(lines, *q)) + "\n")


if __name__ == "__main__":
    main()
