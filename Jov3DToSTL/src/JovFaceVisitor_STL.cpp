/*
 * Writes a foldable shape face by face as one named STL solid. Initialize opens the solid,
 * ProcessFace adds the meshes of a face and of the fold leading to it, and Finish closes the
 * solid, so they have to run in that order. They share the writer of the exporter singleton, which
 * exists only during ProcessFactory.
 */
#include <Jov3DToSTL/JovFaceVisitor_STL.h>

#include <Jov3DToSTL/STL_Exporter.h>

#include <Interchange/STL_Writer_A.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovMesh3D.h>

namespace STL
{
JovFaceVisitor_STL::JovFaceVisitor_STL(const JovEntities::JovSolid* solid, JovEntities::JovLogListener* listener)
    : JovTools::JovFaceVisitorExporter(listener), _pSolid(solid)
{
}

const JovTools::JovGenericExporter* JovFaceVisitor_STL::GetExporter() const { return STL_Exporter::GetInstance(); }

void JovFaceVisitor_STL::Initialize(const JovEntities::JovShapeFoldable* shape)
{
    JovTools::JovFaceVisitorExporter::Initialize(shape);
    if (stllib::STL_Writer_A* writer = STL_Exporter::GetInstance()->GetWriter())
        writer->WriteSolidHeader(_pSolid->GetName());
}

void JovFaceVisitor_STL::ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                                     const Aff_transformation_3& T)
{
    const JovEntities::JovShapeFoldable* shape = GetShape();
    STL_Exporter* exporter = STL_Exporter::GetInstance();
    writeInfo("Id = " + std::to_string(face->GetId()));
    exporter->WriteMeshFacets(face->BuildMeshInterior(shape, 0).Transform(T));
    exporter->WriteMeshFacets(face->BuildMeshExterior(shape, 0).Transform(T));
    exporter->WriteMeshFacets(face->BuildMeshEdgesCut(shape, 0).Transform(T));
    exporter->WriteMeshFacets(face->BuildMeshEdgesFold(shape, 0).Transform(T));
    // A fold is written with the face reached across it, and a face without a predecessor has
    // none. Going from face 1 to 2 and on to 3 writes fold 1-2 with face 2 and fold 2-3 with face
    // 3.
    if (from != nullptr)
        if (const JovEntities::JovFold* fold = shape->GetFoldFromFaces(face, from))
            exporter->WriteMeshFacets(
                fold->BuildMesh(shape, face, _pSolid, GetAngleAtDefaultTime(_pSolid, face, from), 0).Transform(T));
}

void JovFaceVisitor_STL::Finish()
{
    if (stllib::STL_Writer_A* writer = STL_Exporter::GetInstance()->GetWriter())
        writer->WriteSolidEnd();
}
} // namespace STL
