/*
 * Builds fixed records by value, from constants alone, so one call can feed the writer and a later
 * call can give the record to compare with what was read back. Material and Position are the
 * shared building blocks; the shape and solid samples call them with different bases so that
 * swapped records do not compare equal. Ids tie some samples together: Foldable is 42 and
 * Tessellated is 43, and Repetition, Composite and Solid refer to them. Changing such an id or a
 * base also affects tests that expect it.
 */
#pragma once

// One record of every kind the writer takes, each field set to a value of its own.

#include <Interchange/DES_CreationAdapter.h>
#include <Interchange/DES_Header.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Samples
{
using namespace deslib;

// The running value grows by 0.125 before each store, so base 2 gives ambient[0] = 2.125 and
// fifth[3] = 4.5. Steps of 0.125 are exact in binary floats, so the expected values carry no
// rounding. values[] starts at base * 100, which is 200 for base 2.
inline DES_Material Material(float base)
{
    DES_Material m;
    float v = base;
    for (float* a : {m.ambient, m.diffuse, m.specular, m.emissive, m.fifth})
        for (int i = 0; i < 4; ++i)
            a[i] = (v += 0.125f);
    m.shininess = base + 50.0f;
    m.transparency = 0.25f;
    m.reflectivity = 0.75f;
    for (int i = 0; i < 13; ++i)
        m.values[i] = base * 100.0f + static_cast<float>(i);
    // A quiet NaN with a payload and a negative zero must survive bit for bit.
    const uint32_t nanBits = 0x7FC01234u;
    // Copying the bytes sets the exact bit pattern. Such a value never equals itself under ==, so
    // a test of this material has to compare bytes.
    std::memcpy(&m.values[11], &nanBits, 4);
    m.values[12] = -0.0f;
    for (int i = 0; i < 6; ++i)
        m.bytes[i] = static_cast<uint8_t>(0xA0 + i);
    return m;
}

// Without linked the four link ids keep their defaults, which the link test expects to be -1. The
// rotation has unit length: four squares of 0.25 add up to 1.
inline DES_Position Position(float base, bool linked)
{
    DES_Position p;
    p.point[0] = base;
    p.point[1] = base + 1.5f;
    p.point[2] = -base;
    p.rotation[0] = 0.5f;
    p.rotation[1] = 0.5f;
    p.rotation[2] = -0.5f;
    p.rotation[3] = 0.5f;
    p.visibility = 2;
    p.foldStatus = 0.375f;
    if (linked)
    {
        p.linkBaseSolid = 11;
        p.linkBaseFace = 12;
        p.linkAttachedSolid = 13;
        p.linkAttachedFace = 14;
    }
    return p;
}

inline DES_Header Header3D()
{
    DES_Header h;
    h.xmin = -12.5f;
    h.ymin = -7.25f;
    h.xmax = 30.0f;
    h.ymax = 40.5f;
    h.hasTransforms = true;
    for (int i = 0; i < 16; ++i)
    {
        h.viewMatrix[i] = i * 1.5;
        h.secondMatrix[i] = -i * 0.25;
    }
    return h;
}

inline DES_SuperBaseHeader SuperBaseHeader()
{
    DES_SuperBaseHeader h;
    h.company = "Cartonnerie Générale";
    h.user = "Zoë";
    h.comment = "45° cut";
    h.revision = 7;
    // The order is day, month, year, then the time. Both dates are set because the writer stamps
    // unset ones, and the header would then not compare equal after reading.
    h.created = {1, 2, 2020, 3, 4, 5};
    h.modified = {31, 12, 2023, 23, 59, 58};
    return h;
}

inline DES_GroupLayerSet GroupLayers()
{
    DES_GroupLayerSet s;
    // The ids have gaps and one name is empty, so neither a list position nor a missing text can
    // stand in for the stored value.
    s.groups = {{0, "Défaut"}, {5, "Rainage"}, {31, ""}};
    // The euro sign is byte 0x80 in Windows-1252, unlike Latin-1, which has no euro; the text test
    // looks for that byte.
    s.layers = {{1, "Découpe"}, {200, "Pliure €"}};
    return s;
}

// Given by its end points (1, 2) and (11, 2), which the record keeps as centre (6, 2), half length
// 5 and direction 0.
inline DES_Segment Segment() { return DES_Segment(1.0f, 2.0f, 11.0f, 2.0f, 2, 1, 5, 0x03); }

// The sweep of 120 is positive on purpose of the comparison: a negative one is stored in another
// form and would not come back equal.
inline DES_Arc Arc() { return DES_Arc(3.0f, 4.0f, 7.5f, 30.0f, 6, 1, 3, 0x04, 120.0f); }

inline DES_Nurb Nurb()
{
    DES_Nurb n;
    n.penCode = 4;
    n.layer = 0;
    n.group = 2;
    n.lock = 0;
    n.degree = 2;
    // These coordinates are exact in float32, the width they have on disk, so they can be compared
    // without a tolerance.
    n.controlPoints = {{0.0, 0.0}, {5.0, 10.0}, {10.0, 0.0}};
    // The middle weight is not exact in float32, so storing the weights in fewer bits would be
    // noticed.
    n.weights = {1.0, 0.70710678118654757, 1.0};
    // Three control points of degree 2 need 3 + 2 + 1 = 6 knots.
    n.knots = {0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
    return n;
}

inline DES_Block Block()
{
    DES_Block b;
    b.name = "Patte à coller";
    b.x = 1.5f;
    b.y = -2.5f;
    b.flags = 3;
    b.members = {DES_Segment(0, 0, 1, 1, 1, 4, 2, 0), DES_Arc(0, 0, 1, 0, 2, 4, 2, 0, 90), DES_Segment(1, 1, 2, 0, 6)};
    return b;
}

inline DES_BlockRef BlockRef()
{
    DES_BlockRef r;
    // The reference finds its block by name, so this text has to match the one in Block().
    r.blockName = "Patte à coller";
    r.x = 10;
    r.y = 20;
    r.angle = 90;
    r.scaleX = 2;
    r.scaleY = -1;
    r.rows = 3;
    r.columns = 4;
    r.rowSpacing = 15;
    r.columnSpacing = 25;
    r.layer = 7;
    r.group = 9;
    r.lock = 1;
    return r;
}

inline DES_Bitmap2 Bitmap()
{
    DES_Bitmap2 b;
    b.x = 10;
    b.y = 25;
    b.angle = 30;
    b.penCode = 9;
    b.layer = 2;
    b.group = 3;
    b.lock = 0;
    b.guid = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    b.width = 8;
    b.height = 5;
    return b;
}

inline DES_ShapeFoldable Foldable()
{
    DES_ShapeFoldable s;
    s.id = 42;
    s.name = "Boîte à œufs";
    for (int i = 0; i < 3; ++i)
        s.materials[i] = Material(static_cast<float>(i));
    s.olderTextureTypes[2] = 1;
    // One older image out of the list is filled and the others stay at their defaults, so an entry
    // stored under the wrong index shows up.
    s.olderImages[1].path = "c:\\images\\côté.png";
    s.olderImages[1].pixels = {1, 2, 3};
    for (int i = 0; i < 2; ++i)
    {
        DES_SideTexture& t = s.textures[i];
        t.textureType = 1 + i;
        t.pixelWidth = 512;
        t.pixelHeight = 256;
        t.originX = -3.5;
        t.originY = 4.25;
        t.width = 100;
        t.height = 50;
        t.background[0] = 1.0f;
        t.background[3] = 0.5f;
        DES_TextureItem item;
        item.guid = "guid-" + std::to_string(i);
        item.position = {1.5, 2.5};
        item.angle = 45;
        item.width = 10;
        item.height = 20;
        item.mirroredY = true;
        item.fixedProportion = true;
        t.items = {item, item};
    }
    s.edgeImageGuid = "edge-guid";
    DES_FFace f1;
    f1.id = 3;
    // Face 3 has two loops and face 7 has one, which exercises the nested counts. The ids differ
    // from the positions 0 and 1 in the list.
    f1.loops = {{{{0, 0, false}, {10, 0, true}, {10, 10, false}}}, {{{2, 2, false}, {3, 2, false}, {3, 3, false}}}};
    DES_FFace f2;
    f2.id = 7;
    f2.loops = {{{{10, 0, true}, {20, 0, false}, {10, 10, false}}}};
    s.faces = {f1, f2};
    DES_FFold fold;
    fold.id = 9;
    // The fold runs from (10, 0) to (10, 10), the edge that faces 3 and 7 have in common.
    fold.curves = {{{{10, 0}, {10, 10}}}};
    fold.firstFaceId = 3;
    fold.secondFaceId = 7;
    // The keys jump from 1 to 3, so they must be stored and not rebuilt from the position in the
    // list.
    fold.angles = {{0, 0.0}, {1, 90.0}, {3, -45.5}};
    fold.rule.present = true;
    fold.rule.type = 3;
    fold.rule.mode = 1;
    fold.rule.defaultAngle = 12.5;
    fold.rule.faceIds = {2, 3, 4, 5};
    // A fold with no curves, no angles and no rule set covers the empty case next to the full one.
    DES_FFold bare;
    bare.id = 10;
    bare.firstFaceId = 7;
    bare.secondFaceId = 3;
    s.folds = {fold, bare};
    s.lockedSteps = {0, 3};
    s.thickness = 0.45;
    s.foldRelativePosition = 0.3;
    s.anchoredFaceId = 7;
    s.fluteDirection = 2;
    s.offset = Position(5.0f, false);
    return s;
}

inline DES_ShapeTessellated Tessellated()
{
    DES_ShapeTessellated s;
    s.id = 43;
    s.name = "Couvercle";
    s.material = Material(4);
    s.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0.5}};
    s.facets = {{0, 1, 2}};
    s.offset = Position(1, false);
    return s;
}

