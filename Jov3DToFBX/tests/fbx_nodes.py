#!/usr/bin/env python3
"""Lists the objects of a binary FBX file, one "<kind> <name>" line each, after a "version N"
line. Exits with 1 (and a message) on anything it cannot walk: every offset is checked against
the file's size, so a broken file never makes it loop or read past the end. With --strict it
also requires the null record that closes every nested list, every record without properties
and the top level, as readers that walk by them need."""
import struct
import sys

HEADER = 27


def fail(why):
    print("error: " + why)
    sys.exit(1)


def read_record(data, at, wide):
    head = 25 if wide else 13
    if at + head > len(data):
        fail("record header past the end at %d" % at)
    if wide:
        end, count, length = struct.unpack_from("<QQQ", data, at)
    else:
        end, count, length = struct.unpack_from("<III", data, at)
    name_len = data[at + head - 1]
    if end == 0:
        return None, at + head
    name_at = at + head
    props_at = name_at + name_len
    if end <= at or end > len(data) or props_at + length > end:
        fail("record at %d ends outside its bounds" % at)
    name = data[name_at:props_at].decode("latin-1")
    return (name, props_at, count, length, props_at + length, end), end


def first_string(data, props_at, count, limit, index):
    """The property at index when it is a string, else None."""
    at = props_at
    sizes = {"Y": 2, "C": 1, "I": 4, "F": 4, "D": 8, "L": 8}
    for k in range(count):
        if at >= limit:
            fail("property list past its record")
        kind = chr(data[at])
        at += 1
        if kind in sizes:
            value_at, at = at, at + sizes[kind]
            value = None
        elif kind in "SR":
            (n,) = struct.unpack_from("<I", data, at)
            value_at, at = at + 4, at + 4 + n
            value = data[value_at:at]
        elif kind in "fdlib":
            (n, enc, comp) = struct.unpack_from("<III", data, at)
            at += 12 + comp
            value = None
        else:
            fail("unknown property type %r" % kind)
        if at > limit:
            fail("property past its record")
        if k == index:
            return value
    return None


STRICT = False


def closed(data, at, wide):
    head = 25 if wide else 13
    return at + head <= len(data) and data[at:at + head] == bytes(head)


def check_closing(data, record, wide):
    """In strict mode: a record with nested records or no properties ends with a null record."""
    name, props_at, count, length, kids_at, end = record
    head = 25 if wide else 13
    if kids_at < end or count == 0:
        if end - head < kids_at or not closed(data, end - head, wide):
            fail("record %s at %d lacks its closing null record" % (name, props_at))
        for _ in children(data, kids_at, end - head, wide):
            pass


def children(data, start, end, wide):
    at = start
    while at < end:
        record, nxt = read_record(data, at, wide)
        if record is None:
            return
        if STRICT:
            check_closing(data, record, wide)
        yield record
        at = nxt
    if STRICT and start == HEADER:
        fail("the top level lacks its closing null record")


def main():
    global STRICT
    args = sys.argv[1:]
    if args and args[0] == "--strict":
        STRICT = True
        args = args[1:]
    data = open(args[0], "rb").read()
    if len(data) < HEADER:
        fail("too short")
    (version,) = struct.unpack_from("<I", data, 23)
    print("version %d" % version)
    wide = version >= 7500
    for name, props_at, count, length, kids_at, end in children(data, HEADER, len(data), wide):
        if name != "Objects":
            continue
        for kind, p_at, p_count, p_len, _, _ in children(data, kids_at, end, wide):
            label = first_string(data, p_at, p_count, p_at + p_len, 1)
            text = label.split(b"\x00\x01")[0].decode("utf-8", "replace") if label is not None else ""
            print("%s %s" % (kind, text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
