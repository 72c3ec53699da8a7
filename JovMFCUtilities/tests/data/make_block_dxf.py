#!/usr/bin/env python3
"""Writes the DXF of the block drawing test: block B holds a circle of radius 10 about its base
point and a quadratic spline from (0, 20) over (10, 30) to (20, 20), all cut colour 1. B is
inserted at (30, 30) at scale 1 and at (100, 30) stretched twice along x.
Usage: make_block_dxf.py OUT.dxf"""
import sys

import ezdxf

doc = ezdxf.new("R2000")
doc.units = ezdxf.units.MM
block = doc.blocks.new("B")
block.add_circle((0, 0), 10, dxfattribs={"color": 1})
block.add_open_spline([(0, 20), (10, 30), (20, 20)], degree=2, dxfattribs={"color": 1})
msp = doc.modelspace()
msp.add_blockref("B", (30, 30), dxfattribs={"color": 1})
msp.add_blockref("B", (100, 30), dxfattribs={"color": 1, "xscale": 2, "yscale": 1})
doc.audit()
doc.saveas(sys.argv[1])