inline DES_ShapeAsset Asset()
{
    DES_ShapeAsset s;
    s.id = 44;
    s.name = "Bouteille";
    s.normalsInverted = true;
    s.scale = 1.0f;
    s.dimX = 70;
    s.dimY = 70;
    s.dimZ = 250;
    // Channels 0 and 2 get points below, three each to match the three vertices; channels 1 and 3
    // keep empty lists.
    const int32_t kinds[4] = {2, 0, 2, 1};
    DES_AssetMesh mesh(3, 1, kinds);
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    // A face longer than the indexes a record keeps in itself takes the other path.
    const uint32_t idx[3] = {0, 1, 2}, longer[6] = {2, 1, 0, 2, 1, 0};
    mesh.faces = {DES_Face3D(3, idx), DES_Face3D(6, longer)};
    mesh.channels[0] = {{0, 0}, {1, 0}, {0, 1}};
    mesh.channels[2] = {{0.5, 0.5}, {1, 0.5}, {0.5, 1}};
    // Index 1 selects the second material, the default one, so materials must keep two entries.
    mesh.materialIndex = 1;
    s.meshes = {mesh};
    DES_AssetMaterial m;
    m.material = Material(7);
    m.textureGuids[0] = "label";
    m.textureGuids[3] = "bump";
    m.useTextures = true;
    m.mirroredX = true;
    s.materials = {m, DES_AssetMaterial()};
    // The identity with 5, 6, 7 in elements 12 to 14.
    double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    // The second node lists 0 twice, a duplicate that has to survive.
    s.nodes = {DES_AssetNode(1, 0, {0}, matrix), DES_AssetNode(2, 1, {0, 0}, matrix)};
    s.offset = Position(2, true);
    return s;
}

