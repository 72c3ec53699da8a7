#!/usr/bin/env python3
"""Writes the seed drawing files of the native drawing fuzz target into NativeDrawing/ beside it.

Each seed is a whole native drawing file: container header, body and table; some are damaged on
purpose (stored length 0, a cut table, a date out of range)."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "NativeDrawing")
SIGNATURE = "FicDes99, JOVALEN est une marque déposée.".encode("cp1252")
DUMMIES = [
    (1001, (-197.094, -110.0, 197.094, 110.0, 0, 0, 0), (4, 0, 0)),
    (0, (10.0, 10.0, 0, 0, 0, 0, 0), (0, 0, 0)),
    (1, (0, 0, 45.0, 141.421, 0, 0, 0), (33, 1, 0)),
    (1, (0, 0, 135.0, 141.421, 0, 0, 0), (33, 1, 0)),
]


def f32(tag, v):
    return bytes([tag]) + struct.pack("<f", v)


def i32(tag, v):
    return bytes([tag]) + struct.pack("<i", v)


def text(tag, s):
    b = s.encode("cp1252")
    return bytes([tag]) + struct.pack("<I", len(b)) + b


COMMON = f32(2, 1.5) + f32(3, -2.0) + f32(4, 30.0) + f32(5, 10.0) + bytes([150, 1, 151, 2, 152, 1, 153, 0])


def assoc(*targets):
    return bytes([200]) + struct.pack("<II", 5 * len(targets) + 4, len(targets)) + b"".join(
        bytes([k]) + struct.pack("<i", n) for k, n in targets)


def date(tag, d=1, mo=2, y=2021):
    return bytes([tag]) + struct.pack("<6i", d, mo, y, 10, 20, 30)


def body(records, start, bad_date=False):
    """records: (type, items) pairs; start: the file offset where the body begins."""
    head = bytes([90]) + b"\0\0\0\0" + text(200, "Soci\xe9t\xe9") + text(201, "") + text(202, "") + i32(92, 3)
    head += date(203, mo=13 if bad_date else 2) + date(204)
    head = head[:1] + struct.pack("<I", start + len(head)) + head[5:]
    out = bytearray(head + bytes([95]) + b"\0\0\0\0")
    table = []
    block = struct.pack("<I", 1) + bytes([1]) + struct.pack("<I", 7) + "D\xe9coupe".encode("cp1252")
    block += struct.pack("<I", 1) + bytes([2]) + struct.pack("<I", 2) + b"L2"
    for rtype, items in [(5000, block)] + records:
        table.append((rtype, start + len(out)))
        # A record may hold a body of its own, whose offsets count from the file's start.
        out += i32(1, rtype) + (items(start + len(out) + 5) if callable(items) else items)
    table_at = start + len(out)
    out[len(head) + 1:len(head) + 5] = struct.pack("<I", table_at)
    table.append((0, table_at))
    out += bytes([255]) + struct.pack("<I", len(table)) + b"".join(struct.pack("<iI", t, o) for t, o in table)
    return bytes(out)


def drawing(records, matrices=False, stored=None, bad_date=False):
    head = b"".join(struct.pack("<h7f3h", k, *fs, *a) for k, fs, a in DUMMIES) + SIGNATURE
    head += b"\0\0\0\0" + struct.pack("<4f", -10, -10, 10, 10)
    head += bytes([0xFE]) + struct.pack("<32d", *range(32)) if matrices else bytes([0xFD])
    data = head + body(records, len(head), bad_date)
    length = len(data) if stored is None else stored
    return data[:185] + struct.pack("<I", length) + data[189:]


bridges = bytes([217]) + struct.pack("<If", 12, 1.0) + struct.pack("<2f", 2.0, 0.5)
perforation = bytes([170, 170, 71]) + struct.pack("<i", 3) + bytes([72]) + struct.pack("<i", 2)
segment = (1, COMMON + assoc((1, 4)) + bridges + perforation)
arc = (5, COMMON + assoc((2, 3)) + f32(11, -40.0))
nurbs = (1000, COMMON + i32(247, 2) + bytes([241]) + struct.pack("<i", 3) + b"".join(
    bytes([242]) + struct.pack("<f", x) + bytes([243]) + struct.pack("<f", y) + bytes([244]) + struct.pack("<d", 1.0)
    for x, y in ((0, 0), (5, 8), (10, 0))) + bytes([245]) + struct.pack("<i", 2) + b"".join(
    bytes([246]) + struct.pack("<d", k) for k in (0.0, 1.0)))
text_record = (34, COMMON + f32(18, 0.0) + bytes([154, 1]) + text(216, "\xc9tiquette") + text(225, "") +
               i32(61, 0) + i32(62, 400))
facet = (210, bytes([150, 1, 151, 2, 152, 1, 153, 0]) + text(222, "F1") + text(223, "PLAQUE") + i32(57, 1) +
         text(224, "N1") + f32(58, 1.0) + f32(59, 2.0) + f32(60, 3.0))
bezier = (7, COMMON + i32(65, 1) + b"".join(f32(t, 1.0) for t in (66, 66, 67, 67, 68, 68, 69, 69)))
three_d = (8001, bytes([230]) + struct.pack("<I", 3) + bytes([1, 255, 1]))
picture = (69, COMMON + f32(54, 10.0) + f32(55, 20.0) + text(221, "absent.bmp"))
mark = (72, b"")
everything = [segment, arc, nurbs, text_record, facet, bezier, three_d, picture, mark]
pose = (16, COMMON + f32(38, 100.0) + f32(39, 0.0) + bytes([156, 1]))


def sub_drawing(records):
    """A sub-drawing record whose body after tag 213 holds records (sub-drawings among them)."""
    prefix = (COMMON + i32(12, 0) + i32(13, 1) + i32(14, 2) + i32(15, 5) + f32(16, 1.0) + i32(17, 0) +
              text(210, "A\\B\\") + text(211, "part.des") + text(212, "NIV= 2") + bytes([215]) +
              struct.pack("<I4f", 16, 0, 0, 10, 10) + bytes([213]))
    return (1001, lambda at: prefix + body(records, at + len(prefix)))

seeds = {
    "empty.des": drawing([]),
    "segments.des": drawing([segment, arc]),
    "everything.des3": drawing(everything, matrices=True),
    "stored-zero.des": drawing(everything, stored=0),
    "bad-date.des": drawing([segment], bad_date=True),
}
seeds["pose.des"] = drawing([segment, pose])
seeds["nested-sub-drawing.des"] = drawing([sub_drawing([segment, sub_drawing([arc, pose])]), text_record])
seeds["cut-table.des"] = seeds["segments.des"][:-6]
seeds["cut-record.des"] = drawing(everything, stored=0)[:400]

os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
