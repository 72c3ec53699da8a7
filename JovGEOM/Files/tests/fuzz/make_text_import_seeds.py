#!/usr/bin/env python3
"""Writes the seeds of the text importers' fuzz target into TextImport/ beside it.

Each seed is one selector byte (0 HPGL, 1 G-code, 2 Kongsberg, 3 WILD, 4 LCD, 5 CF2, 6 DDES2) and
the file: the examples the readers are tested with, and a few damaged ones (numbers without end, a
bridge count no file holds, a placement of scale 0, a CF2 order block without end, a DDES2
placement block without end and a grid beyond the limit)."""
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "TextImport")
os.makedirs(here, exist_ok=True)


def write(name, selector, text):
    with open(os.path.join(here, name), "wb") as f:
        f.write(bytes([selector]) + text)


write("hpgl-example", 0, b"IN;SP2;PU0,0;PD400,0,400,400;")
write("hpgl-commands", 0, b"IN;SP3;PR;PD40,0,0,40;PA;PU400,0;AA0,0,90;CI40;SI1,2;SP;PD0,0;\n")
write("hpgl-damaged", 0, b"PD" + b"9" * 120 + b",]]1;AA1,2;CI;SP99;PD1e5,3\xff,4;")
write("gcode", 1, b"N10 G1 X10 Y10\nG01 X20\nG3 X10 Y0\nG02 X0 Y10 I5 J5\nG91 G1 X1 Y1\nG90 M63 R100 Y90\n")
write("gcode-damaged", 1, b"G" + b"1" * 30 + b" X" + b"-" * 100 + b"\nG20 X1\nM6\nN\xff")
write("kongsberg", 2, b"P9;D1;G1 400,0;P1;G1 400,400;G3 0,400,-400,0;D2;G1 0,0;")
write("wild", 3, b"E0,0,1000;A0,9000;C9000,0;D0,0;U5,5;P2;W1,1;")
write("lcd", 4, b"L]0]0]0]100]0]1]0]4]10]\nS]0]0]1]0]0]\nI]1]100]0]0]1]\n"
                b"A]0]10]0]0]10]1]0]2]1]0]0]0]0]-1]\nI]2]5]5]30]1]\nT]0]2]0]0]0]1]5]5]0]\nABC]\nF]0]0]10]10]\n")
write("lcd-damaged", 4, b"L]0]0]0]1]0]1]0]99999999]1]\nI]1]0]0]0]0]\nL]\xc3\xa9]1e39]nan]1]\nT]\n")
write("cf2", 5, b"$BOF\nV2\nORDER\nx\nEND\nMAIN,die\nUM\nLL,0,0\nUR,0,0,200,100\nSCALE,1,1\n"
               b"C,box,10,20,0,1,1\nC,box,110,20,0,1,1\nC,box,10,120,90,1,-1\nL,1,42,0,0,0,100,0,2,3\nEND\n"
               b"SUB,box\nL,1,1,0,0,0,10,0,0\nA,1,2,0,10,0,0,10,0,0,-1,1,2\nT,1,1,5,5,0,2,0,0\nABC\nEND\n$EOF\n")
write("cf2-damaged", 5, b"C,\xe9\r\nSUB,\xe9\nL,1,1,0,1e39,nan,1,1,99999999,1\nA,,,,,,,,,,,,\nT,1,1,1,1,1,1,1,1\n"
                       b"SUB,never\nL,1,1,0,0,0,1,0,0,0\nORDER\nL,1,1,0,0,0,2,0,0\n")
write("ddes", 6, b"DDES2\nI\n*\n\\ model\nbox\nLINE 0 0 10 0 100 0.5 2 0.1\nARC 10 0 0 10 0 0 -1 200 0 1 1\n"
                b"TEXT 1 2 0.5 0.4 30 800\nABC\nEND\n%\nLAYOUT\nbox\n10 20 3 2 100 50 90 1 -1\nEND\nEOF\n")
write("ddes-damaged", 6, b"*\n\xe9\r\nLINE  1e39 nan 1 1 400 0 99999999 1\nARC\n%\nX\n\xe9\n0 0 200 100 1 1 0 1 1\n"
                        b"m\n0 0 9999 9999\n%\n")
