#!/usr/bin/env python3
"""Writes the seeds of the structure-file fuzz target into StructureFiles/ beside it.

Each seed is one selector byte (0 structure file, 1 beam model, 2 IGES) and the file or files: a structure
file of every object kind with its offsets right, and damaged ones (offsets past the end, huge
counts, a name without its end); a beam model (the COO file as a little-endian uint32 length and
its bytes, then the INC file) of every element type, and a damaged one; the IGES fixture of the
tests in both line ends, and damaged ones (a Hollerith string without end, huge counts, a
terminate record without its counts)."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "StructureFiles")
os.makedirs(here, exist_ok=True)


def write(name, selector, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(bytes([selector]) + data)


def iac(objects):
    """objects: (code, name, [section bytes]); offsets computed, fixed width heads."""
    out = b""
    table = []
    for code, name, sections in objects:
        table.append((code, len(out)))
        head = name + b" %d " % len(sections)
        at = len(out) + len(head) + (len(sections) + 1) * 9 + 2
        for s in sections:
            head += b"%8d " % at
            at += len(s)
        head += b"%8d " % (at + 2)
        out += head + b"\r\n" + b"".join(sections) + b"\r\n"
    lst = len(out)
    out += b"LISTE\r\n"
    table.append((9999, len(out)))
    out += b"".join(b"%d %d " % t for t in table)
    out += b"\r\n\r\nNBOBJ %d %d\r\n" % (len(table), lst)
    return out


nodes9 = b"NOE 9\r\n" + b"".join(b"%d n%d %d 0 0\r\n" % (i, i, i) for i in range(9))
good = iac([
    (200, b"BRISE", [b"ATT 1 1 1 0 0 -1 -1 -1 0.3 1.00 1.00 1.00\r\n", b"NOM \x9cdeck beam\x9c\r\n",
                     b"ATR 2 0 3 1\r\n", b"COD 1\r\n", b"NOE 2\r\n0.000 0.000 0.000\r\n10.000 0.000 0.000\r\n"]),
    (201, b"MEMBER", [b"NOM M\r\n", b"TYP X\r\n", b"IDE 3\r\n", b"NOE 2\r\n1 1 0 0 0\r\n2 2 1 1 1\r\n"]),
    (210, b"ELFACET", [b"NOM F\r\n", b"TYP COQ8\r\n", nodes9]),
    (210, b"ELFACET", [b"TYP SIP8\r\n", b"BAD\r\n"]),
    (999, b"ENVELOPPE", [b"BOX -1 1 -2 2 0 0\r\n"]),
])
write("iac", 0, good)
write("iac-far-offset", 0, good.replace(b"200 0 ", b"200 999999 "))
write("iac-huge-counts", 0, iac([(200, b"BRISE", [b"NOE 2000000000\r\n1 2 3\r\n"]),
                                 (201, b"MEMBER", [b"NOE 99999999\r\n"])]))
write("iac-open-name", 0, iac([(200, b"BRISE", [b"NOM \x9cno end\r\n"])]))
write("iac-truncated", 0, good[: len(good) // 2] + good[-20:])


def beam(coo, inc):
    return struct.pack("<I", len(coo)) + coo + inc


title = b" DORVEL - TALMERO RELEASE 4.51  . CREATED BY DORVEL - JOVALEN JOVGEOM RELEASE 1.0\r\n"
coo = title + b"".join(b"%10d %15.7E %15.7E %15.7E\r\n" % (i, i, -i, 0.0) for i in range(1, 10))
inc = title + (b"%10d%10d%10d%10d\r\n" % (1, 431, 1, 2) + b"%10d%10d%10d%10d\r\n" % (2, 21, 2, 3)
               + b"%10d%10d%10d%10d%10d%10d\r\n" % (3, 104, 1, 2, 3, 4)
               + b"%10d%10d" % (4, 108) + b"".join(b"%10d" % i for i in range(1, 9)) + b"\r\n"
               + b"%10d%10d%10d\r\n" % (5, 1, 1) + b"%10d%10d%10d%10d%10d%10d\r\n" % (6, 432, 1, 2, 3, 4))
write("beam", 1, beam(coo, inc))
write("beam-damaged", 1, beam(b"t\n30000 1 1 1\n-1 1e39 nan 0\n1 1 1\n", b"t\n1 431 1 30000\n2 108 1\n99999999999 21 1 1\n"))

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "views.igs"), "rb") as f:
    views = f.read()
write("iges-crlf", 2, views)
write("iges-lf", 2, views.replace(b"\r\n", b"\n"))


def record(text, letter, seq):
    return text.ljust(72).encode() + b"%c%7d\n" % (ord(letter), seq)


write("iges-damaged", 2, record("", "S", 1) + record("", "G", 1)
      + record("     106       1       0       1      99       7      99", "D", 1)
      + record("     106       0       3 9999999      63", "D", 2)
      + record("106,3,99999999,99H,;" + "1" * 40 + "       1", "P", 1)
      + record("S      1G      1D      2P9999999", "T", 1))
write("iges-no-counts", 2, views[:-82] + b"X" * 80 + b"\r\n")
