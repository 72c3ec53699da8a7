#!/usr/bin/env python3
"""Writes the seeds of the V8 drawing fuzz target into V8Drawing/ beside it: each fixture drawing
of the peer writer (v8_peer.py) packed as the target reads its input: a uint32 length and the
drawing, a uint32 length and the text companion, a uint32 length and the bridge companion, then
the profile table."""
import os
import struct
import sys
import tempfile

sys.dont_write_bytecode = True

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))
import v8_peer  # noqa: E402

out = os.path.join(here, "V8Drawing")
os.makedirs(out, exist_ok=True)
for old in os.listdir(out):
    os.remove(os.path.join(out, old))
with tempfile.TemporaryDirectory() as work:
    v8_peer.write_fixtures(work)
    for name in sorted(os.listdir(work)):
        base, ext = os.path.splitext(name)
        if ext != ".DES" and ext != ".des":
            continue

        def read(e):
            path = v8_peer.find_ignoring_case(os.path.join(work, base + e))
            return open(path, "rb").read() if path else b""

        drawing, texts, bridges, profiles = read(".DES"), read(".TXT"), read(".PON"), read(".PRF")
        with open(os.path.join(out, base), "wb") as f:
            for part in (drawing, texts, bridges):
                f.write(struct.pack("<I", len(part)) + part)
            f.write(profiles)
