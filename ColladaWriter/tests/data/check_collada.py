# Reads a COLLADA document the way an outside program would: validates it against the COLLADA
# 1.4.1 schema that python3-collada ships, then loads it with every reference resolved.
# Prints "valid", then one "kind count" line per library, the bound triangles (a skin's geometry
# among them) and their box; exit status 2 when the schema refuses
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
    # A skin's geometry, placed by the node that instances it, as a reader that plays nothing
    # shows it.
    skins = [c for c in document.scene.objects("controller") if isinstance(c, collada.controller.BoundSkin)]
    bound += [s.geometry for s in skins]
except collada.DaeError as error:
    print(type(error).__name__, error)
    sys.exit(3)
print("geometries", len(document.geometries))
print("materials", len(document.materials))
print("effects", len(document.effects))
print("images", len(document.images))
print("cameras", len(document.cameras))
print("controllers", len(document.controllers))
print("bound", len(bound))
print("triangles", sum(len(p) for g in bound for p in g.primitives()))
# The box of every bound triangle, placed by its node tree (no animation applied).
points = [p.vertex for g in bound for p in g.primitives() if p.vertex is not None and len(p.vertex)]
if points:
    import numpy
    stacked = numpy.vstack(points)
    print("box", " ".join("%.6f" % v for v in list(stacked.min(0)) + list(stacked.max(0))))

# Every skin at its bind pose, by its joints' nodes: how far its points stand from where the
# node that instances it places them (0 when the skin agrees with the still document).
if skins:
    import numpy

    worlds = {}
    # The placed corners of the geometries each node instances itself.
    corners = {}

    def walk(node, above):
        here = above.dot(node.matrix) if hasattr(node, "matrix") else above
        if getattr(node, "id", None):
            worlds[node.id] = here
            for child in getattr(node, "children", []):
                if isinstance(child, collada.scene.GeometryNode):
                    for primitive in child.geometry.bind(here, {}).primitives():
                        if primitive.vertex is not None and len(primitive.vertex):
                            corners.setdefault(node.id, []).append(primitive.vertex)
        for child in getattr(node, "children", []):
            walk(child, here)

    for top in document.scene.nodes:
        walk(top, numpy.identity(4))
    apart = 0.0
    # A point wholly on one joint (an end of a band) lies on a corner of that joint's own
    # geometry: how far the farthest such point is from one.
    ends = 0.0
    for bound_skin in skins:
        skin = bound_skin.skin
        names = list(skin.weight_joints.data.flat) if hasattr(skin.weight_joints, "data") else list(skin.weight_joints)
        weights = numpy.asarray(skin.weights.data).flatten()
        for primitive in skin.geometry.primitives:
            for index in numpy.unique(primitive.vertex_index):
                point = numpy.append(primitive.vertex[index], 1.0)
                rest = skin.bind_shape_matrix.dot(point)
                skinned = numpy.zeros(4)
                for joint, weight in skin.index[index]:
                    name = names[joint]
                    skinned += weights[weight] * worlds[name].dot(skin.joint_matrices[name].dot(rest))
                placed = bound_skin.matrix.dot(point)
                apart = max(apart, float(numpy.linalg.norm(skinned[:3] - placed[:3])))
                for joint, weight in skin.index[index]:
                    name = names[joint]
                    if weights[weight] == 1.0 and name in corners:
                        stacked = numpy.vstack(corners[name])
                        ends = max(ends, float(numpy.min(numpy.linalg.norm(stacked - placed[:3], axis=1))))
    print("skin apart %.6f" % apart)
    print("skin ends %.6f" % ends)
