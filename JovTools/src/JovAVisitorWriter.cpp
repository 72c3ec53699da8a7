/*
 * Hands the solids and dimensions met on an assembly walk to a serializer, which is called without
 * a null check and so must be given and must stay alive until the walk ends.
 */
#include <JovTools/JovAVisitorWriter.h>

#include <JovTools/JovVisitorDesSerializer.h>

namespace JovTools
{
JovAVisitorWriter::JovAVisitorWriter(JovVisitorDesSerializer* serializer)
    : JovEntities::JovAssemblyVisitor(Aff_transformation_3(CGAL::IDENTITY)), m_serializer(serializer)
{
}

bool JovAVisitorWriter::Initialize(JovEntities::JovAssembly*) { return true; }

void JovAVisitorWriter::ProcessSolid(JovEntities::JovSolid* solid) { m_serializer->ProcessSolid(solid); }

void JovAVisitorWriter::ProcessDimension(JovEntities::JovDimension* dimension)
{
    m_serializer->ProcessDimension(dimension);
}

bool JovAVisitorWriter::Finalize(JovEntities::JovAssembly*) { return true; }
} // namespace JovTools
