#!/usr/bin/env python3
"""Writes the seeds of the insertion fuzz target into Insertion/ beside it: the catalogue of the
peer (catalogue_peer.py) with insertions of its two slots, and each fixture drawing of the V8 peer
(v8_peer.py) with a paste, a mirrored and a turned insertion, packed as the target reads its
input: the reader byte, the 36-byte insertion record, a uint32 length and the ".CD" file or the
drawing, then the text file."""
import os
import struct
import sys
import tempfile

sys.dont_write_bytecode = True

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))
import catalogue_peer  # noqa: E402
import v8_peer  # noqa: E402

RECORD = struct.Struct("<h7f3h")


def insertion(kind, x, y, angle, size, scale, attribute=1, layer=1, text=0):
    return RECORD.pack(kind, x, y, angle, size, scale, 0.0, 0.0, attribute, layer, text)


def seed(name, reader, record, first, texts):
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([reader]) + record + struct.pack("<I", len(first)) + first + texts)


out = os.path.join(here, "Insertion")
os.makedirs(out, exist_ok=True)
for old in os.listdir(out):
    os.remove(os.path.join(out, old))
with tempfile.TemporaryDirectory() as work:
    catalogue_peer.write(work)
    cd = open(os.path.join(work, "fixture.cd"), "rb").read()
    ct = open(os.path.join(work, "fixture.ct"), "rb").read()
    seed("catalogue-mirrored", 0, insertion(102, 10, 20, 0, -50, 0, 6, 4), cd, ct)
    seed("catalogue-turned", 0, insertion(105, 0, 0, 90, 0, 80), cd, ct)
    v8_peer.write_fixtures(work)
    for name in sorted(os.listdir(work)):
        base, ext = os.path.splitext(name)
        if ext not in (".DES", ".des"):
            continue
        drawing = open(os.path.join(work, name), "rb").read()
        path = v8_peer.find_ignoring_case(os.path.join(work, base + ".TXT"))
        texts = open(path, "rb").read() if path else b""
        seed(base + "-paste", 1, insertion(5000, 0, 0, 0, 1, 1), drawing, texts)
        seed(base + "-mirrored", 1, insertion(0, 10, 0, 0, 1, -2), drawing, texts)
        seed(base + "-turned", 1, insertion(99, 5, 5, 30, 1, 1.5), drawing, texts)
