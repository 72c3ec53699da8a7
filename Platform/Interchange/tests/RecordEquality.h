/*
 * Gives the library's records an equality operator for tests. A Tie overload copies one record's
 * members into a std::tuple, with built-in arrays first turned into std::array by A, and the
 * operator== template compares the two tuples. Where a tuple element holds other records, directly
 * or in a container, its comparison comes back to the same operator, so equality runs down through
 * nested records. A member not listed in its record's Tie takes no part in the comparison, so a
 * new field has to be added there to be checked.
 */
#pragma once

// Field-by-field equality of the records, written apart from the library's own field lists so
// that a field the file loses shows up as a difference.

#include <Interchange/DES_CreationAdapter.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>

namespace deslib
{
// Wraps a built-in array so that it can sit in a tuple by value. std::make_tuple would decay a
// bare array to a pointer, and == would then compare addresses, making two equal records differ.
template <class T, std::size_t N>
std::array<T, N> A(const T (&a)[N])
{
    // The elements are value-initialised and then overwritten, so T must be default-constructible
    // and copy-assignable.
    std::array<T, N> out{};
    std::copy(a, a + N, out.begin());
    return out;
}
// Float arrays compare bit for bit, so a NaN payload or a negative zero that changes shows up.
template <std::size_t N>
std::array<uint32_t, N> A(const float (&a)[N])
{
    // This overload is more specialised than the general one, so a float array picks it without
    // any cast at the call. As bits, 0.0f is 0x00000000 and -0.0f is 0x80000000, which differ here
    // although the two floats compare equal.
    std::array<uint32_t, N> out{};
    // The parameter is a reference to an array, so sizeof gives the size of all N floats, not of a
    // pointer.
    std::memcpy(out.data(), a, sizeof a);
    return out;
}

// Unlike std::tie, make_tuple copies, so the result does not refer back to the record.
// Floating-point members placed in a tuple directly compare by value: a NaN is unequal even to
// itself, and negative zero equals zero.
inline auto Tie(const DES_Vertex2D& r) { return std::make_tuple(r.x, r.y); }
inline auto Tie(const DES_Vertex2DT& r) { return std::make_tuple(r.x, r.y, r.fold); }
inline auto Tie(const DES_Vertex3D& r) { return std::make_tuple(r.x, r.y, r.z); }
inline auto Tie(const DES_Date& r) { return std::make_tuple(r.day, r.month, r.year, r.hour, r.minute, r.second); }
inline auto Tie(const DES_NamedId& r) { return std::make_tuple(r.id, r.name); }
inline auto Tie(const DES_Segment& r)
{
    return std::make_tuple(r.x, r.y, r.halfLength, r.direction, r.penCode, r.layer, r.group, r.lock);
}
inline auto Tie(const DES_Arc& r)
{
    return std::make_tuple(r.x, r.y, r.radius, r.startAngle, r.penCode, r.layer, r.group, r.lock, r.sweep);
}
inline auto Tie(const DES_BlockRef& r)
{
    return std::make_tuple(r.blockName, r.x, r.y, r.angle, r.scaleX, r.scaleY, r.rows, r.columns, r.rowSpacing,
                           r.columnSpacing, r.layer, r.group, r.lock);
}
inline auto Tie(const DES_Bitmap2& r)
{
    // The member named unused is compared too, so a value that changes there also counts as a
    // difference.
    return std::make_tuple(r.x, r.y, r.unused, r.angle, r.penCode, r.layer, r.group, r.lock, r.guid, r.width, r.height);
}
inline auto Tie(const DES_Material& r)
{
    // The element type decides how each array compares: float arrays go through the bitwise
    // overload of A, any other type through the general one, which relies on the element's own ==.
    return std::make_tuple(A(r.ambient), A(r.diffuse), A(r.specular), A(r.emissive), A(r.fifth), r.shininess,
                           r.transparency, r.reflectivity, A(r.values), A(r.bytes));
}
inline auto Tie(const DES_Position& r)
{
    return std::make_tuple(A(r.oldPoint), A(r.oldEuler), A(r.point), A(r.rotation), r.visibility, r.foldStatus, r.form,
                           r.linkBaseSolid, r.linkBaseFace, r.linkAttachedSolid, r.linkAttachedFace);
}
inline auto Tie(const DES_Loop& r) { return std::make_tuple(r.vertices); }
inline auto Tie(const DES_FFace& r) { return std::make_tuple(r.id, r.loops); }
inline auto Tie(const DES_FFoldCurve& r) { return std::make_tuple(r.points); }
inline auto Tie(const DES_FFoldRule& r)
{
    return std::make_tuple(r.present, r.type, r.mode, r.defaultAngle, r.faceIds);
}
inline auto Tie(const DES_FFold& r)
{
    return std::make_tuple(r.id, r.curves, r.firstFaceId, r.secondFaceId, r.angles, r.rule);
}
inline auto Tie(const DES_TextureItem& r)
{
    return std::make_tuple(r.guid, r.position, r.angle, r.width, r.height, r.mirroredX, r.mirroredY, r.fixedProportion);
}
inline auto Tie(const DES_SideImage& r)
{
    return std::make_tuple(r.x, r.y, r.width, r.height, r.angle, r.path, r.sourceKind, r.pixelWidth, r.pixelHeight,
                           r.pixels);
}
inline auto Tie(const DES_SideTexture& r)
{
    return std::make_tuple(r.textureType, r.pixelWidth, r.pixelHeight, r.originX, r.originY, r.width, r.height,
                           A(r.background), r.items);
}
inline auto Tie(const DES_Face3D& r) { return std::make_tuple(r.indexes); }
inline auto Tie(const DES_AssetMesh& r)
{
    return std::make_tuple(r.vertices, r.normals, r.faces, A(r.channelKinds), A(r.channels), r.materialIndex);
}
inline auto Tie(const DES_AssetMaterial& r)
{
    return std::make_tuple(r.material, A(r.textureGuids), r.useTextures, r.mirroredX, r.mirroredY);
}
inline auto Tie(const DES_AssetNode& r) { return std::make_tuple(r.id, r.parentId, r.meshIds, A(r.matrix)); }
inline auto Tie(const DES_ProfileSegment& r) { return std::make_tuple(r.start, r.end); }
inline auto Tie(const DES_CompositeItem& r) { return std::make_tuple(r.shapeId, r.position); }
inline auto Tie(const DES_StepPosition& r) { return std::make_tuple(r.step, r.position); }
inline auto Tie(const DES_DimensionPoint& r)
{
    return std::make_tuple(r.solidId, r.firstValue, r.faceId, r.side, A(r.coord));
}
inline auto Tie(const DES_CameraPosition& r) { return std::make_tuple(r.centreX, r.centreY, r.width, A(r.rotation)); }
inline auto Tie(const DES_ImageStoreItem& r) { return std::make_tuple(r.key, r.width, r.height, r.pixels); }

// The trailing return type drops this template from overload resolution when T has no Tie. That
// matters because argument-dependent lookup also offers it for a std::vector of records, which
// must keep using the vector's own ==. The same lookup happens when the template is instantiated,
// so the Tie overloads declared below this point are found as well.
template <class T>
auto operator==(const T& a, const T& b) -> decltype(Tie(a) == Tie(b))
{
    return Tie(a) == Tie(b);
}

inline auto Tie(const DES_GroupLayerSet& r) { return std::make_tuple(r.groups, r.layers); }
inline auto Tie(const DES_Nurb& r)
{
    return std::make_tuple(r.penCode, r.layer, r.group, r.lock, r.degree, r.controlPoints, r.knots, r.weights);
}
inline auto Tie(const DES_Block& r) { return std::make_tuple(r.name, r.x, r.y, r.flags, r.members); }
inline auto Tie(const DES_ShapeFoldable& r)
{
    // For an array whose elements are records, A yields a std::array of them, and its == calls the
    // record operator slot by slot. Position therefore counts: the same entries in another order
    // are unequal.
    return std::make_tuple(r.id, r.name, A(r.materials), A(r.olderTextureTypes), A(r.olderImages), A(r.textures),
                           r.edgeImageGuid, r.faces, r.folds, r.lockedSteps, r.thickness, r.foldRelativePosition,
                           r.anchoredFaceId, r.currentForm, r.fluteDirection, r.offset);
}
inline auto Tie(const DES_ShapeTessellated& r)
{
    return std::make_tuple(r.id, r.name, r.material, r.vertices, r.facets, r.offset);
}
inline auto Tie(const DES_ShapeAsset& r)
{
    return std::make_tuple(r.id, r.name, r.normalsInverted, r.scale, r.dimX, r.dimY, r.dimZ, r.meshes, r.materials,
                           r.nodes, r.offset);
}
inline auto Tie(const DES_ShapeRevolution& r)
{
    // A accepts only built-in arrays, so just axisPoint passes through it. Members given to
    // make_tuple bare must bring an == that compares contents, which a raw array or pointer would
    // not.
    return std::make_tuple(r.id, r.name, r.material, A(r.axisPoint), r.axisDirection, r.segments, r.angle, r.steps,
                           r.offset);
}
inline auto Tie(const DES_ShapeExtrusion& r)
{
    return std::make_tuple(r.id, r.name, r.material, r.length, r.steps, r.extremitiesClosed, r.segments, r.triangles,
                           r.loopSets, r.offset);
}
inline auto Tie(const DES_ShapeRepetition& r)
{
    return std::make_tuple(r.id, r.name, A(r.numbers), A(r.spacing), r.offsetDirection, A(r.offsetVector),
                           r.innerShapeId, r.fixedFolding, r.fixedFoldingPercentage, r.offset);
}
inline auto Tie(const DES_ShapeComposite& r)
{
    return std::make_tuple(r.id, r.name, r.items, r.fixedFolding, r.fixedFoldingPercentage, r.offset);
}
inline auto Tie(const DES_ShapeAssembly& r) { return std::make_tuple(r.shapeId, r.assemblyId, r.offset); }
inline auto Tie(const DES_Assembly& r) { return std::make_tuple(r.id, r.name); }
inline auto Tie(const DES_Solid& r)
{
    return std::make_tuple(r.solidId, r.shapeId, r.assemblyId, r.name, r.positions, r.folded);
}
inline auto Tie(const DES_Dimension& r)
{
    // Every slot of the fixed-size points array is compared, whatever the type member says, so a
    // slot that holds leftover values can make two dimensions unequal.
    return std::make_tuple(r.id, r.name, A(r.points), r.type, r.colour, r.textOffsetX, r.textOffsetY, r.visibility,
                           r.textType, r.decimals);
}
inline auto Tie(const DES_CameraPositions& r) { return std::make_tuple(r.assemblyId, r.cameras); }
inline auto Tie(const DES_ImageStore& r) { return std::make_tuple(r.items); }
inline auto Tie(const DES_SuperBaseHeader& r)
{
    return std::make_tuple(r.company, r.user, r.comment, r.revision, r.created, r.modified);
}
} // namespace deslib
