#pragma once

#include <Interchange/DES_Arc.h>
#include <Interchange/DES_Assembly.h>
#include <Interchange/DES_Bitmap2.h>
#include <Interchange/DES_Block.h>
#include <Interchange/DES_BlockRef.h>
#include <Interchange/DES_CameraPositions.h>
#include <Interchange/DES_Dimension.h>
#include <Interchange/DES_GroupLayerSet.h>
#include <Interchange/DES_ImageStore.h>
#include <Interchange/DES_Material.h>
#include <Interchange/DES_Nurb.h>
#include <Interchange/DES_Position.h>
#include <Interchange/DES_Segment.h>
#include <Interchange/DES_Solid.h>

namespace JovEntities
{
class JovArc;
class JovAssembly;
class JovBitmap;
class JovBlock;
class JovBlockRef;
class JovDimension;
class JovFactoryBase;
class JovImageStore;
class JovMaterial;
class JovNurbs;
class JovPositionBase;
class JovSegment;
class JovSolid;
} // namespace JovEntities

namespace JovTools
{
// Writes a document to a native design file. These are the record conversions: each fills one
// record from the entity model the way the loader reads it back.
class JovVisitorDesSerializer
{
public:
    // Point and rotation; a JovPosition adds visibility and fold status, a JovPositionLink its
    // linkage ids (-1 in all four without linkage). A plain JovPositionBase, as shape offsets
    // are written, leaves the other fields at the record defaults.
    static deslib::DES_Position JovPositionToDES_Position(const JovEntities::JovPositionBase& position);
    // Bit for bit, transparency and reflectivity in the two fields after the shininess.
    static deslib::DES_Material JovMat_2_DES_Mat(const JovEntities::JovMaterial& material);

    // Top-level segments, arcs and NURBS are filed on layer 1 when they are creases, else 0.
    static unsigned char GetLayerIdFromPenCode(const unsigned char& penCode);

    static deslib::DES_GroupLayerSet JovGroupsLayersToDES_GroupLayerSet(const JovEntities::JovFactoryBase& document);
    // The three 2D curves as top-level entities: layer byte by GetLayerIdFromPenCode.
    static deslib::DES_Segment JovSegmentToDES_Segment(const JovEntities::JovSegment& segment);
    static deslib::DES_Arc JovArcToDES_Arc(const JovEntities::JovArc& arc);
    static deslib::DES_Nurb JovNurbsToDES_Nurb(const JovEntities::JovNurbs& nurbs);
    // Member segments and arcs with their own layer ids; other members are skipped.
    static deslib::DES_Block JovBlockToDES_Block(const JovEntities::JovBlock& block);
    static deslib::DES_BlockRef JovBlockRefToDES_BlockRef(const JovEntities::JovBlockRef& ref);
    // The record's y is the top edge; the bitmap's angle is kept.
    static deslib::DES_Bitmap2 JovBitmapToDES_Bitmap2(const JovEntities::JovBitmap& bitmap);

    static deslib::DES_Assembly JovAssemblyToDES_Assembly(const JovEntities::JovAssembly& assembly);
    // Step positions numbered 0, 1, 2 ... in order; folded flag 0.
    static deslib::DES_Solid JovSolidToDES_Solid(const JovEntities::JovSolid& solid);
    static deslib::DES_Dimension JovDimensionToDES_Dimension(const JovEntities::JovDimension& dimension);
    // Every point of view of the assembly, in its order; the record exists even when empty.
    static deslib::DES_CameraPositions JovAssemblyToDES_CameraPositions(const JovEntities::JovAssembly& assembly);
    // Only the images in use, in key order.
    static deslib::DES_ImageStore JovImageStoreToDES_ImageStore(const JovEntities::JovImageStore& store);
};
} // namespace JovTools
