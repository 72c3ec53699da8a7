#!/usr/bin/env python3
"""Checks the candidates of the construction kernels, written one case a line by the C++ test:

    name kinds result inputs... [| L x y angle] [| C x y radius] ...

Inputs by kind: L line (x y angle), C circle (x y radius), P point (x y), one number for the
others (R radius, D distance, A angle, N count, B flag). Every candidate is checked in double
precision against what its kernel promises; a residual above the tolerance (times the radius
when it is above 1) fails the run.
Two routines are measured, not judged, and reported: where the centres of the point-line-radius
circles lie from the line, and the two-point circles that are refused while circles exist.
"""
import sys

import numpy as np

TOLERANCE = 1e-3


def unit(angle):
    a = np.radians(angle)
    return np.array([np.cos(a), np.sin(a)])


def normal(angle):
    a = np.radians(angle)
    return np.array([-np.sin(a), np.cos(a)])


def line_distance(line, p):
    return float(np.dot(p - line[0], normal(line[1])))


def mod180_apart(a, b):
    d = abs(a - b) % 180.0
    return min(d, 180.0 - d)


def crossing(l1, l2):
    m = np.array([normal(l1[1]), normal(l2[1])])
    c = np.array([np.dot(normal(l1[1]), l1[0]), np.dot(normal(l2[1]), l2[0])])
    return np.linalg.solve(m, c)


def tangency(circle, centre, radius):
    d = np.linalg.norm(centre - circle[0])
    return min(abs(d - (circle[1] + radius)), abs(d - abs(circle[1] - radius)))


class Case:
    def __init__(self, tokens):
        self.name, self.kinds, self.result = tokens[0], tokens[1], int(tokens[2])
        values = iter(float(t) for t in tokens[3:])
        self.inputs = []
        for k in self.kinds:
            if k == 'L':
                self.inputs.append((np.array([next(values), next(values)]), next(values)))
            elif k == 'C':
                self.inputs.append((np.array([next(values), next(values)]), next(values)))
            elif k == 'P':
                self.inputs.append(np.array([next(values), next(values)]))
            else:
                self.inputs.append(next(values))


def parse(line):
    parts = line.split('|')
    case = Case(parts[0].split())
    candidates = []
    for part in parts[1:]:
        kind, x, y, v = part.split()
        candidates.append((kind, np.array([float(x), float(y)]), float(v)))
    return case, candidates


# ----- properties of a line candidate (centre c, direction a) -----

def l_through(i):
    return lambda k, c, a: abs(np.dot(k.inputs[i] - c, normal(a)))


def l_through_centre(i):
    return lambda k, c, a: abs(np.dot(k.inputs[i][0] - c, normal(a)))


def l_direction(v):
    return lambda k, c, a: mod180_apart(a, v)


def l_parallel(i):
    return lambda k, c, a: mod180_apart(a, k.inputs[i][1])


def l_perpendicular(i):
    return lambda k, c, a: mod180_apart(a, k.inputs[i][1] + 90.0)


def l_at_distance(i, j):
    return lambda k, c, a: abs(abs(line_distance(k.inputs[i], c)) - abs(k.inputs[j]))


def l_angle_to(i, j):
    return lambda k, c, a: min(mod180_apart(a, k.inputs[i][1] + k.inputs[j]),
                               mod180_apart(a, k.inputs[i][1] - k.inputs[j]))


def l_through_crossing(i, j):
    return lambda k, c, a: abs(np.dot(crossing(k.inputs[i], k.inputs[j]) - c, normal(a)))


def l_bisects(i, j):
    def residual(k, c, a):
        return abs(mod180_apart(a, k.inputs[i][1]) - mod180_apart(a, k.inputs[j][1]))
    return residual


def l_tangent(i):
    return lambda k, c, a: abs(abs(np.dot(k.inputs[i][0] - c, normal(a))) - k.inputs[i][1])


def l_divides(i, j, n):
    def residual(k, c, a):
        p, q = k.inputs[i], k.inputs[j]
        direction = q - p
        length = np.linalg.norm(direction)
        t = np.dot(c - p, direction) / length / length * k.inputs[n]
        return max(mod180_apart(a, np.degrees(np.arctan2(direction[1], direction[0])) + 90.0),
                   abs(t - round(t)) * length / k.inputs[n])
    return residual


# ----- properties of a circle candidate (centre c, radius r) -----

def c_on(i):
    return lambda k, c, r: abs(np.linalg.norm(k.inputs[i] - c) - r)


def c_tangent(i):
    def residual(k, c, r):
        given = k.inputs[i]
        kind = k.kinds[i]
        if kind == 'L':
            return abs(abs(line_distance(given, c)) - r)
        return tangency(given, c, r)
    return residual


def c_radius(i):
    return lambda k, c, r: abs(r - k.inputs[i])


def c_centre(i):
    return lambda k, c, r: np.linalg.norm(c - k.inputs[i])


def c_centre_on(i):
    return lambda k, c, r: abs(line_distance(k.inputs[i], c))


