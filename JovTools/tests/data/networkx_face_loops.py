#!/usr/bin/env python3
"""Checks the shortest face loops found through each face against networkx.

argv[1]: the face-adjacency graph, one edge "a b" per line (face ids).
argv[2]: the loops found, one line per face: the face id, then each loop as comma-separated ids.
Exits 0 when, for every face, the loops are exactly the shortest simple cycles (of at least
three faces, compared as sets of faces) through it; prints the differences and exits 1 otherwise.
"""
import sys

import networkx as nx


def main():
    graph = nx.Graph()
    with open(sys.argv[1]) as f:
        for line in f:
            a, b = line.split()
            graph.add_edge(int(a), int(b))
    found = {}
    with open(sys.argv[2]) as f:
        for line in f:
            fields = line.split()
            found[int(fields[0])] = {frozenset(int(i) for i in loop.split(",")) for loop in fields[1:]}

    cycles = {frozenset(c) for c in nx.simple_cycles(graph.to_directed()) if len(c) >= 3}
    ok = True
    for node in graph.nodes:
        through = [c for c in cycles if node in c]
        shortest = min((len(c) for c in through), default=None)
        expected = {c for c in through if len(c) == shortest}
        if found.get(node, set()) != expected:
            ok = False
            print("face", node, "found", sorted(map(sorted, found.get(node, set()))),
                  "networkx", sorted(map(sorted, expected)))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
