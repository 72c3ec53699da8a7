"""ezdxf peer of the flat design loading tests.

flat_design_peer.py lines OUT.dxf
    writes one LINE per (layer, colour) pair below, the n-th from (n, 0) to (n, 1).
flat_design_peer.py count IN.dxf
    prints the number of entities in the model space.
"""
import sys

import ezdxf

LINES = [("0", 1), ("20", 7), ("CUTL", 2), ("0", 3), ("0", 5),
         # Layers the 2D program writes, in its layer table's colours; the colour BYLAYER.
         ("Crease", 256), ("Dimension", 256), ("Half-Cut", 256)]
SUITE_LAYERS = [("Crease", 5), ("Dimension", 3), ("Half-Cut", 4)]


def main(argv):
    if argv[1] == "lines":
        doc = ezdxf.new("R2000")
        for name in ("20", "CUTL"):
            doc.layers.add(name)
        for name, colour in SUITE_LAYERS:
            doc.layers.add(name, color=colour)
        msp = doc.modelspace()
        for n, (layer, colour) in enumerate(LINES):
            msp.add_line((n, 0), (n, 1), dxfattribs={"layer": layer, "color": colour})
        doc.saveas(argv[2])
        return 0
    if argv[1] == "count":
        print(len(ezdxf.readfile(argv[2]).modelspace()))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
