#!/usr/bin/env python3
"""Writes the seed files of the formula fuzz target into Formula/ beside this script: designs
written as "definitions|formula text|one dimension formula a line", sound and refused ones."""
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Formula")

seeds = {
    "box": "[L]=Length(120)[W]=Width(80)[H]=Height(40)|half = L/2\nif L > W\nd = half - W/4|L\nW\nH*2 + d\n",
    "functions": "|a = Sqrt(L^2 + W**2)\nb = -2^2 * Sin(pi/6)|a + b\nAbs(Log(W)) * Exp(0)\nATan(1)*4\n",
    "crlf": "[L]=L(10)\r\n|x = L\r\n\r\ny = x*2\r\n|y\r\n  \r\nL\r\n",
    "cycle": "|a = b\nb = a|a\n",
    "unbalanced": "|x = (1 + 2|x * (3\n",
    "division": "[L]=L(5)|k = 1/(L-5)|k\n100/(L-5)\n",
    "deep": "|x = " + "(" * 250 + "1" + ")" * 250 + "|x\n",
    "chain": "|" + "".join("v%d = v%d + 1\n" % (i, i - 1) for i in range(1, 300)) + "|v299\n",
    "names": "[p1]=one(1)|" + "|" + "+".join("p%d" % i for i in range(1, 70)) + "\n",
    "numbered": "|CoTaTiOn1 = 3|CoTaTiOn1 + 1\nCoTaTiOn3\n",
    "bytes": "[\xe9]=\x00(1)|\xc3\xa9 = 1\n\x00|\xff\n",
}

os.makedirs(here, exist_ok=True)
for name, text in seeds.items():
    with open(os.path.join(here, name + ".txt"), "wb") as f:
        f.write(text.encode("latin-1"))
