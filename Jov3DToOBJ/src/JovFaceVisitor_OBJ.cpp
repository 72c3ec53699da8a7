/*
 * Exports a foldable shape face by face. Initialize writes one material for each of the three
 * sides, and ProcessFace builds the meshes of a face, moves them into place and writes them under
 * the material name of their side. Files and failures are kept by the OBJ_Exporter singleton,
 * through which both methods write.
 */
#include <Jov3DToOBJ/JovFaceVisitor_OBJ.h>

#include <Jov3DToOBJ/OBJ_Exporter.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovMesh3D.h>

namespace OBJ
{
JovFaceVisitor_OBJ::JovFaceVisitor_OBJ(const JovEntities::JovSolid* solid, JovEntities::JovLogListener* listener)
    : JovTools::JovFaceVisitorExporter(listener), _pSolid(solid)
{
}

const JovTools::JovGenericExporter* JovFaceVisitor_OBJ::GetExporter() const { return OBJ_Exporter::GetInstance(); }

std::string JovFaceVisitor_OBJ::GetMaterialName(const CGAL::eSide& side) const
{
    return "mtl_" + GetShape()->GetName() + "_" + GetExt(side);
}

void JovFaceVisitor_OBJ::Initialize(const JovEntities::JovShapeFoldable* shape)
{
    JovTools::JovFaceVisitorExporter::Initialize(shape);
    OBJ_Exporter* exporter = OBJ_Exporter::GetInstance();
    // All three materials are written whether or not a mesh comes to use them, so any side chosen
    // in ProcessFace finds its name in the library.
    for (const CGAL::eSide side : {CGAL::eSide::INTERIOR, CGAL::eSide::EXTERIOR, CGAL::eSide::EDGE})
    {
        std::string texture;
        const JovEntities::JovTextureWrapperBase* wrapper = shape->GetTextureWrapper(side);
        // An image is written only for a side that has both a texture type and a wrapper;
        // otherwise the name stays empty and the material has colours only.
        if (shape->GetTextureType(side) != JovEntities::JovTextureWrapperBase::TEXTURE_NONE && wrapper != nullptr)
            texture = exporter->WriteTexture(*wrapper, GetTexturePath(side), true);
        exporter->WriteMaterial(shape->GetMaterial(side), texture, GetMaterialName(side));
    }
}

void JovFaceVisitor_OBJ::ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                                     const Aff_transformation_3& T)
{
    const JovEntities::JovShapeFoldable* shape = GetShape();
    writeInfo("Id = " + std::to_string(face->GetId()));
    struct Part
    {
        // The side picks both the material and the test for texture coordinates; the suffix keeps
        // apart the mesh names of one face.
        JovBasics::JovMesh3D mesh;
        CGAL::eSide side;
        const char* suffix;
    };
    // Cut edges have the EDGE material, while fold edges take the EXTERIOR one, so that the
    // outside runs on across a fold.
    std::vector<Part> parts = {{face->BuildMeshInterior(shape, 0).Transform(T), CGAL::eSide::INTERIOR, "_int"},
                               {face->BuildMeshExterior(shape, 0).Transform(T), CGAL::eSide::EXTERIOR, "_ext"},
                               {face->BuildMeshEdgesCut(shape, 0).Transform(T), CGAL::eSide::EDGE, "_edgec"},
                               {face->BuildMeshEdgesFold(shape, 0).Transform(T), CGAL::eSide::EXTERIOR, "_edgef"}};
    // Without a face it was reached from, a face has no fold to add. With one, the fold's own mesh
    // joins the list, bent to the angle the two faces have at the default time and placed by the
    // same T as the face.
    if (from != nullptr)
        if (const JovEntities::JovFold* fold = shape->GetFoldFromFaces(face, from))
        {
            const double angle = GetAngleAtDefaultTime(_pSolid, face, from);
            parts.push_back({fold->BuildMesh(shape, face, _pSolid, angle, 0).Transform(T), CGAL::eSide::EXTERIOR, "_edgeff"});
        }
    // Face 3 of a solid "box" gives "f_box_3", and its inner mesh "f_box_3_int".
    const std::string base = "f_" + _pSolid->GetName() + "_" + std::to_string(face->GetId());
    OBJ_Exporter* exporter = OBJ_Exporter::GetInstance();
    for (const Part& part : parts)
        exporter->WriteMesh(part.mesh,
                            shape->GetTextureType(part.side) != JovEntities::JovTextureWrapperBase::TEXTURE_NONE,
                            GetMaterialName(part.side), shape->GetName(), base + part.suffix);
}
} // namespace OBJ
