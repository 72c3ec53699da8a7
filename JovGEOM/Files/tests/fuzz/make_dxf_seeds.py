#!/usr/bin/env python3
"""Writes the seeds of the DXF reader's fuzz targets (direct and conversion routes) into DxfReader/
beside it.

Each seed is one selector byte (bit 0 by layer, bit 2 inches, bit 1 ignored by both) and a
DXF file: the fixtures of the reader's tests written by ezdxf, and a few damaged ones (a spline
whose counts disagree with its lists, a polyline without SEQEND, a block without ENDBLK, numbers
without end, rotations and bulges no integer or float holds)."""
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "DxfReader")
os.makedirs(out, exist_ok=True)
fixtures = os.path.join(here, "..", "data", "dxf_fixtures.py")


def write(name, selector, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([selector]) + data)


with tempfile.TemporaryDirectory() as work:
    subprocess.run([sys.executable, fixtures, work], check=True)
    for name, selectors in (("shapes", (1, 2, 4)), ("blocks", (3,))):
        with open(os.path.join(work, name + ".dxf"), "rb") as f:
            data = f.read()
        for s in selectors:
            write("%s-%d" % (name, s), s, data)

head = b"0\nSECTION\n2\nENTITIES\n"
write("spline-counts", 1, head + b"0\nSPLINE\n71\n99\n72\n2\n73\n-1\n40\n1\n40\n0\n41\n0\n10\n1\n20\n2\n11\n3\n21\n4\n"
      b"0\nSPLINE\n71\n2\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n41\n-1\n41\n1\n41\n1\n10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n"
      b"20\n0\n0\nEOF\n")
write("polyline-open", 3, head + b"0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n1e38\n0\nVERTEX\n10\n1\n20\n1\n42\n-1\n"
      b"0\nVERTEX\n10\n1\n20\n1\n0\nLWPOLYLINE\n70\n129\n10\n0\n20\n0\n42\n32\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n")
write("block-open", 2, b"0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n5\n20\n5\n0\nLINE\n10\n5\n11\n6\n0\nBLOCK\n2\nB\n"
      b"0\nINSERT\n2\nA\n41\n-1\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB\n0\nINSERT\n2\nA\n50\n1e39\n0\nEOF\n")
write("rotations", 1, head + b"0\nDIMENSION\n70\n0\n50\n1e30\n13\n0\n14\n5\n0\nLWPOLYLINE\n10\n0\n20\n0\n42\n1e300\n"
      b"10\n1\n20\n0\n42\n-31.9\n10\n2\n20\n2\n0\nEOF\n")
write("numbers", 5, head + b"0\nTEXT\n1\nA\n72\n3\n10\n" + b"9" * 400 + b"\n11\n1..5\n40\nnan\n0\nDIMENSION\n70\n161\n"
      b"13\n0\n14\n1e30\n0\n3DFACE\n10\ninf\n13\n-0\n0\nCIRCLE\n40\n-1\n0\nARC\n50\n1e300\n\r\r\n0\nEOF")
