#!/usr/bin/env python3
# Writes the solid library the 3D program ships: "SolidLibrary.xml", one Wavefront model with its
# material file per solid under assets/, and a thumbnail of each under images/ (a shaded view
# drawn here, plain RGB PNG). Everything is computed: no file is copied from anywhere.
# Usage: make_solid_library.py <output folder>
import math
import os
import shutil
import struct
import sys
import zlib

SEGMENTS = 48


def revolve(profile, segments=SEGMENTS):
    """Triangles of the surface swept by a (radius, height) profile about the z axis, bottom and
    top closed when the profile starts or ends off the axis."""
    ring = [(math.cos(2 * math.pi * k / segments), math.sin(2 * math.pi * k / segments)) for k in range(segments)]
    triangles = []
    for (r0, z0), (r1, z1) in zip(profile, profile[1:]):
        for k in range(segments):
            c0, s0 = ring[k]
            c1, s1 = ring[(k + 1) % segments]
            a, b = (r0 * c0, r0 * s0, z0), (r0 * c1, r0 * s1, z0)
            c, d = (r1 * c1, r1 * s1, z1), (r1 * c0, r1 * s0, z1)
            if r0 > 0:
                triangles.append((a, b, c))
            if r1 > 0:
                triangles.append((a, c, d))
    for (r, z), outward in ((profile[0], -1), (profile[-1], 1)):
        if r <= 0:
            continue
        for k in range(segments):
            c0, s0 = ring[k]
            c1, s1 = ring[(k + 1) % segments]
            rim0, rim1 = (r * c0, r * s0, z), (r * c1, r * s1, z)
            triangles.append(((0.0, 0.0, z), rim0, rim1) if outward > 0 else ((0.0, 0.0, z), rim1, rim0))
    return triangles


def box(x, y, z):
    corners = [(i * x, j * y, k * z) for k in (0, 1) for j in (0, 1) for i in (0, 1)]
    quads = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
    triangles = []
    for a, b, c, d in quads:
        triangles.append((corners[a], corners[b], corners[c]))
        triangles.append((corners[a], corners[c], corners[d]))
    return [tuple((p[0] - x / 2, p[1] - y / 2, p[2]) for p in t) for t in triangles]


def sphere(radius, rings=24):
    profile = [(radius * math.sin(math.pi * i / rings), radius * (1 - math.cos(math.pi * i / rings)))
               for i in range(rings + 1)]
    return revolve(profile)


def bottle():
    profile = [(36, 0), (36, 150), (33, 170), (24, 190), (14, 205), (13, 235), (15, 237), (15, 245), (0, 245)]
    return revolve(profile)


def can():
    profile = [(30, 0), (33, 4), (33, 111), (30, 115), (0, 115)]
    return revolve(profile)


# name, file stem, triangles, colour (0..1 RGB), flat (its own normal for every face; else the
# importer smooths the shared corners)
SOLIDS = [
    ("Box 100 mm", "box", box(100, 100, 100), (0.55, 0.62, 0.72), True),
    ("Can", "can", can(), (0.78, 0.12, 0.10), False),
    ("Bottle", "bottle", bottle(), (0.15, 0.50, 0.25), False),
    ("Ball", "ball", sphere(40), (0.90, 0.72, 0.20), False),
]


def normal(t):
    (ax, ay, az), (bx, by, bz), (cx, cy, cz) = t
    ux, uy, uz = bx - ax, by - ay, bz - az
    vx, vy, vz = cx - ax, cy - ay, cz - az
    n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
    length = math.sqrt(sum(c * c for c in n)) or 1.0
    return tuple(c / length for c in n)


def write_obj(folder, stem, name, triangles, colour, flat):
    with open(os.path.join(folder, stem + ".mtl"), "w", encoding="ascii", newline="\n") as mtl:
        mtl.write("newmtl %s\nKd %.3f %.3f %.3f\nKa 0 0 0\nKs 0.2 0.2 0.2\nNs 30\n" % ((stem,) + colour))
    # Shared corners; the faces of a flat solid name their normal.
    index, points, faces = {}, [], []
    for t in triangles:
        face = []
        for p in t:
            key = tuple(round(c, 4) + 0.0 for c in p)
            if key not in index:
                index[key] = len(points) + 1
                points.append(key)
            face.append(index[key])
        faces.append(face)
    with open(os.path.join(folder, stem + ".obj"), "w", encoding="ascii", newline="\n") as obj:
        obj.write("# %s, millimetres, z up\nmtllib %s.mtl\no %s\nusemtl %s\n" % (name, stem, stem, stem))
        for p in points:
            obj.write("v %.4f %.4f %.4f\n" % p)
        if flat:
            for t in triangles:
                obj.write("vn %.5f %.5f %.5f\n" % normal(t))
        for n, (a, b, c) in enumerate(faces, 1):
            obj.write(("f %d//{0} %d//{0} %d//{0}\n".format(n) if flat else "f %d %d %d\n") % (a, b, c))


