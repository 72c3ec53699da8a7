#!/usr/bin/env python3
"""An independent writer and decoder of V8 drawings, the tests' peer.

  v8_peer.py write FOLDER    writes the fixture drawings into FOLDER
  v8_peer.py decode PATH     prints the drawing at PATH (with its companions) as JSON

A drawing: 36-byte records (int16 kind, seven float32, three int16 words), two header records
first; a text companion of 82-byte records (length byte, Windows-1252 bytes, zeros); a bridge
companion of 18-byte records (four float32, int16 carrier), a count record first; a profile table
of int16 values (the count of values after it, the number of owner groups, then each group: 10000
+ owner, its member numbers, negative for a reversed member), whose count is also value 5 of the
first header. All little-endian."""
import json
import os
import struct
import sys

RECORD = struct.Struct("<h7f3h")
BRIDGE = struct.Struct("<4fh")


def record(kind, values=(), attribute=0, layer=1, text=0):
    v = list(values) + [0.0] * (7 - len(values))
    return RECORD.pack(kind, *v, attribute, layer, text)


def text_record(s, encoding="cp1252"):
    b = s.encode(encoding) if isinstance(s, str) else s
    assert len(b) <= 80
    return bytes([len(b)]) + b + bytes(81 - len(b))


class Drawing:
    def __init__(self, window=(0.0, 0.0, 400.0, 300.0)):
        self.window = window
        self.records = []
        self.texts = ["fixture", "$$$$$$$$$$"] + ["$$JovGEOM"] * 8
        self.bridges = []
        self.table = []

    def link(self, owner, members):
        """Appends the group of owner to the profile table."""
        if not self.table:
            self.table = [0, 0]
        self.table += [10000 + owner] + list(members)
        self.table[0] = len(self.table) - 1
        self.table[1] += 1

    def number(self):
        """The number of the next record."""
        return len(self.records) + 3

    def text(self, s):
        self.texts.append(s)
        return len(self.texts)

    def add(self, kind, values=(), attribute=0, layer=1, text=None):
        n = self.number()
        self.records.append(record(kind, values, attribute, layer, self.text(text) if text is not None else 0))
        return n

    def save(self, base, count_word=None):
        head = record(1001, tuple(self.window) + (float(self.table[0]) if self.table else 0.0,),
                      count_word if count_word is not None
                      else len(self.records) + 2, len(self.texts), 1)
        head2 = record(0, tuple(self.window) + (10.0, 10.0))
        with open(base + ".DES", "wb") as f:
            f.write(head + head2 + b"".join(self.records))
        with open(base + ".TXT", "wb") as f:
            f.write(b"".join(text_record(t) for t in self.texts))
        if len(self.table) > 2:
            with open(base + ".PRF", "wb") as f:
                f.write(struct.pack("<%dh" % len(self.table), *self.table))
        if self.bridges:
            with open(base + ".PON", "wb") as f:
                f.write(BRIDGE.pack(0, 0, 0, 5.0, len(self.bridges)))
                f.write(b"".join(BRIDGE.pack(*b) for b in self.bridges))


