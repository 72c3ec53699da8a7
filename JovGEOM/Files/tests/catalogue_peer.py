#!/usr/bin/env python3
"""An independent reader and writer of catalogues (".CD" 24-byte records, ".CT" 82-byte texts).

  catalogue_peer.py decode <path.cd>   prints the records and the texts as JSON
  catalogue_peer.py write <folder>     writes the fixture catalogue "fixture.cd" / "fixture.ct"
"""
import json
import os
import struct
import sys

RECORD = struct.Struct("<h5fh")
TEXT_SIZE = 82


def text_path(cd_path):
    folder, name = os.path.split(cd_path)
    wanted = name[:-1] + "T"
    for other in os.listdir(folder or "."):
        if other.upper() == wanted.upper():
            return os.path.join(folder, other)
    return os.path.join(folder, wanted)


def decode(cd_path):
    data = open(cd_path, "rb").read()
    assert len(data) % RECORD.size == 0, "record file of %d bytes" % len(data)
    records = [RECORD.unpack_from(data, i) for i in range(0, len(data), RECORD.size)]
    assert records[0][0] == len(records), "count %d for %d records" % (records[0][0], len(records))
    assert records[0][1:] == (0.0, 0.0, 0.0, 0.0, 0.0, 0), "record 0 not zero beyond its count"
    slots = {}
    i = 1
    while i < len(records):
        head = records[i]
        assert -35 <= head[0] <= -1, "record %d is no slot header" % i
        assert head[1:3] == (0.0, 0.0) and head[5] == 1.0, "slot header %d" % i
        count = head[6]
        slots[-head[0]] = {
            "A": head[3],
            "B": head[4],
            "entities": [list(r) for r in records[i + 1:i + count]],
        }
        i += count
    texts = []
    blob = open(text_path(cd_path), "rb").read()
    assert len(blob) % TEXT_SIZE == 0, "text file of %d bytes" % len(blob)
    for at in range(0, len(blob), TEXT_SIZE):
        length = blob[at]
        assert length <= 80, "text length %d" % length
        assert blob[at + 1 + length:at + TEXT_SIZE] == bytes(TEXT_SIZE - 1 - length), "text padding"
        texts.append(blob[at + 1:at + 1 + length].decode("cp1252"))
    return {"slots": {str(k): v for k, v in slots.items()}, "texts": texts}


def text_record(text):
    raw = text.encode("cp1252")
    assert len(raw) <= 80
    return bytes([len(raw)]) + raw + bytes(TEXT_SIZE - 1 - len(raw))


def write(folder):
    """Slot 2: B = 100, A = 0; a segment, an AXIS segment of group 0, a text, a title-block text,
    an arc and an ellipse (written, not read back); slot 5: one segment of group 3."""
    slot2 = [
        (1, 10.0, 0.0, 0.0, 10.0, 0.0, 2 * 32 + 1),
        (1, 0.0, 20.0, 90.0, 20.0, 0.0, 7),
        (34, 5.0, 5.0, 0.0, 3.0, 1.0, 1),
        (35, 5.0, 10.0, 0.0, 3.0, 2.0, 1),
        (5, 50.0, 0.0, 0.0, 25.0, 90.0, 1),
        (8, 0.0, 0.0, 0.0, 1.0, 0.5, 1),
    ]
    slot5 = [(1, 1.0, 1.0, 45.0, 2.0, 0.0, 3 * 32 + 5)]
    records = [None]
    records.append((-2, 0.0, 0.0, 0.0, 100.0, 1.0, len(slot2) + 1))
    records += slot2
    records.append((-5, 0.0, 0.0, 12.0, 40.0, 1.0, len(slot5) + 1))
    records += slot5
    records[0] = (len(records), 0.0, 0.0, 0.0, 0.0, 0.0, 0)
    with open(os.path.join(folder, "fixture.cd"), "wb") as out:
        for r in records:
            out.write(RECORD.pack(*r))
    names = ["Slot %d" % n for n in range(1, 36)]
    slot_texts = [""] * 35
    slot_texts[1] = "Fold@here\\Caf\u00e9"
    slot_texts[4] = "@Alone"
    with open(os.path.join(folder, "fixture.ct"), "wb") as out:
        for t in names + slot_texts:
            out.write(text_record(t))


if __name__ == "__main__":
    if sys.argv[1] == "decode":
        print(json.dumps(decode(sys.argv[2])))
    elif sys.argv[1] == "write":
        write(sys.argv[2])
    else:
        sys.exit("unknown command " + sys.argv[1])
