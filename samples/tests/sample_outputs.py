#!/usr/bin/env python3
"""Runs scripts/run-sample on the built converters and reads every file it wrote with an outside
reader: assimp for OBJ, STL, FBX and COLLADA, pycollada for COLLADA, qpdf and pdfinfo for the
PDF, pdftoppm for the PDF's page as a reader without 3D shows it. A missing reader fails.
Usage: sample_outputs.py <source-dir> <build-dir> <work-dir>"""
import os
import re
import shutil
import subprocess
import sys

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)
    return condition


def run(args, **kwargs):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    return result.returncode, result.stdout


def require(program):
    if shutil.which(program) is None:
        print("FAILED: %s is not installed (scripts/setup installs it)" % program)
        sys.exit(1)


def assimp_info(path):
    status, report = run(["assimp", "info", path])
    fields = {}
    for name in ("Vertices", "Faces", "Meshes"):
        m = re.search(r"^%s:\s+(\d+)" % name, report, re.M)
        fields[name] = int(m.group(1)) if m else -1
    box = []
    for name in ("Minimum point", "Maximum point"):
        m = re.search(r"^%s\s+\(\s*([-\d.e+]+)\s+([-\d.e+]+)\s+([-\d.e+]+)\)" % name, report, re.M)
        if m:
            box.append([float(v) for v in m.groups()])
    return status, fields, box, report


def read_ppm(path):
    data = open(path, "rb").read()
    parts = data.split(maxsplit=4)
    if parts[0] != b"P6":
        raise ValueError("not a binary PPM")
    width, height, depth = int(parts[1]), int(parts[2]), int(parts[3])
    pixels = parts[4]
    if depth != 255 or len(pixels) < width * height * 3:
        raise ValueError("short PPM")
    return width, height, pixels


def main():
    source, build, work = sys.argv[1:4]
    for program in ("assimp", "qpdf", "pdfinfo", "pdftoppm", "bash"):
        require(program)
    try:
        import collada  # noqa: F401  (python3-collada)
    except ImportError:
        print("FAILED: pycollada cannot be imported by %s (scripts/setup installs python3-collada)" % sys.executable)
        return 1

    os.makedirs(work, exist_ok=True)
    for old in os.listdir(work):
        if old.startswith("page") and old.endswith(".ppm"):
            os.remove(os.path.join(work, old))
    out = os.path.join(work, "sample output")
    shutil.rmtree(out, ignore_errors=True)
    env = dict(os.environ, JOV_BUILD_DIR=build)
    status, log = run(["bash", os.path.join(source, "scripts", "run-sample"), "--no-build", out], cwd=source, env=env)
    print(log)
    if not check(status == 0, "run-sample ended with %d" % status):
        return 1
    names = ["carton.obj", "carton.mtl", "carton.stl", "carton.dae", "carton.fbx", "carton.pdf"]
    for name in names:
        check(os.path.isfile(os.path.join(out, name)), name + " was written")
        check(name in log, name + " is listed")

    # The mesh formats hold the same folded box.
    boxes = {}
    faces = {}
    for name in ("carton.obj", "carton.stl", "carton.fbx", "carton.dae"):
        status, fields, box, report = assimp_info(os.path.join(out, name))
        if not check(status == 0 and fields["Faces"] > 0, "assimp reads %s:\n%s" % (name, report)):
            continue
        faces[name] = fields["Faces"]
        if check(len(box) == 2, "assimp gives the extent of " + name):
            boxes[name] = [box[1][k] - box[0][k] for k in range(3)]
    print("extents: %s" % boxes)
    for name, size in boxes.items():
        # The COLLADA file's nodes carry the fold animation, which assimp's extent does not
        # follow the way the other readers' meshes do: its extent is not compared.
        if name == "carton.dae":
            continue
        # The same three extents, whichever axis each file names up.
        check(all(abs(a - b) < 1.5 for a, b in zip(sorted(size), [40, 60, 100])),
              "%s is the 40 x 60 x 100 mm box, not %s" % (name, size))
    print("faces: %s" % faces)

    import collada
    document = collada.Collada(os.path.join(out, "carton.dae"))
    triangles = 0
    for geometry in document.geometries:
        for primitive in geometry.primitives:
            triangles += len(primitive)
    check(triangles > 0, "pycollada finds the COLLADA file's triangles")
    check(document.scene is not None, "the COLLADA file names its scene")

    pdf = os.path.join(out, "carton.pdf")
    status, report = run(["qpdf", "--check", pdf])
    check(status == 0, "qpdf checks the PDF:\n" + report)
    status, report = run(["pdfinfo", pdf])
    check(status == 0 and re.search(r"^Pages:\s+1$", report, re.M) is not None, "pdfinfo reads one page:\n" + report)
    prefix = os.path.join(work, "page")
    status, report = run(["pdftoppm", "-r", "36", "-f", "1", "-l", "1", pdf, prefix])
    pages = [f for f in os.listdir(work) if f.startswith("page") and f.endswith(".ppm")]
    if check(status == 0 and len(pages) == 1, "pdftoppm draws the page:\n" + report):
        width, height, pixels = read_ppm(os.path.join(work, pages[0]))
        # Outside a 3D viewer the page shows the poster: the carton's print colours on the white
        # background, in a fair part of the page.
        coloured = 0
        for i in range(0, width * height * 3, 3):
            r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
            if max(r, g, b) - min(r, g, b) > 40:
                coloured += 1
        share = coloured / float(width * height)
        print("coloured share of the page: %.3f" % share)
        check(share > 0.03, "the page shows the carton (coloured share %.3f)" % share)

    if FAILURES:
        print("%d check(s) failed" % len(FAILURES))
        return 1
    print("every file read back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
