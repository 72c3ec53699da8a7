#pragma once

#include <Interchange/DES_Arc.h>
#include <Interchange/DES_Assembly.h>
#include <Interchange/DES_AssetMaterial.h>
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
#include <Interchange/DES_ShapeAssembly.h>
#include <Interchange/DES_ShapeAsset.h>
#include <Interchange/DES_ShapeComposite.h>
#include <Interchange/DES_ShapeExtrusion.h>
#include <Interchange/DES_ShapeFoldable.h>
#include <Interchange/DES_ShapeRepetition.h>
#include <Interchange/DES_ShapeRevolution.h>
#include <Interchange/DES_ShapeTessellated.h>
#include <Interchange/DES_Solid.h>
#include <Interchange/DES_Writer.h>
#include <JovFactory/JovFactoryVisitorConst.h>

#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovArc;
class JovAssembly;
class JovAssetMaterial;
class JovBitmap;
class JovBlock;
class JovBlockRef;
class JovDimension;
class JovEntity;
class JovFactory;
class JovFactoryBase;
class JovImageStore;
class JovMaterial;
class JovNurbs;
class JovPositionBase;
class JovSegment;
class JovShape;
class JovShapeAssembly;
class JovShapeAsset;
class JovShapeComposite;
class JovShapeExtrusion;
class JovShapeFoldable;
class JovShapeRepetition;
class JovShapeRevolution;
class JovShapeTessellated;
class JovSolid;
} // namespace JovEntities

namespace JovTools
{
// Writes a document to a native design file as a visitor of the document's walk: 2D records at
// once, then in Finish every shape (each after the shapes it refers to), each assembly with its
// solids, dimensions and points of view, and the images in use. The file is built beside the
// target and replaces it only when everything was written; otherwise the previous file stays as
// it was and Succeeded() is false with the reason in GetLastError().
class JovVisitorDesSerializer : public JovEntities::JovFactoryVisitorConst
{
public:
    explicit JovVisitorDesSerializer(const std::string& path);
    JovVisitorDesSerializer(const JovVisitorDesSerializer&) = delete;
    JovVisitorDesSerializer& operator=(const JovVisitorDesSerializer&) = delete;
    ~JovVisitorDesSerializer() override;

    // Walks document into path; false with the reason in error when the file was not replaced.
    static bool SaveDocument(const JovEntities::JovFactory& document, const std::string& path, std::string& error);

    void Initialize(const JovEntities::JovFactoryBase* document) override;
    // An entity of a kind the file cannot hold throws "Bypassing entity with unknown code = ".
    bool Process(const JovEntities::JovEntity* entity) override;
    // Throws "Invalid shape type" for a kept shape of another kind; the target is then untouched.
    void Finish() override;

    // Whether the file was opened, every record written and the target replaced.
    bool Succeeded() const { return m_finished && m_error.empty(); }
    const std::string& GetLastError() const { return m_error; }

    bool ProcessSegment(const JovEntities::JovSegment* segment);
    bool ProcessArc(const JovEntities::JovArc* arc);
    bool ProcessNurb(const JovEntities::JovNurbs* nurbs);
    bool ProcessBlock(const JovEntities::JovBlock* block);
    bool ProcessBlockRef(const JovEntities::JovBlockRef* ref);
    bool ProcessBitmap(const JovEntities::JovBitmap* bitmap);
    bool ProcessShapeFoldable(const JovEntities::JovShapeFoldable* shape);
    bool ProcessShapeTessellated(const JovEntities::JovShapeTessellated* shape);
    bool ProcessShapeAsset(const JovEntities::JovShapeAsset* shape);
    bool ProcessShapeExtruded(const JovEntities::JovShapeExtrusion* shape);
    bool ProcessShapeRepetition(const JovEntities::JovShapeRepetition* shape);
    bool ProcessShapeComposite(const JovEntities::JovShapeComposite* shape);
    bool ProcessShapeAssembly(const JovEntities::JovShapeAssembly* shape);
    bool ProcessShapeRevolution(const JovEntities::JovShapeRevolution* shape);
    bool ProcessSolid(const JovEntities::JovSolid* solid);
    bool ProcessDimension(const JovEntities::JovDimension* dimension);

    // The shapes in an order that puts every shape after those it refers to (inner shape of a
    // repetition, items of a composite, shapes placed in the assembly an assembly shape shows),
    // keeping the given order otherwise.
    static std::vector<const JovEntities::JovShape*>
    OrderByReferences(const std::vector<const JovEntities::JovShape*>& shapes);

    // The shape records. A fold with neither steps nor rule is written with a WARNING.
    static deslib::DES_ShapeFoldable JovShapeFoldableToDES(const JovEntities::JovShapeFoldable& shape);
    static deslib::DES_ShapeTessellated JovShapeTessellatedToDES(const JovEntities::JovShapeTessellated& shape);
    // lend: the mesh points are lent to the record (deslib::DES_AssetMesh::lent), which must not
    // outlive the shape, rather than copied.
    static deslib::DES_ShapeAsset JovShapeAssetToDES(const JovEntities::JovShapeAsset& shape, bool lend = false);
    static deslib::DES_ShapeRevolution JovShapeRevolutionToDES(const JovEntities::JovShapeRevolution& shape);
    static deslib::DES_ShapeExtrusion JovShapeExtrusionToDES(const JovEntities::JovShapeExtrusion& shape);
    static deslib::DES_ShapeRepetition JovShapeRepetitionToDES(const JovEntities::JovShapeRepetition& shape);
    static deslib::DES_ShapeComposite JovShapeCompositeToDES(const JovEntities::JovShapeComposite& shape);
    static deslib::DES_ShapeAssembly JovShapeAssemblyToDES(const JovEntities::JovShapeAssembly& shape);
    // Point and rotation only, as shape offsets are written.
    static deslib::DES_Position JovOffsetToDES_Position(const JovEntities::JovPositionBase& offset);

    // Point and rotation; a JovPosition adds visibility and fold status, a JovPositionLink its
    // linkage ids (-1 in all four without linkage). A plain JovPositionBase, as shape offsets
    // are written, leaves the other fields at the record defaults.
    static deslib::DES_Position JovPositionToDES_Position(const JovEntities::JovPositionBase& position);
    // Bit for bit, transparency and reflectivity in the two fields after the shininess.
    static deslib::DES_Material JovMat_2_DES_Mat(const JovEntities::JovMaterial& material);
    // The material, the GUID of each texture layer (empty without texture) and the three flags.
    static deslib::DES_AssetMaterial JovAssetMat_2_DES_AssetMat(const JovEntities::JovAssetMaterial& material);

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

private:
    bool Written(bool ok, const char* record);
    // The writer's reason for its failure, as " (<step>: <reason>)"; empty without one.
    std::string WriterReason() const;
    void WriteShape(const JovEntities::JovShape* shape);

    std::unique_ptr<deslib::DES_Writer> m_writer;
    std::vector<const JovEntities::JovShape*> m_shapes;
    const JovEntities::JovFactory* m_document = nullptr;
    std::string m_error;
    bool m_finished = false;
};
} // namespace JovTools