inline DES_ShapeRevolution Revolution()
{
    DES_ShapeRevolution s;
    s.id = 45;
    s.name = "Tube";
    s.material = Material(8);
    s.axisPoint[0] = 1;
    s.axisPoint[1] = 2;
    s.axisDirection = 1;
    s.segments = {{{0, 0}, {0, 10}}, {{0, 10}, {5, 12}}};
    s.angle = 270;
    s.steps = 36;
    s.offset = Position(3, false);
    return s;
}

inline DES_ShapeExtrusion Extrusion()
{
    DES_ShapeExtrusion s;
    s.id = 46;
    s.name = "Cale";
    s.material = Material(9);
    s.length = 120;
    s.steps = 7;
    s.extremitiesClosed = true;
    s.segments = {{{0, 0}, {10, 0}}};
    s.triangles = {{DES_Vertex2D{0, 0}, DES_Vertex2D{10, 0}, DES_Vertex2D{0, 10}}};
    // The second loop set is empty and must still be counted when the record is read.
    s.loopSets = {{{{{0, 0, false}, {10, 0, false}, {0, 10, false}}}}, {}};
    s.offset = Position(4, false);
    return s;
}

inline DES_ShapeRepetition Repetition()
{
    DES_ShapeRepetition s;
    s.id = 47;
    s.name = "Palette";
    s.numbers[0] = 3;
    s.numbers[1] = 2;
    s.numbers[2] = 4;
    s.spacing[0] = 1;
    s.spacing[1] = 2;
    s.spacing[2] = 3;
    s.offsetDirection = 1;
    s.offsetVector[0] = 0.5f;
    s.innerShapeId = 42;
    s.fixedFolding = true;
    s.fixedFoldingPercentage = 0.8;
    s.offset = Position(6, false);
    return s;
}

