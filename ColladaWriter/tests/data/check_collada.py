# Reads a COLLADA document the way an outside program would: validates it against the COLLADA
# 1.4.1 schema that python3-collada ships, then loads it with every reference resolved.
# Prints "valid", then one "kind count" line per library, the bound triangles and their box; exit status 2 when the schema refuses
# the document, 3 when loading fails (a broken reference, for instance).
import sys

import collada
import collada.schema
import lxml.etree

path = sys.argv[1]
tree = lxml.etree.parse(path)
validator = collada.schema.ColladaValidator()
if not validator.validate(tree):
    for error in validator.COLLADA_SCHEMA_1_4_1_INSTANCE.error_log:
        print(error)
    sys.exit(2)
print("valid")
try:
    document = collada.Collada(path)
    bound = list(document.scene.objects("geometry"))
except collada.DaeError as error:
    print(type(error).__name__, error)
    sys.exit(3)
print("geometries", len(document.geometries))
print("materials", len(document.materials))
print("effects", len(document.effects))
print("images", len(document.images))
print("cameras", len(document.cameras))
print("bound", len(bound))
print("triangles", sum(len(p) for g in bound for p in g.primitives()))
# The box of every bound triangle, placed by its node tree (no animation applied).
points = [p.vertex for g in bound for p in g.primitives() if p.vertex is not None and len(p.vertex)]
if points:
    import numpy
    stacked = numpy.vstack(points)
    print("box", " ".join("%.6f" % v for v in list(stacked.min(0)) + list(stacked.max(0))))
