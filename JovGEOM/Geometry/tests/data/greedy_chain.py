#!/usr/bin/env python3
"""Greedy nearest-end chaining, written apart from the program, as the reference of its order.

Input (file named on the command line):
    start X Y
    order V1 V2 ...
    seg KEY VALUE X1 Y1 X2 Y2      (one line per outline entity)
Output: one line "KEY REVERSED" per entity in chaining order (REVERSED 1 when the entity is
run from its second point), then "travel T": the summed distance from where each chain stands
to the next entity's first point.
"""
import math
import sys


def main(path):
    start = None
    order = []
    segments = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "start":
                start = (float(words[1]), float(words[2]))
            elif words[0] == "order":
                order = [int(w) for w in words[1:]]
            elif words[0] == "seg":
                key, value = int(words[1]), int(words[2])
                a = (float(words[3]), float(words[4]))
                b = (float(words[5]), float(words[6]))
                segments.append((key, value, a, b))
    here = start
    travel = 0.0
    done = set()
    for value in order:
        if value in done:  # a value asked again has nothing left to chain
            continue
        done.add(value)
        pool = [s for s in segments if s[1] == value]
        while pool:
            best = None
            for s in pool:
                for reversed_, point in ((0, s[2]), (1, s[3])):
                    d = math.dist(here, point)
                    if best is None or d < best[0]:
                        best = (d, s, reversed_)
            d, s, reversed_ = best
            pool.remove(s)
            travel += d
            here = s[2] if reversed_ else s[3]
            print(s[0], reversed_)
    print("travel %.6f" % travel)


if __name__ == "__main__":
    main(sys.argv[1])
