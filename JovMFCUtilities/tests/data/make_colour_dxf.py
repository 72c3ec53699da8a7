#!/usr/bin/env python3
"""Writes the DXF of the load helper tests: three lines of colours 1, 2 and 7 and an arc of
colour 2, in millimetres.  Usage: make_colour_dxf.py OUT.dxf"""
import sys

import ezdxf

doc = ezdxf.new("R2000")
doc.units = ezdxf.units.MM
msp = doc.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={"color": 1})
msp.add_line((0, 10), (100, 10), dxfattribs={"color": 2})
msp.add_line((0, 20), (100, 20), dxfattribs={"color": 7})
msp.add_arc((50, 50), 10, 0, 90, dxfattribs={"color": 2})
doc.saveas(sys.argv[1])
