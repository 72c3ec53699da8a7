/*
 * Writes each solid that has a shape as one named STL solid. ProcessSolid passes itself to the
 * mesh builder between the header and the end line, and the pieces come in through AddPiece, which
 * forwards them to the exporter singleton and so to the same writer.
 */
#include <Jov3DToSTL/JovAssemblyVisitor_STL.h>

#include <Jov3DToSTL/STL_Exporter.h>

#include <Interchange/STL_Writer_A.h>

#include <JovFactory/JovSolid.h>

namespace STL
{
JovAssemblyVisitor_STL::JovAssemblyVisitor_STL(JovEntities::JovLogListener* listener)
    : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), listener),
      m_builder(*STL_Exporter::GetInstance(), listener)
{
}

bool JovAssemblyVisitor_STL::IsFreezed() const { return STL_Exporter::GetInstance()->isFreezed(); }

unsigned int JovAssemblyVisitor_STL::FreezedStep() const
{
    return static_cast<unsigned int>(STL_Exporter::GetInstance()->freezeStep());
}

void JovAssemblyVisitor_STL::ProcessSolid(JovEntities::JovSolid* solid)
{
    if (solid == nullptr || solid->GetShape() == nullptr)
        return;
    writeInfo("Processing solid " + solid->GetName() + "...");
    stllib::STL_Writer_A* writer = STL_Exporter::GetInstance()->GetWriter();
    // The writer is null outside ProcessFactory. Then neither header nor end line is written, and
    // WriteMeshFacets drops the facets too.
    if (writer != nullptr)
        writer->WriteSolidHeader(solid->GetName());
    m_builder.Build(solid, GetSolidPlacement(solid), *this);
    if (writer != nullptr)
        writer->WriteSolidEnd();
    writeInfo("\n");
}

void JovAssemblyVisitor_STL::AddPiece(const JovTools::JovMeshPiece& piece)
{
    STL_Exporter::GetInstance()->WriteMeshFacets(piece.mesh);
}
} // namespace STL
