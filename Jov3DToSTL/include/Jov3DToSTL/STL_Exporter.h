#pragma once

#include <JovTools/JovGenericExporter.h>

#include <memory>

namespace JovBasics
{
class JovMesh3D;
}

namespace JovEntities
{
class JovStrategyAnimationAssembly;
}

namespace stllib
{
class STL_Writer_A;
}

namespace STL
{
// Writes the solids of one assembly as an ASCII STL file, one named solid per solid.
// ProcessFactory is true only when the whole file was written.
class STL_Exporter : public JovTools::JovGenericExporter
{
public:
    static STL_Exporter* GetInstance();
    ~STL_Exporter() override;

    bool ProcessFactory(const JovEntities::JovFactory& factory) override;
    // Every triangle of mesh as one facet of the current solid.
    bool WriteMeshFacets(const JovBasics::JovMesh3D& mesh);

    // Present only during ProcessFactory.
    stllib::STL_Writer_A* GetWriter() const { return _writer.get(); }

private:
    STL_Exporter();

    std::unique_ptr<stllib::STL_Writer_A> _writer;
};
} // namespace STL
