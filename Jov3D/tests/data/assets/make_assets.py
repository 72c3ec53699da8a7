#!/usr/bin/env python3
"""Writes the asset loader's fixtures into the folder given: an OBJ of quads with its MTL and a
PNG texture, an OBJ whose texture name leads out of its folder, an STL, a COLLADA scene of two
nodes and a PLY of a quad and a triangle."""
import os
import sys

from PIL import Image

out = sys.argv[1]
models = os.path.join(out, "models")
os.makedirs(models, exist_ok=True)

# A 16 x 8 picture, red on the left, blue on the right.
img = Image.new("RGB", (16, 8), (255, 0, 0))
for x in range(8, 16):
    for y in range(8):
        img.putpixel((x, y), (0, 0, 255))
img.save(os.path.join(models, "wood.png"))
img.save(os.path.join(out, "secret.png"))
Image.new("RGB", (4, 4), (255, 255, 0)).save(os.path.join(models, "glow.png"))

# A 10 x 20 x 5 box of six quads with texture coordinates.
v = [(0, 0, 0), (10, 0, 0), (10, 20, 0), (0, 20, 0), (0, 0, 5), (10, 0, 5), (10, 20, 5), (0, 20, 5)]
quads = [(1, 4, 3, 2), (5, 6, 7, 8), (1, 2, 6, 5), (2, 3, 7, 6), (3, 4, 8, 7), (4, 1, 5, 8)]
uv = [(0.1, 0.2), (0.9, 0.2), (0.9, 0.7), (0.1, 0.7)]


def write_obj(name, mtl, texture, emissive=None):
    with open(os.path.join(models, name + ".mtl"), "w") as f:
        f.write("newmtl skin\nKd 0.8 0.6 0.4\nKs 0.2 0.2 0.2\nNs 42\n")
        f.write("map_Kd %s\n" % texture)
        if emissive:
            f.write("map_Ke %s\n" % emissive)
    with open(os.path.join(models, name + ".obj"), "w") as f:
        f.write("mtllib %s.mtl\no Box\n" % mtl)
        for p in v:
            f.write("v %g %g %g\n" % p)
        for t in uv:
            f.write("vt %g %g\n" % t)
        f.write("usemtl skin\n")
        for q in quads:
            f.write("f " + " ".join("%d/%d" % (i, k + 1) for k, i in enumerate(q)) + "\n")


write_obj("box", "box", "wood.png")
write_obj("escape", "escape", "../secret.png")
write_obj("glow", "glow", "wood.png", "glow.png")

with open(os.path.join(models, "tetra.stl"), "w") as f:
    pts = [(0, 0, 0), (4, 0, 0), (0, 4, 0), (0, 0, 4)]
    f.write("solid tetra\n")
    for a, b, c in [(0, 2, 1), (0, 1, 3), (1, 2, 3), (0, 3, 2)]:
        f.write("facet normal 0 0 0\nouter loop\n")
        for i in (a, b, c):
            f.write("vertex %g %g %g\n" % pts[i])
        f.write("endloop\nendfacet\n")
    f.write("endsolid tetra\n")

# Two nodes sharing one triangle mesh; the second is placed 100 along x.
dae = """<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset><unit name="meter" meter="1"/><up_axis>Z_UP</up_axis></asset>
  <library_geometries>
    <geometry id="tri" name="tri"><mesh>
      <source id="tri-pos"><float_array id="tri-pos-a" count="12">0 0 0 3 0 0 3 3 0 0 3 0</float_array>
        <technique_common><accessor source="#tri-pos-a" count="4" stride="3">
          <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
        </accessor></technique_common></source>
      <vertices id="tri-v"><input semantic="POSITION" source="#tri-pos"/></vertices>
      <polylist count="1"><input semantic="VERTEX" source="#tri-v" offset="0"/><vcount>4</vcount><p>0 1 2 3</p></polylist>
    </mesh></geometry>
  </library_geometries>
  <library_visual_scenes>
    <visual_scene id="scene">
      <node id="first" name="first"><instance_geometry url="#tri"/></node>
      <node id="second" name="second"><matrix>1 0 0 100 0 1 0 0 0 0 1 0 0 0 0 1</matrix><instance_geometry url="#tri"/></node>
    </visual_scene>
  </library_visual_scenes>
  <scene><instance_visual_scene url="#scene"/></scene>
</COLLADA>
"""
with open(os.path.join(models, "pair.dae"), "w") as f:
    f.write(dae)

with open(os.path.join(models, "mixed.ply"), "w") as f:
    f.write("ply\nformat ascii 1.0\nelement vertex 5\nproperty float x\nproperty float y\nproperty float z\n")
    f.write("element face 2\nproperty list uchar int vertex_indices\nend_header\n")
    f.write("0 0 0\n2 0 0\n2 2 0\n0 2 0\n1 1 3\n4 0 1 2 3\n3 0 1 4\n")