def png(path, width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def thumbnail(path, triangles, colour, side=150):
    """The solid seen from the front, a little from above and turned, lit from the upper left:
    a depth-buffered raster of its triangles on a white ground."""
    yaw, pitch = math.radians(35), math.radians(25)

    def view(p):
        x, y, z = p
        x, y = x * math.cos(yaw) - y * math.sin(yaw), x * math.sin(yaw) + y * math.cos(yaw)
        # y is depth (away from the eye), z up
        y, z = y * math.cos(pitch) + z * math.sin(pitch), -y * math.sin(pitch) + z * math.cos(pitch)
        return x, z, y

    seen = [tuple(view(p) for p in t) for t in triangles]
    xs = [p[0] for t in seen for p in t]
    ys = [p[1] for t in seen for p in t]
    scale = 0.84 * side / max(max(xs) - min(xs), max(ys) - min(ys))
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    light = (-0.45, 0.75, -0.5)
    length = math.sqrt(sum(c * c for c in light))
    light = tuple(c / length for c in light)
    pixels = [255] * (side * side * 3)
    depth = [float("inf")] * (side * side)
    for t in seen:
        n = normal(t)
        # n is in view axes (x right, y up, z away): faces towards the eye have negative z
        if n[2] > 0:
            continue
        shade = 0.5 + 0.6 * max(0.0, -(n[0] * light[0] + n[1] * light[1] + n[2] * light[2]))
        rgb = [min(255, int(255 * c * shade)) for c in colour]
        pts = [((p[0] - cx) * scale + side / 2, side / 2 - (p[1] - cy) * scale, p[2]) for p in t]
        x0, x1 = max(0, int(min(p[0] for p in pts))), min(side - 1, int(max(p[0] for p in pts)) + 1)
        y0, y1 = max(0, int(min(p[1] for p in pts))), min(side - 1, int(max(p[1] for p in pts)) + 1)
        (ax, ay, az), (bx, by, bz), (qx, qy, qz) = pts
        area = (bx - ax) * (qy - ay) - (by - ay) * (qx - ax)
        if abs(area) < 1e-9:
            continue
        for py in range(y0, y1 + 1):
            for px in range(x0, x1 + 1):
                sx, sy = px + 0.5, py + 0.5
                w0 = ((bx - sx) * (qy - sy) - (by - sy) * (qx - sx)) / area
                w1 = ((qx - sx) * (ay - sy) - (qy - sy) * (ax - sx)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * az + w1 * bz + w2 * qz
                i = py * side + px
                if z < depth[i]:
                    depth[i] = z
                    pixels[3 * i:3 * i + 3] = rgb
    png(path, side, side, pixels)


def main():
    out = sys.argv[1]
    # A solid dropped from the list leaves nothing behind.
    for sub in ("assets", "images"):
        shutil.rmtree(os.path.join(out, sub), ignore_errors=True)
        os.makedirs(os.path.join(out, sub))
    entries = []
    for name, stem, triangles, colour, flat in SOLIDS:
        write_obj(os.path.join(out, "assets"), stem, name, triangles, colour, flat)
        thumbnail(os.path.join(out, "images", stem + ".png"), triangles, colour)
        entries.append('  <solid name="%s" imageFile="images/%s.png" assetFile="assets/%s.obj"/>\n' % (name, stem, stem))
    with open(os.path.join(out, "SolidLibrary.xml"), "w", encoding="utf-8", newline="\n") as xml:
        xml.write('<?xml version="1.0" encoding="UTF-8"?>\n<SolidLibrary>\n' + "".join(entries) + "</SolidLibrary>\n")


if __name__ == "__main__":
    main()
