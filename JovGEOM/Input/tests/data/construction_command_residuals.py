#!/usr/bin/env python3
"""Checks the circles that the construction commands added, one case a line:

    name | conditions... | circles...

Conditions: T x y angle (tangent to the line), C x y radius (tangent to the circle), P x y (passes
through the point), O x y (centred there), K x y angle (centred on the line), R radius (of that
radius). Circles: x y radius. Each residual is computed in double precision; one above the
tolerance (times the radius when it is above 1) fails the run, as does a case without a circle.
"""
import sys

import numpy as np

TOLERANCE = 1e-4


def line_distance(x, y, angle, p):
    a = np.radians(angle)
    return abs(np.dot(p - np.array([x, y]), np.array([-np.sin(a), np.cos(a)])))


def residual(kind, v, centre, radius):
    if kind == "T":
        return abs(line_distance(v[0], v[1], v[2], centre) - radius)
    if kind == "C":
        d = np.linalg.norm(centre - np.array(v[:2]))
        return min(abs(d - (v[2] + radius)), abs(d - abs(v[2] - radius)))
    if kind == "P":
        return abs(np.linalg.norm(centre - np.array(v)) - radius)
    if kind == "O":
        return np.linalg.norm(centre - np.array(v))
    if kind == "K":
        return line_distance(v[0], v[1], v[2], centre)
    if kind == "R":
        return abs(radius - v[0])
    raise ValueError(kind)


def main(path):
    failures = 0
    with open(path, encoding="utf-8") as cases:
        for line in cases:
            name, conditions, circles = [field.split() for field in line.split("|")]
            name = " ".join(name)
            parsed = []
            i = 0
            while i < len(conditions):
                kind = conditions[i]
                count = {"T": 3, "C": 3, "P": 2, "O": 2, "K": 3, "R": 1}[kind]
                parsed.append((kind, [float(t) for t in conditions[i + 1:i + 1 + count]]))
                i += 1 + count
            values = [float(t) for t in circles]
            if not values:
                print(f"{name}: no circle")
                failures += 1
            for k in range(0, len(values), 3):
                centre = np.array(values[k:k + 2])
                radius = values[k + 2]
                for kind, v in parsed:
                    r = residual(kind, v, centre, radius)
                    if r > TOLERANCE * max(1.0, radius):
                        print(f"{name}: circle {values[k:k + 3]} misses {kind} {v} by {r:.3g}")
                        failures += 1
    print(f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
