"""An independent reader of the CF2, DDES2 and "]" files, written from their record tables.
Checks every record's field count and field kinds, and prints one line per element:
  line <code> <x1> <y1> <x2> <y2> <bridges> <bridge width>
  arc <code> <x1> <y1> <x2> <y2> <cx> <cy> <direction> <bridges> <bridge width>
  text <x> <y> <height> <text>
and, for the "]" format, "count <header count> records <records>". Exits 1 on any error."""
import sys


def fail(message):
    print("error: " + message)
    sys.exit(1)


def num(text):
    try:
        return float(text)
    except ValueError:
        fail("not a number: %r" % text)


def integer(text):
    try:
        return int(text)
    except ValueError:
        fail("not an integer: %r" % text)


def f2(values):
    return " ".join("%.2f" % num(v) for v in values)


def read_cf2(lines):
    if lines[:5] != ["$BOF", "V2", "ORDER", "%1 : JOVALEN 3.0", "END"]:
        fail("CF2 preamble")
    if lines[-1] != "$EOF":
        fail("CF2 end")
    i = 5
    while i < len(lines) - 1:
        fields = lines[i].split(",")
        kind = fields[0]
        if kind == "L":
            if len(fields) != 10:
                fail("CF2 line fields: " + lines[i])
            integer(fields[1])
            print("line", integer(fields[2]), f2(fields[4:8]), integer(fields[8]), "%.1f" % num(fields[9]))
        elif kind == "A":
            if len(fields) != 13:
                fail("CF2 arc fields: " + lines[i])
            integer(fields[1])
            print("arc", integer(fields[2]), f2(fields[4:10]), integer(fields[10]), integer(fields[11]),
                  "%.1f" % num(fields[12]))
        elif kind == "T":
            if len(fields) != 9:
                fail("CF2 text fields: " + lines[i])
            i += 1
            print("text", f2([fields[4], fields[5], fields[7]]), lines[i])
        elif kind in ("MAIN", "UM", "LL", "UR", "SCALE", "END", "SUB", "C"):
            pass
        else:
            fail("CF2 record: " + lines[i])
        i += 1


def read_ddes2(lines):
    if lines[:2] != ["DDES2", "M"] or lines[-2:] != ["END", "EOF"]:
        fail("DDES2 frame")
    i = 2
    while i < len(lines) - 2:
        fields = lines[i].split(" ")
        kind = fields[0]
        if kind == "LINE":
            if len(fields) != 9:
                fail("DDES2 line fields: " + lines[i])
            num(fields[6])
            print("line", integer(fields[5]), f2(fields[1:5]), integer(fields[7]), "%.1f" % num(fields[8]))
        elif kind == "ARC":
            if len(fields) != 12:
                fail("DDES2 arc fields: " + lines[i])
            num(fields[9])
            direction = -1 if num(fields[7]) < 0 else 1
            print("arc", integer(fields[8]), f2(fields[1:7]), direction, integer(fields[10]),
                  "%.1f" % num(fields[11]))
        elif kind == "TEXT":
            if len(fields) != 7:
                fail("DDES2 text fields: " + lines[i])
            i += 1
            print("text", f2(fields[1:4]), lines[i])
        elif kind in ("*", "END") or kind.startswith("DESIGN"):
            pass
        else:
            fail("DDES2 record: " + lines[i])
        i += 1


def read_n(lines):
    if lines[0] != "D]960701]JOVALEN.N]" or lines[-3:] != ["*]"] * 3:
        fail("] frame")
    header = [l for l in lines if l.startswith("S]1]]2]SL]")]
    if len(header) != 1:
        fail("] count record")
    field = header[0].split("]")[5]
    if len(field) != 5:
        fail("] count field width: %r" % field)
    count = integer(field)
    records = 0
    i = 1
    while i < len(lines) - 3:
        fields = lines[i].split("]")
        kind = fields[0]
        if kind in ("L", "A", "T"):
            records += 1
            if integer(fields[1]) != records:
                fail("] record number: " + lines[i])
        if kind == "L":
            if len(fields) != 12 or fields[10] != "" or fields[11] != "":
                fail("] line fields: " + lines[i])
            print("line", integer(fields[6]), f2(fields[2:6]), integer(fields[8]), "%.1f" % num(fields[9]))
        elif kind == "A":
            if len(fields) != 16 or fields[15] != "":
                fail("] arc fields: " + lines[i])
            print("arc", integer(fields[6]), f2(fields[2:6] + fields[12:14]), integer(fields[14]),
                  integer(fields[8]), "%.1f" % num(fields[9]))
        elif kind == "T":
            if len(fields) != 12:
                fail("] text fields: " + lines[i])
            i += 1
            text = lines[i]
            if not text.endswith("]") or "]" in text[:-1]:
                fail("] text line: " + text)
            if integer(fields[5]) != len(text) - 1:
                fail("] text length: " + lines[i - 1])
            print("text", f2([fields[8], fields[9], fields[2]]), text[:-1])
        elif kind in ("U", "F", "S", "I"):
            pass
        else:
            fail("] record: " + lines[i])
        i += 1
    print("count", count, "records", records)


data = open(sys.argv[1], "rb").read().decode("cp1252")
if "\r" in data:
    fail("carriage return")
lines = data.split("\n")
if lines[-1] != "":
    fail("no final line end")
lines = lines[:-1]
if lines[0] == "$BOF":
    read_cf2(lines)
elif lines[0] == "DDES2":
    read_ddes2(lines)
elif lines[0].startswith("D]"):
    read_n(lines)
else:
    fail("unknown format")
