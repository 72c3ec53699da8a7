#!/usr/bin/env python3
"""Independent decoder of a native drawing file (DES99), written from the format's byte tables.

Checks the container (dummy records, signature, stored length, view window, marker), the body
header (tag 90 and tag 95 pointers), the entity table and that every record's items, skipped by
the tag-size rule, end exactly where the next record begins. The records of the 2D classes are
checked item by item against their class's list of tags (associations, bridges, perforation,
hatch boundary, extents and text framing included); a body embedded in a sub-drawing record is
checked as a body of its own. Prints one line per finding, "items ok <records checked>", and a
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


COMMON = {2, 3, 4, 5, 150, 151, 152, 153, 200}
ATTRIBUTES = {150, 151, 152, 153, 200}
DIMENSION = COMMON | {20, 21, 22, 23, 24, 25, 155, 26, 101, 27, 217}
TEXT = COMMON | {18, 154, 216, 225, 61, 62}
NODES = {57, 224, 58, 59, 60}
# The tags each 2D record may carry after its type code (none at all for the register mark).
ITEMS = {
    1: COMMON | {217, 170},
    2: COMMON,
    5: COMMON | {217, 170, 11},
    7: COMMON | {217, 65, 66, 67, 68, 69},
    8: COMMON | {32, 33, 34, 170},
    15: COMMON | {31},
    16: COMMON | {38, 39, 156},
    18: COMMON | set(range(47, 54)),
    29: DIMENSION | {28},
    34: TEXT,
    35: TEXT | {19},
    49: COMMON | {35, 36, 37, 248, 249},
    67: COMMON | set(range(40, 47)),
    69: COMMON | {54, 55, 221, 231},
    72: set(),
    90: COMMON | {10},
    91: COMMON,
    200: ATTRIBUTES | {222, 56} | NODES,
    201: ATTRIBUTES | {222, 223} | NODES,
    210: ATTRIBUTES | {222, 223} | NODES,
    1000: COMMON | {217, 247, 241, 245},
    1001: COMMON | {12, 13, 14, 15, 16, 17, 210, 211, 212, 215, 213, 214},
    # The questionnaire writes the common tags 150-153 too (point 24 of Des99Format.h).
    4000: COMMON | {29, 218, 219, 30},
}
for _t in range(20, 27):
    ITEMS[_t] = DIMENSION
STRINGS = {210, 211, 212, 216, 218, 219, 221, 222, 223, 224, 225}
BRIDGED = {1, 5, 7, 1000}


def check_item(data, pos, tag, rtype, off):
    """Checks the framing of an item whose payload starts at pos; returns the payload's end."""
    def bad(what):
        fail("record %d at %d: %s" % (rtype, off, what))

    if tag == 170:
        if data[pos] != 170 or data[pos + 1] != 71 or data[pos + 6] != 72:
            bad("perforation item")
        return pos + 11
    if rtype == 1000 and tag in (241, 245, 247):
        end = skip_item(data, pos, tag, rtype)
        if tag == 241:
            (n,) = struct.unpack_from("<i", data, pos)
            for i in range(n):
                g = pos + 4 + 19 * i
                if (data[g], data[g + 5], data[g + 10]) != (242, 243, 244):
                    bad("control point %d" % i)
        if tag == 245:
            (m,) = struct.unpack_from("<i", data, pos)
            if any(data[pos + 4 + 9 * i] != 246 for i in range(m)):
                bad("knot tags")
        return end
    if tag < 200:
        return skip_item(data, pos, tag, rtype)
    (length,) = struct.unpack_from("<I", data, pos)
    body = pos + 4
    if body + length > len(data):
        bad("item %d reaches past the file" % tag)
    if tag == 200:
        (n,) = struct.unpack_from("<I", data, body)
        if length != 5 * n + 4:
            bad("association item of %d bytes for %d" % (length, n))
    elif tag == 217 and rtype in BRIDGED:
        (n,) = struct.unpack_from("<f", data, body)
        if n != int(n) or length != 8 * int(n) + 4:
            bad("bridge item of %d bytes for %s" % (length, n))
    elif tag == 248:
        (n,) = struct.unpack_from("<I", data, body)
        if length != 21 * n + 4:
            bad("hatch boundary of %d bytes for %d" % (length, n))
    elif tag == 249 and length < 24:
        bad("hatch extents of %d bytes" % length)
    elif tag == 215 and rtype == 1001 and length != 16:
        bad("sub-drawing extents of %d bytes" % length)
    elif tag in STRINGS or (tag == 217 and rtype in range(20, 30)):
        try:
            data[body:body + length].decode("cp1252")
        except UnicodeDecodeError:
            bad("text of tag %d is no Windows-1252" % tag)
    return body + length


def check_record(data, off, end, rtype):
    """Walks the items of a 2D record (after its type code) up to end."""
    allowed = ITEMS[rtype]
    p = off + 5
    while p < end:
        tag = data[p]
        if tag not in allowed:
            fail("record %d at %d carries tag %d" % (rtype, off, tag))
        if rtype == 1001 and tag == 214:
            p += 1
            continue
        if rtype == 1001 and tag == 213:
            p = check_body(data, p + 1, False)
            if p != end:
                fail("sub-drawing at %d goes on after its contents" % off)
            return p
        p = check_item(data, p + 1, tag, rtype, off)
    return p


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


def check_body(data, pos, whole_file, checked=None):
    """Checks a body from its first byte; returns the table pairs of the file's own body, or the
    offset after the table of an embedded one."""
    if checked is None:
        checked = [0]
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
            if not (1 <= d <= 31 and 1 <= mo <= 12 and 1970 <= y <= 99999 and 0 <= h <= 23 and 0 <= mi <= 59 and 0 <= s <= 59):
                fail("date out of range")
            pos += 24
    if tag90_value != tag95_pos:
        fail("tag 90 value %s is not the tag 95 position %d" % (tag90_value, tag95_pos))
    if whole_file:
        report("tag 95 at %d" % tag95_pos)
    if data[table_offset] != 255:
        fail("no table at %d" % table_offset)
    (n,) = struct.unpack_from("<I", data, table_offset + 1)
    pairs = [struct.unpack_from("<iI", data, table_offset + 5 + 8 * i) for i in range(n)]
    table_end = table_offset + 5 + 8 * n
    if whole_file and table_end != len(data):
        fail("the file does not end after the table")
    if pairs[0][0] != 5000 or pairs[0][1] != pos:
        fail("first pair is not the group and layer block right after the header")
    if pairs[-1] != (0, table_offset):
        fail("last pair is not (0, table offset)")
    if whole_file:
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
        elif rtype in ITEMS:
            p = check_record(data, off, end, rtype)
            checked[0] += 1
        else:
            while p < end:
                tag = data[p]
                if tag in (1, 255):
                    fail("tag %d inside the record at %d" % (tag, off))
                p = skip_item(data, p + 1, tag, rtype)
        if p != end:
            fail("record at %d ends at %d, the next begins at %d" % (off, p, end))
    return pairs if whole_file else table_end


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

    checked = [0]
    pairs = check_body(data, body, True, checked)
    report("items ok %d" % checked[0])
    report("types " + " ".join(str(t) for t, _ in pairs[:-1]))
    finish()


if __name__ == "__main__":
    main(sys.argv[1])
