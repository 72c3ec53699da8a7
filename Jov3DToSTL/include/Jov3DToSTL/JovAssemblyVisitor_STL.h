#pragma once

#include <JovTools/JovSolidMeshBuilder.h>
#include <JovTools/JovVisitorExporter.h>

namespace STL
{
// Places each solid of the assembly and writes its meshes, whatever its shape's kind, as one
// named solid of the file.
class JovAssemblyVisitor_STL : public JovTools::JovVisitorExporter, private JovTools::JovMeshSink
{
public:
    explicit JovAssemblyVisitor_STL(JovEntities::JovLogListener* listener);

    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension*) override {}
    bool IsFreezed() const override;
    unsigned int FreezedStep() const override;
    // The shapes of the assembly that could not be written.
    const std::vector<std::string>& Unwritten() const { return m_builder.Unwritten(); }

private:
    void AddPiece(const JovTools::JovMeshPiece& piece) override;

    JovTools::JovSolidMeshBuilder m_builder;
};
} // namespace STL
