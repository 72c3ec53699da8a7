#!/usr/bin/env python3
"""Prints the include graph between JovGEOM's core folders and every include that climbs.

Usage: folder-layers.py [--root JovGEOM] [--order F1,F2,...] [--list] [--check]

A core folder is one without a CMakeLists.txt of its own. An include "<Folder/Name.h>" or a
quoted include that resolves into another folder's include/ is an edge from the including
folder to that folder. Only include/ and src/ count: the tests link the whole core.
--order names the folders from the bottom; without it the order is read from the layer list in
JovGEOM/CMakeLists.txt (the lines "jov_geom_layer(<Name> <Folder>...)"), where folders of one
layer may include each other. --list prints each climbing include; --check exits 1 when any
include climbs, a folder is in no layer or folders form a cycle (within a layer too).
"""
import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def core_folders(root):
    out = []
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if os.path.isdir(path) and not os.path.exists(os.path.join(path, "CMakeLists.txt")) \
                and os.path.isdir(os.path.join(path, "include")):
            out.append(name)
    return out


def headers_of(root, folders):
    """Maps an include spelling "Folder/Name.h" to its folder."""
    owner = {}
    for f in folders:
        base = os.path.join(root, f, "include")
        for dirpath, _, files in os.walk(base):
            for n in files:
                rel = os.path.relpath(os.path.join(dirpath, n), base)
                owner[rel] = f
    return owner


def edges(root, folders, owner):
    found = defaultdict(list)  # (from, to) -> [(file, line, include)]
    for f in folders:
        for sub in ("include", "src"):
            base = os.path.join(root, f, sub)
            for dirpath, _, files in os.walk(base):
                for n in sorted(files):
                    if not n.endswith((".h", ".hpp", ".cpp", ".inc")):
                        continue
                    path = os.path.join(dirpath, n)
                    with open(path, encoding="utf-8", errors="replace") as fh:
                        for no, line in enumerate(fh, 1):
                            m = INCLUDE.match(line)
                            if not m:
                                continue
                            to = owner.get(m.group(1))
                            if to and to != f:
                                found[(f, to)].append((os.path.relpath(path, root), no, m.group(1)))
    return found


def sccs(nodes, adj):
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(adj[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            out.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in nodes:
        if v not in index:
            visit(v)
    return out


def layers_from_cmake(root):
    text = open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8").read()
    layers = []
    for m in re.finditer(r'^\s*jov_geom_layer\(\s*(\w+)((?:\s+[A-Za-z]\w*)+)\s*\)', text, re.M):
        names = m.group(2).split()
        layers.append([n for n in names if n not in ("LINKS",)])
    return layers


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(here, "..", "JovGEOM"))
    ap.add_argument("--order", help="comma-separated folders from the bottom (each its own layer)")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    root = os.path.normpath(a.root)
    folders = core_folders(root)
    owner = headers_of(root, folders)
    found = edges(root, folders, owner)

    if a.order:
        layers = [[f] for f in a.order.split(",")]
    else:
        layers = layers_from_cmake(root)
    level = {}
    for i, layer in enumerate(layers):
        for f in layer:
            level[f] = i
    missing = [f for f in folders if f not in level]

    adj = defaultdict(set)
    for (f, t) in found:
        adj[f].add(t)
    comps = [c for c in sccs(folders, adj) if len(c) > 1]
    pairs = sorted({tuple(sorted(p)) for p in found if (p[1], p[0]) in found})

    print("folder include graph (from -> to: includes):")
    for (f, t) in sorted(found):
        print(f"  {f} -> {t}: {len(found[(f, t)])}")
    print(f"cycles (folders in one strongly connected group): {len(comps)}")
    for c in comps:
        print("  " + " ".join(c))
    print(f"folder pairs including each other: {len(pairs)}")
    for p in pairs:
        print(f"  {p[0]} <-> {p[1]}")

    up = {p: v for p, v in found.items() if p[0] in level and p[1] in level and level[p[1]] > level[p[0]]}
    n_up = sum(len(v) for v in up.values())
    print("order from the bottom: " + " | ".join(" ".join(l) for l in layers))
    if missing:
        print("folders in no layer: " + " ".join(missing))
    print(f"climbing includes: {n_up} in {len(up)} folder pairs")
    for (f, t) in sorted(up):
        print(f"  {f} -> {t}: {len(up[(f, t)])}")
        if a.list:
            for file, no, inc in up[(f, t)]:
                print(f"      {file}:{no}: {inc}")
    if a.check and (n_up or missing or comps):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
