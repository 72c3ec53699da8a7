#!/usr/bin/env python3
"""Writes the seeds of the catalogue items fuzz target into CatalogueItems/ beside it: the
catalogue of the peer (catalogue_peer.py), cut short, without texts and empty, packed as the target
reads its input: a uint32 length and the ".CD" file, then the ".CT" file."""
import os
import struct
import sys
import tempfile

sys.dont_write_bytecode = True

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "Files", "tests"))
import catalogue_peer  # noqa: E402


def seed(name, cd, ct):
    with open(os.path.join(out, name), "wb") as f:
        f.write(struct.pack("<I", len(cd)) + cd + ct)


out = os.path.join(here, "CatalogueItems")
os.makedirs(out, exist_ok=True)
for old in os.listdir(out):
    os.remove(os.path.join(out, old))
with tempfile.TemporaryDirectory() as work:
    catalogue_peer.write(work)
    cd = open(os.path.join(work, "fixture.cd"), "rb").read()
    ct = open(os.path.join(work, "fixture.ct"), "rb").read()
    seed("whole", cd, ct)
    seed("cut-short", cd[: len(cd) // 2], ct[:100])
    seed("no-texts", cd, b"")
    seed("empty", b"", b"")