CHECKS = {
    'CalcDrtHorizontale': [l_through(0), l_direction(0.0)],
    'CalcDrtVerticale': [l_through(0), l_direction(90.0)],
    'CalcDrtMediatrice': [l_through_centre(0), l_perpendicular(0)],
    'CalcDrtParallDist': [l_parallel(0), l_at_distance(0, 1)],
    'CalcDrtParallPt': [l_parallel(0), l_through(1)],
    'CalcDrtPerpPt': [l_perpendicular(0), l_through(1)],
    'CalcDrtAnglePt': [l_through(1), l_angle_to(0, 2)],
    'CalcDrtBissectrices': [l_through_crossing(0, 1), l_bisects(0, 1)],
    'CalcDrtDivAngle': [l_through_crossing(0, 1)],
    'CalcDrtTgCrclPt': [l_through(1), l_tangent(0)],
    'CalcDrtTgCrclParall': [l_parallel(1), l_tangent(0)],
    'CalcDrtTg2Crcls': [l_tangent(0), l_tangent(1)],
    'CalcDrtDivSegment': [l_divides(0, 1, 2)],
    'CalcCrclPtDrtRay': [c_on(0), c_radius(2)],
    'CalcCrcl2PtsRay': [c_on(0), c_on(1), c_radius(2)],
    'CalcCrcl2PtsCentreDrt': [c_on(0), c_on(1), c_centre_on(2)],
    'CalcCrcl3Pts': [c_on(0), c_on(1), c_on(2)],
    'CalcCrclTg2DrtsPt': [c_tangent(0), c_tangent(1), c_on(2)],
    'CalcCrclTg3Drts': [c_tangent(0), c_tangent(1), c_tangent(2)],
    'CalcCrclTgDrt2Pts': [c_tangent(0), c_on(1), c_on(2)],
    'CalcCrclTgDrtCentre': [c_centre(0), c_tangent(1)],
    'CalcCrclTgDrtPtRay': [c_on(0), c_radius(1), c_tangent(2)],
    'CalcCrclTg2DrtsRay': [c_tangent(0), c_tangent(1), c_radius(2)],
    'CalcCrclTg2CrclsRay': [c_tangent(0), c_tangent(1), c_radius(2)],
    'CalcCrclTg2CrclsPt': [c_tangent(0), c_tangent(1), c_on(2)],
    'CalcCrclTg3Crcls': [c_tangent(0), c_tangent(1), c_tangent(2)],
    'CalcCrclTgCrcl2Pts': [c_tangent(0), c_on(1), c_on(2)],
    'CalcCrclTgCrclCentre': [c_tangent(0), c_centre(1)],
    'CalcCrclTgCrclPtRay': [c_on(0), c_radius(1), c_tangent(2)],
    'CalcCrclTgDrt2Crcls': [c_tangent(0), c_tangent(1), c_tangent(2)],
    'CalcCrclTgDrtCrclPt': [c_on(0), c_tangent(1), c_tangent(2)],
    'CalcCrclTgDrtCrclRay': [c_tangent(0), c_tangent(1), c_radius(2)],
    'CalcCrclTgDrtCrclCentreDrt': [c_tangent(0), c_tangent(1), c_centre_on(2)],
    'CalcCrclTg2DrtsCrcl': [c_tangent(0), c_tangent(1), c_tangent(2)],
}


def main():
    failures = 0
    counts = {}
    worst = {}
    point_line = []      # distances of the point-line-radius centres from the line, over rho
    refused = [0, 0]     # two-point circles: refused with both points on one side, and all such
    with open(sys.argv[1], encoding='ascii') as f:
        for number, line in enumerate(f, 1):
            case, candidates = parse(line)
            checks = CHECKS[case.name]
            counts[case.name] = counts.get(case.name, 0) + len(candidates)
            for kind, centre, value in candidates:
                # Single precision: a circle's residuals grow with its radius.
                scale = max(1.0, value if kind == 'C' else 1.0)
                for check in checks:
                    residual = check(case, centre, value) / scale
                    worst[case.name] = max(worst.get(case.name, 0.0), residual)
                    if not residual <= TOLERANCE:
                        failures += 1
                        if failures <= 20:
                            print(f'FAIL line {number} {case.name}: residual {residual:.3g} of {line.strip()}')
            if case.name == 'CalcCrclPtDrtRay':
                for kind, centre, value in candidates:
                    point_line.append(abs(line_distance(case.inputs[1], centre)) / case.inputs[2])
            if case.name == 'CalcCrclTgDrt2Pts':
                l, p1, p2 = case.inputs
                if line_distance(l, p1) * line_distance(l, p2) > 0:
                    refused[1] += 1
                    if case.result == 0:
                        refused[0] += 1
    for name in CHECKS:
        print(f'{name}: {counts.get(name, 0)} candidates, worst residual {worst.get(name, 0.0):.2e} '
              '(over the radius when it is above 1)')
    if point_line:
        on_line = sum(1 for v in point_line if v < TOLERANCE)
        tangent = sum(1 for v in point_line if abs(v - 1.0) < TOLERANCE)
        print(f'CalcCrclPtDrtRay centres: {on_line} of {len(point_line)} on the line, {tangent} at rho '
              f'from it; distance / rho from {min(point_line):.3f} to {max(point_line):.3f}')
    print(f'CalcCrclTgDrt2Pts: {refused[0]} of {refused[1]} cases with both points on one side '
          f'of the line (where circles exist) refused')
    if failures:
        print(f'{failures} residuals above {TOLERANCE}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
