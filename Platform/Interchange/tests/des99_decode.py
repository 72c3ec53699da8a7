#!/usr/bin/env python3
"""Independent decoder of a native drawing file (DES99), written from the format's byte tables.

Checks the container (dummy records, signature, stored length, view window, marker), the body
header (tag 90 and tag 95 pointers), the entity table and that every record's items, skipped by
the tag-size rule, end exactly where the next record begins. Prints one line per finding and a
last line "types <type codes in table order>", on standard output and, when a second argument
is given, into that file; exits 1 on the first inconsistency.
"""
import struct
import sys

SIGNATURE = "FicDes99, JOVALEN est une marque déposée.".encode("cp1252")
DUMMIES = [
    (1001, (-197.094, -110.0, 197.094, 110.0, 0, 0, 0), (4, 0, 0)),
    (0, (10.0, 10.0, 0, 0, 0, 0, 0), (0, 0, 0)),
    (1, (0, 0, 45.0, 141.421, 0, 0, 0), (33, 1, 0)),
    (1, (0, 0, 135.0, 141.421, 0, 0, 0), (33, 1, 0)),
]


LINES = []


def report(line):
    print(line)
    LINES.append(line)


def fail(msg):
    report("FAIL " + msg)
    finish()
    sys.exit(1)


def finish():
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w") as out:
            out.write("\n".join(LINES) + "\n")


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def skip_item(data, pos, tag, record_type):
    """Position after the payload of the item whose tag byte was at pos - 1."""
    if record_type == 1000:
        if tag == 247:
            return pos + 4
        if tag == 241:
            (n,) = struct.unpack_from("<i", data, pos)
            return pos + 4 + 19 * n
        if tag == 245:
            (m,) = struct.unpack_from("<i", data, pos)
            return pos + 4 + 9 * m
    if tag < 100:
        return pos + 4
    if tag < 150:
        return pos + 2
    if tag < 200:
        return pos + 1
    (n,) = struct.unpack_from("<I", data, pos)
    return pos + 4 + n


def main(path):
    data = open(path, "rb").read()
    if len(data) < 206:
        fail("shorter than the container header")
    for i, (kind, fs, As) in enumerate(DUMMIES):
        rec = struct.unpack_from("<h7f3h", data, 36 * i)
        if rec[0] != kind or list(rec[8:]) != list(As):
            fail("dummy record %d" % (i + 1))
        if any(a != f32(b) for a, b in zip(rec[1:8], fs)):
            fail("dummy record %d values" % (i + 1))
    if data[144:185] != SIGNATURE:
        fail("signature")
    report("signature ok e9=%d" % data[144:185].count(0xE9))
    (stored,) = struct.unpack_from("<I", data, 185)
    if stored != len(data):
        fail("stored length %d differs from size %d" % (stored, len(data)))
    report("stored length %d" % stored)
    marker = data[205]
    body = 462 if marker == 0xFE else 206
    report("body at %d" % body)

    pos = body
    tag90_value = None
    while True:
        tag = data[pos]
        pos += 1
        if tag == 95:
            tag95_pos = pos - 1
            (table_offset,) = struct.unpack_from("<I", data, pos)
            pos += 4
            break
        if tag == 90:
            (tag90_value,) = struct.unpack_from("<I", data, pos)
            pos += 4
        elif tag == 92:
            pos += 4
        elif tag in (200, 201, 202):
            (n,) = struct.unpack_from("<I", data, pos)
            pos += 4 + n
        elif tag in (203, 204):
            d, mo, y, h, mi, s = struct.unpack_from("<6i", data, pos)
            if not (1 <= d <= 31 and 1 <= mo <= 12 and y >= 1970 and 0 <= h <= 23 and 0 <= mi <= 59 and 0 <= s <= 59):
                fail("date out of range")
            pos += 24
    if tag90_value != tag95_pos:
        fail("tag 90 value %s is not the tag 95 position %d" % (tag90_value, tag95_pos))
    report("tag 95 at %d" % tag95_pos)
    if data[table_offset] != 255:
        fail("no table at %d" % table_offset)
    (n,) = struct.unpack_from("<I", data, table_offset + 1)
    pairs = [struct.unpack_from("<iI", data, table_offset + 5 + 8 * i) for i in range(n)]
    if table_offset + 5 + 8 * n != len(data):
        fail("the file does not end after the table")
    if pairs[0][0] != 5000 or pairs[0][1] != pos:
        fail("first pair is not the group and layer block right after the header")
    if pairs[-1] != (0, table_offset):
        fail("last pair is not (0, table offset)")
    report("table at %d with %d pairs" % (table_offset, n))

    for (rtype, off), (_, end) in zip(pairs, pairs[1:]):
        if data[off] != 1 or struct.unpack_from("<i", data, off + 1)[0] != rtype:
            fail("record at %d does not open with tag 1 and type %d" % (off, rtype))
        p = off + 5
        if rtype == 5000:
            for _table in range(2):
                (count,) = struct.unpack_from("<I", data, p)
                p += 4
                for _ in range(count):
                    (ln,) = struct.unpack_from("<I", data, p + 1)
                    p += 5 + ln
        else:
            while p < end:
                tag = data[p]
                if tag in (1, 255):
                    fail("tag %d inside the record at %d" % (tag, off))
                p = skip_item(data, p + 1, tag, rtype)
        if p != end:
            fail("record at %d ends at %d, the next begins at %d" % (off, p, end))
    report("types " + " ".join(str(t) for t, _ in pairs[:-1]))
    finish()


if __name__ == "__main__":
    main(sys.argv[1])
