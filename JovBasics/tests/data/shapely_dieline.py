#!/usr/bin/env python3
"""Independent judgement of a cleaned die-line graph.

Input lines: "in x1 y1 x2 y2 type" (the drawn strokes) and "out x1 y1 x2 y2 type" (the cleaned
segments). The drawing lies on whole millimetres with sub-tolerance noise, so rounding to 0.01
puts every stroke end on its design point; shapely then nodes the rounded strokes.
Writes one line to the output file:
  crossings=N equal=0|1 nodes_ours=N nodes_shapely=N nodes_equal=0|1 chains_ours=N chains_shapely=N
crossings: pairs of cleaned segments meeting anywhere but at a shared end point.
equal: the cleaned segments cover exactly the closed circuits of the noded strokes (the noded
graph with dangling branches pruned away), compared after rounding.
nodes: points where the degree is not 2; chains: lines after merging through degree-2 points.
"""
import sys
import warnings
from collections import defaultdict

from shapely.geometry import LineString, MultiLineString, Point
from shapely.ops import linemerge, unary_union
from shapely.strtree import STRtree


def rounded(p):
    return (round(p[0], 2) + 0.0, round(p[1], 2) + 0.0)


def read(path):
    strokes, cleaned = [], []
    with open(path) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            seg = ((float(w[1]), float(w[2])), (float(w[3]), float(w[4])))
            (strokes if w[0] == "in" else cleaned).append(seg)
    return strokes, cleaned


def crossings(cleaned):
    lines = [LineString(s) for s in cleaned]
    index = {id(g): i for i, g in enumerate(lines)}
    tree = STRtree(lines)
    bad = 0
    for i, g in enumerate(lines):
        for h in tree.query(g):
            j = index[id(h)]
            if j <= i or not g.intersects(h):
                continue
            shared = set(cleaned[i]) & set(cleaned[j])
            x = g.intersection(h)
            if not (x.geom_type == "Point" and (x.x, x.y) in shared):
                bad += 1
    return bad


def prune(edges):
    """Removes dangling edges until every point has degree 0 or at least 2."""
    edges = [e for e in edges if e[0] != e[1]]
    alive = [True] * len(edges)
    at = defaultdict(list)
    for k, (a, b) in enumerate(edges):
        at[a].append(k)
        at[b].append(k)
    degree = {p: len(v) for p, v in at.items()}
    ends = [p for p, d in degree.items() if d == 1]
    while ends:
        p = ends.pop()
        if degree[p] != 1:
            continue
        k = next(k for k in at[p] if alive[k])
        alive[k] = False
        for q in edges[k]:
            degree[q] -= 1
            if degree[q] == 1:
                ends.append(q)
    return [e for k, e in enumerate(edges) if alive[k]]


def nodes(edges):
    degree = defaultdict(int)
    for a, b in edges:
        degree[a] += 1
        degree[b] += 1
    return {p for p, d in degree.items() if d != 2}


def chains(edges):
    merged = linemerge(MultiLineString([LineString(e) for e in edges]))
    return len(merged.geoms) if merged.geom_type == "MultiLineString" else (0 if merged.is_empty else 1)


def main():
    warnings.filterwarnings("ignore")
    strokes, cleaned = read(sys.argv[1])
    noded = unary_union([LineString([rounded(a), rounded(b)]) for a, b in strokes])
    pieces = list(noded.geoms) if noded.geom_type == "MultiLineString" else [noded]
    edges = []
    for piece in pieces:
        c = [rounded(p) for p in piece.coords]
        edges.extend(zip(c[:-1], c[1:]))
    theirs = prune(edges)
    ours = [(rounded(a), rounded(b)) for a, b in cleaned]
    ours_geom = unary_union([LineString(e) for e in ours])
    theirs_geom = unary_union([LineString(e) for e in theirs])
    equal = ours_geom.equals(theirs_geom)
    n_ours, n_theirs = nodes(ours), nodes(theirs)
    with open(sys.argv[2], "w") as out:
        out.write("crossings=%d equal=%d nodes_ours=%d nodes_shapely=%d nodes_equal=%d chains_ours=%d chains_shapely=%d\n"
                  % (crossings(cleaned), int(equal), len(n_ours), len(n_theirs), int(n_ours == n_theirs),
                     chains(ours), chains(theirs)))


if __name__ == "__main__":
    main()
