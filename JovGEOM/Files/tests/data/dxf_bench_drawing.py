"""Writes the DXF reader's benchmark drawing with ezdxf: 200k LINE, 20k LWPOLYLINE with bulges and
1k SPLINE. Usage: dxf_bench_drawing.py OUTPUT.dxf [--read] (--read: then times ezdxf's own read
of it and prints the seconds)."""
import math
import sys
import time

import ezdxf

path = sys.argv[1]
doc = ezdxf.new("R2010")
msp = doc.modelspace()
for i in range(200000):
    x = (i % 1000) * 1.5
    y = (i // 1000) * 1.5
    msp.add_line((x, y), (x + 1.0, y + 0.5), dxfattribs={"layer": "CUT" if i % 3 else "CREASE"})
for i in range(20000):
    x = (i % 200) * 10.0
    y = 400.0 + (i // 200) * 10.0
    msp.add_lwpolyline([(x, y, 0, 0, 0.3), (x + 4, y, 0, 0, -1), (x + 4, y + 4, 0, 0, 0), (x, y + 4, 0, 0, 0.5)],
                       format="xyseb", close=True)
for i in range(1000):
    x = (i % 50) * 20.0
    y = 1500.0 + (i // 50) * 20.0
    msp.add_open_spline([(x + k, y + math.sin(k) * 3) for k in range(12)], degree=3)
doc.saveas(path)
if "--read" in sys.argv:
    start = time.perf_counter()
    ezdxf.readfile(path)
    print("%.3f" % (time.perf_counter() - start))