def write_fixtures(folder):
    # Every record kind, in the order the reader's test expects them.
    d = Drawing()
    seg = d.add(1, (10, 20, 45, 5), attribute=2 * 32 + 1, layer=4)          # 3: layer 3, group 2
    d.add(2, (1, 2, 30, 3), attribute=-31, layer=0)                          # 4: line type 1, group 0, layer 1
    arc = d.add(5, (0, 0, 10, 50, 90), attribute=70, layer=-32768)           # 5: line type 6, group 2, layer 1
    d.add(8, (5, 6, 20, 8, 180, 40, 0.5), attribute=1, layer=12)             # 6: layer 3
    d.add(15, (7, 8, 0, 2, 0, 42.5), attribute=13)                           # 7
    d.add(16, (1, 1, 0, 1, 1, 2, 3), attribute=1)                            # 8: pose
    d.add(18, (0, 0, 500, 300), attribute=1, layer=2)                        # 9
    d.add(25, (10, 20, 45, 5, 3, seg, 2.5), attribute=32 + 1 + 4 + 16,
          text="12\\0.5\\-0.5")                                              # 10: 2 decimals, vertical
    d.add(24, (0, 0, 0, 10, 4, arc, 1.0), attribute=8 + 0, text="12\\0.5\\-0.5")  # 11: text mode, 3 decimals
    d.add(29, (3, 4, 0, 6, 2, 1, seg), attribute=3)                          # 12: arrow linked to 3
    for kind in (20, 21, 22, 23, 26):                                        # 13-17
        d.add(kind, (1, 2, 3, 4, 5, 0, 0), attribute=2)
    d.add(34, (1, 2, 0, 3.5, 0, 15, 2), attribute=12, text="AB@CD")          # 18
    d.add(34, (0, 0, 0, 1), attribute=12, text="°" + "x" * 79)               # 19: 80 characters
    d.add(34, (0, 0, 0, 1), attribute=12, text="y" * 79)                     # 20: 79 characters
    d.add(35, (4, 5, 90, 2, 0, 0, 3), attribute=12, text="Client@Nom")       # 21
    d.add(39, (0, 0, 180, 10, 17), attribute=1)                              # 22 + its label 23
    d.add(1, (50, 50, 0, 10), attribute=3)                                   # 24 (position 23): construction
    d.add(49, (0, 0, 0, 1, 30, 45, 2), attribute=8)                          # 25 (24): hatch, not built
    d.add(90, (0, 0, 0, 1, 1, 1, 0), attribute=1)                            # 26 (25): profile, not built
    d.add(67, (10, 10, 800, 600), attribute=1, layer=8192)                   # 27 (26)
    d.add(69, (0, 10, 20, 10), attribute=1, text="no-such-picture.bmp")      # 28 (27): picture missing
    d.add(91, (1, 2, 30, 40), attribute=1)                                   # 29 (28): always line type 7
    d.add(0)                                                                 # 30 (29): filler
    d.add(3, (1, 1, 1, 1))                                                   # 31 (30): unknown kind
    d.add(1002, (1, 1, 1, 1))                                                # 32 (31): unknown kind
    for kind in (99, 1001, 5000, 9000, 305):                                 # 33-37 (32-36)
        d.add(kind, (0, 0, 0, 1, 1), text="sub.des")
    last = d.add(1, (0, 0, 0, 20), attribute=1)                              # 38 (37)
    d.add(25, (0, 0, 0, 1, 1, last + 1), attribute=1)                        # 39 (38): linked to the last segment
    # Bridges: on the segment and the arc (as the writer places them), one on nothing, one on a text.
    d.bridges = [(10 + 1.4142135, 20 + 1.4142135, 45, 0.5, seg),
                 (35.355339, 35.355339, 135.0 - 0.0, 1.0, arc),
                 (0, 0, 0, 1, 999), (0, 0, 0, 1, 18)]
    d.save(os.path.join(folder, "kinds"))

    # Profiles and hatches: a square of segments 12, -15 (reversed), 20 and 21 for owner 1, owner
    # 2 with one member, a profile whose group is missing, a member number that names nothing;
    # a hatch of profile 1, a hatch of a profile that is not there.
    d = Drawing()
    for _ in range(9):
        d.add(2, (0, 0, 0, 1), attribute=1)                                 # 3-11: points
    a = d.add(1, (10, 0, 0, 10), attribute=1)                                # 12: (0, 0) to (20, 0)
    for _ in range(2):
        d.add(2, (0, 0, 0, 1), attribute=1)                                 # 13-14
    b = d.add(1, (20, 10, 270, 10), attribute=1)                             # 15: (20, 20) to (20, 0)
    for _ in range(4):
        d.add(2, (0, 0, 0, 1), attribute=1)                                 # 16-19
    c = d.add(1, (10, 20, 180, 10), attribute=1)                             # 20
    e = d.add(1, (0, 10, 270, 10), attribute=1)                              # 21
    p1 = d.add(90, (1, 2, 0, 100, 1, 1, 0), attribute=2 * 32 + 1, layer=12)  # 22: layer 3, group 2
    d.add(90, (0, 0, 0, 100, 2, 1, 0), attribute=1, layer=0)                 # 23: layer 1
    d.add(90, (0, 0, 0, 100, 3, 1, 0), attribute=1)                          # 24: no group, dropped
    d.add(49, (0, 0, 0, 100, p1, 30, 4), attribute=32 + 24 + 2)              # 25: crease, style 2
    d.add(49, (0, 0, 0, 100, 99, 30, 4), attribute=8)                        # 26: no profile 99
    d.link(1, [a, -b, 77, c, e])
    d.link(2, [a])
    d.save(os.path.join(folder, "profiles"))

    # A header whose count has wrapped: the reader counts from the file's length.
    d = Drawing()
    for i in range(3):
        d.add(2, (i, i, 0, 1), attribute=1)
    d.save(os.path.join(folder, "wrapped"), count_word=-5)

    # A header that promises more records than the file holds.
    d = Drawing()
    d.add(2, (1, 1, 0, 1), attribute=1)
    d.save(os.path.join(folder, "short"), count_word=50)

    # Only headers: an empty drawing.
    Drawing().save(os.path.join(folder, "empty"))

    # A text record whose length byte says more than a record holds, and a lower-case companion.
    d = Drawing()
    d.add(34, (0, 0, 0, 1), attribute=12, text="z" * 80)
    d.save(os.path.join(folder, "long"))
    with open(os.path.join(folder, "long.TXT"), "r+b") as f:
        f.seek(10 * 82)
        f.write(bytes([200]))
    os.rename(os.path.join(folder, "long.TXT"), os.path.join(folder, "long.txt"))


def find_ignoring_case(path):
    folder, name = os.path.split(path)
    for other in os.listdir(folder or "."):
        if other.lower() == name.lower():
            return os.path.join(folder, other)
    return None


def decode(path):
    with open(path, "rb") as f:
        data = f.read()
    base = path[:-4]
    out = {"header": [], "records": [], "texts": [], "bridges": []}
    n = len(data) // 36
    for i in range(n):
        kind, *rest = RECORD.unpack_from(data, i * 36)
        values, words = rest[:7], rest[7:]
        item = {"number": i + 1, "kind": kind, "values": values, "attribute": words[0], "layer": words[1],
                "text": words[2]}
        (out["header"] if i < 2 else out["records"]).append(item)
    txt = find_ignoring_case(base + ".TXT")
    if txt:
        with open(txt, "rb") as f:
            t = f.read()
        for i in range(len(t) // 82):
            rec = t[i * 82:(i + 1) * 82]
            length = min(rec[0], 80)
            out["texts"].append(rec[1:1 + length].split(b"\0")[0].decode("cp1252"))
    pon = find_ignoring_case(base + ".PON")
    if pon:
        with open(pon, "rb") as f:
            b = f.read()
        count = BRIDGE.unpack_from(b, 0)[4] if len(b) >= 18 else 0
        for i in range(1, 1 + min(count, len(b) // 18 - 1)):
            out["bridges"].append(list(BRIDGE.unpack_from(b, i * 18)))
    return out


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write_fixtures(sys.argv[2])
    else:
        print(json.dumps(decode(sys.argv[2])))