inline DES_ShapeComposite Composite()
{
    DES_ShapeComposite s;
    s.id = 48;
    s.name = "Présentoir";
    // Refers to Foldable() and Tessellated() by id, once with a linked position and once without.
    s.items = {{42, Position(1, true)}, {43, Position(2, false)}};
    s.fixedFolding = false;
    s.offset = Position(7, false);
    return s;
}

inline DES_ShapeAssembly ShapeAssembly()
{
    DES_ShapeAssembly s;
    s.shapeId = 49;
    s.assemblyId = 2;
    s.offset = Position(8, false);
    return s;
}

inline DES_Solid Solid()
{
    DES_Solid s;
    s.solidId = 100;
    s.shapeId = 42;
    s.assemblyId = 0;
    s.name = "Boîte 1";
    // The link test relies on this order: entry 0 is unlinked and entry 1 is linked.
    s.positions = {{0, Position(0, false)}, {1, Position(1, true)}};
    s.folded = 0;
    return s;
}

inline DES_Dimension Dimension()
{
    DES_Dimension d;
    d.id = 5;
    d.name = "Hauteur";
    d.points[0] = {100, 1, 3, 1, {1.0, 2.0, 3.0}};
    d.points[1] = {101, 0, 7, 2, {4.0, 5.0, 6.5}};
    d.type = 2;
    d.colour = 0x00FF8040;
    d.textOffsetX = 1.5f;
    d.textOffsetY = -2.5f;
    d.visibility = {true, false, true};
    d.textType = 1;
    d.decimals = 0;
    return d;
}

inline DES_CameraPositions Cameras()
{
    DES_CameraPositions c(0);
    DES_CameraPosition p;
    p.centreX = 1;
    p.centreY = 2;
    p.width = 300;
    p.rotation[0] = 0.5f;
    p.rotation[3] = 0.5f;
    // The second camera is all defaults and has key 3, not its position 1.
    c.cameras = {{0, p}, {3, DES_CameraPosition()}};
    return c;
}

inline DES_ImageStore ImageStore()
{
    DES_ImageStore s;
    const uint32_t pixels[6] = {0xFF000000u, 0xFFFFFFFFu, 0x80FF0000u, 0x1, 0x2, 0x3};
    // The first item uses 3 * 2 = 6 pixels; the second is 0 by 0, so it has none to take although
    // a pointer is passed.
    s.items = {DES_ImageStoreItem("a-key", 3, 2, pixels), DES_ImageStoreItem("empty", 0, 0, pixels)};
    return s;
}
} // namespace Samples
