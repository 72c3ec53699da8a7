#!/usr/bin/env python3
"""Writes the seed record bodies of the entity-record fuzz target into this folder.

Each seed is: one control byte (bit 0: read mode 2, bit 1: record end inside the bytes, bits 2 to 7:
1 a point, 2 an area marker, 3 a useful surface, 4 a board format, 5 a die board, 6 to 13 the
dimension kinds, 14 an arc, 15 an ellipse, 16 a text, 17 a title-block text, 18 a Bezier chain,
30 a hatch, 31 a profile, 32 a sub-drawing, 33 a pose, 34 a questionnaire, else a segment), one distance byte, then a record body as it follows an entity's type code."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "EntityRecord")


def f32(tag, v):
    return bytes([tag]) + struct.pack("<f", v)


common = f32(2, 1.5) + f32(3, -2.0) + f32(4, 90.0) + f32(5, 10.0) + bytes([150, 4, 151, 3, 152, 7, 153, 1])
associations = bytes([200]) + struct.pack("<II", 3 * 5 + 4, 3) + b"".join(
    bytes([k]) + struct.pack("<i", n) for k, n in ((5, 3), (1, 4), (200, 7)))
perforation = bytes([170, 170, 71]) + struct.pack("<i", 3) + bytes([72]) + struct.pack("<i", 2)
bridges = bytes([217]) + struct.pack("<If", 2 * 8 + 4, 2.0) + struct.pack("<4f", 0.2, 5.0, 0.6, 3.0)
oversized_bridges = bytes([217]) + struct.pack("<If", 8 + 4, 1e9) + struct.pack("<2f", 0.5, 1.0)
skipped = bytes([60, 1, 2, 3, 4, 120, 1, 2, 180, 1, 230]) + struct.pack("<I", 3) + b"abc"
dimension = (bytes([20]) + struct.pack("<i", 1) + bytes([21]) + struct.pack("<i", 1) + f32(23, 30.0) +
             bytes([155, 2, 101, 2, 0]) + f32(27, 1.0) + bytes([217]) + struct.pack("<I", 3) + b"%L\xb0")
arrow_style = bytes([28]) + struct.pack("<i", 2)


def counted(tag, data):
    return bytes([tag]) + struct.pack("<I", len(data)) + data


text = (f32(18, 15.0) + bytes([154, 2]) + counted(216, b"A\xb0\xe9\r\nB") + counted(225, b"Liberation Sans") +
        bytes([61]) + struct.pack("<i", 1) + bytes([62]) + struct.pack("<i", 700))
link = bytes([19]) + struct.pack("<i", 4)


def bezier_pieces(*pieces):
    return bytes([65]) + struct.pack("<i", len(pieces)) + b"".join(
        f32(tag, v) for piece in pieces for tag, (x, y) in zip((66, 67, 68, 69), piece) for v in (x, y))

def hatch_boundary(pieces, count=None):
    n = len(pieces) if count is None else count
    return bytes([248]) + struct.pack("<II", 21 * n + 4, len(pieces)) + b"".join(
        struct.pack("<iB4f", 0, 1, *p) for p in pieces)


square = [(0, 0, 10, 0), (10, 0, 10, 10), (10, 10, 0, 10), (0, 10, 0, 0)]
hatch = (f32(35, 45.0) + f32(36, 5.0) + bytes([37]) + struct.pack("<i", 2) + hatch_boundary(square) +
         bytes([249]) + struct.pack("<I6f", 24, 0.7071, 0.7071, -7.1, 0.0, 7.1, 14.2))


def questions(count, triples):
    return bytes([29]) + struct.pack("<i", count) + b"".join(
        counted(218, q) + counted(219, a) + bytes([30]) + struct.pack("<i", n) for q, a, n in triples)


two_questions = ((b"Longueur /v mm", b"120", 7), (b"Client", b"Caf\xe9", -1))


seeds = {
    "common.bin": bytes([0, 0]) + common,
    "associations.bin": bytes([1, 0]) + common + associations,
    "perforation.bin": bytes([0, 0]) + common + perforation + skipped,
    "short-end.bin": bytes([2, 3]) + common + associations + perforation,
    "bridges.bin": bytes([0, 0]) + common + bridges + perforation,
    "oversized-bridges.bin": bytes([1, 0]) + common + oversized_bridges + f32(5, 3.4028234663852886e38),
    "point.bin": bytes([4, 0]) + common + associations + perforation,
    "distance.bin": bytes([11 << 2, 0]) + common + associations + dimension,
    "arrow.bin": bytes([(13 << 2) | 1, 0]) + common + arrow_style + dimension,
    "arrow-short-text.bin": bytes([13 << 2, 0]) + common + bytes([217]) + struct.pack("<I", 1000) + b"ab",
    "surface.bin": bytes([8, 0]) + common + f32(31, 1234.5) + skipped,
    "useful-surface.bin": bytes([12, 0]) + common + associations,
    "board-format.bin": bytes([16, 0]) + common + b"".join(f32(47 + i, 10.0 * i) for i in range(7)),
    "die-board.bin": bytes([20, 2]) + common + b"".join(f32(40 + i, 10.0 * i) for i in range(7)),
    "arc.bin": bytes([14 << 2, 0]) + common + bridges + perforation + f32(11, -90.0),
    "ellipse.bin": bytes([15 << 2, 0]) + common + f32(32, 60.0) + f32(33, 1e30) + f32(34, 0.5) + perforation,
    "text.bin": bytes([16 << 2, 0]) + common + associations + text,
    "text-link-skipped.bin": bytes([(16 << 2) | 1, 0]) + common + link + text,
    "title-block-text.bin": bytes([17 << 2, 0]) + common + link + text,
    "text-zero-byte.bin": bytes([17 << 2, 0]) + common + counted(216, b"ab\0cd") + counted(225, b""),
    "text-count-past-end.bin": bytes([16 << 2, 0]) + common + bytes([225]) + struct.pack("<I", 0xFFFFFFF0) + b"Ar",
    "bezier.bin": bytes([18 << 2, 0]) + common + bridges + bezier_pieces(((0, 0), (10, 0), (3, 5), (7, 5))) +
                  bezier_pieces(((10, 0), (20, 10), (13, 0), (20, 5))) + bytes([65]) + struct.pack("<i", 1000),
    "hatch.bin": bytes([30 << 2, 0]) + common + associations + hatch,
    "hatch-long-frame.bin": bytes([(30 << 2) | 1, 0]) + common + bytes([249]) + struct.pack("<I7f", 28, *range(7)),
    "hatch-bad-count.bin": bytes([30 << 2, 0]) + common + hatch_boundary(square, count=1000),
    "profile.bin": bytes([31 << 2, 0]) + common + associations + bytes([10]) + struct.pack("<i", 2),
    "pose.bin": bytes([33 << 2, 0]) + common + f32(38, 50.0) + f32(39, -60.0) + bytes([156, 2]),
    "sub-drawing-no-body.bin": bytes([32 << 2, 0]) + common + b"".join(
        bytes([t]) + struct.pack("<i", v) for t, v in ((12, 0), (13, 1), (14, 2), (15, 5))) + f32(16, 2.0) +
        counted(210, b"A\\B\\") + counted(211, b"part.des") + counted(212, b"NIV= 3") +
        counted(215, struct.pack("<4f", 0, 0, 100, 50)) + bytes([214]),
    "questionnaire.bin": bytes([34 << 2, 0]) + common + associations + questions(2, two_questions),
    "questionnaire-empty.bin": bytes([34 << 2, 0]) + common + questions(0, ()),
    "questionnaire-count-250.bin": bytes([(34 << 2) | 1, 0]) + common + questions(250, two_questions),
    "questionnaire-count-negative.bin": bytes([34 << 2, 0]) + common + questions(-1, two_questions),
    "questionnaire-stray-tag.bin": bytes([34 << 2, 0]) + common + bytes([29]) + struct.pack("<i", 1) +
                                   counted(218, b"Q") + f32(2, 5.0) + bytes([30]) + struct.pack("<i", 3),
    "questionnaire-cut.bin": bytes([(34 << 2) | 2, 4]) + common + questions(2, two_questions),
    "sub-drawing-text-past-end.bin": (bytes([(32 << 2) | 1, 0]) + common + bytes([211]) +
                                      struct.pack("<I", 0xFFFFFF00) + b"ab"),
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as out:
        out.write(data)
