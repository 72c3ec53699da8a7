"""Checks GUID texts, one a line: each parses as a UUID, is in the canonical lower-case form,
is of version 4 and RFC 4122 variant, and none repeats. Prints the first fault and fails."""
import sys
import uuid

seen = set()
with open(sys.argv[1], encoding="ascii") as f:
    for line in f:
        text = line.rstrip("\n")
        try:
            u = uuid.UUID(text)
        except ValueError:
            print("unparsable " + text)
            sys.exit(1)
        if str(u) != text:
            print("not canonical lower case " + text)
            sys.exit(1)
        if u.version != 4 or u.variant != uuid.RFC_4122:
            print("not version 4 " + text)
            sys.exit(1)
        if text in seen:
            print("repeated " + text)
            sys.exit(1)
        seen.add(text)
print("ok %d" % len(seen))
