#pragma once

#include <ColladaWriter/ColladaIds.h>

#include <JovTools/JovVisitorExporter.h>

#include <XmlDom/CXmlNodeWrapper.h>

#include <set>
#include <string>

namespace JovEntities
{
class JovShape;
class JovShapeAsset;
class JovShapeFoldable;
class JovShapeRepetition;
class JovShapeTessellated;
} // namespace JovEntities

namespace Collada
{
// Writes the solids of an assembly into the document: per shape its library entries (once per
// document, however many solids show it), per solid its node, placed and animated by the
// solid's positions, holding a node at the shape's offset with the shape's content. A solid
// whose content cannot be made is reported and left out whole; HasFailed then tells.
class JovFactoryVisitorCollada : public JovTools::JovVisitorExporter
{
public:
    JovFactoryVisitorCollada(const CXmlNodeWrapper& root, JovEntities::JovLogListener* listener);
    ~JovFactoryVisitorCollada() override;

    bool Initialize(JovEntities::JovAssembly* assembly) override;
    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension*) override {}
    bool Finalize(JovEntities::JovAssembly* assembly) override;
    bool IsFreezed() const override;
    unsigned int FreezedStep() const override;

    // Shape pass: the library entries of a shape.
    bool ProcessShapeFoldable(const JovEntities::JovShapeFoldable* shape);
    bool ProcessShapeAsset(const JovEntities::JovShapeAsset* shape);
    bool ProcessShapeRepetition(const JovEntities::JovShapeRepetition* shape);
    bool ProcessShapeTessellated(const JovEntities::JovShapeTessellated* shape);

    const bool& UseRotations() const { return useRotations; }
    // Some solid was left out or some shape could not be written.
    bool HasFailed() const { return m_failed; }
    // The id forms of this document's solids and shapes.
    std::string SolidId(const JovEntities::JovSolid* solid);
    std::string ShapeId(const JovEntities::JovShape* shape);

private:
    struct Plan;
    // Whether the shape (and, for a repetition or a nested assembly, what it holds) can be written.
    static bool IsSupported(const JovEntities::JovShape* shape, int depth);
    void PlanShape(Plan& plan, const JovEntities::JovShape* shape);
    // solid: the one whose fold angles and asset the shape shows (a nested assembly's own).
    void PlanContent(Plan& plan, const JovEntities::JovShape* shape, const JovEntities::JovSolid* solid,
                     const std::string& nodeId, const std::string& nodeName, bool idAsName, int parent);
    void WritePlan(const Plan& plan);

    CXmlNodeWrapper rootNode;
    bool useRotations = true;
    ColladaIdTable m_ids;
    std::set<const JovEntities::JovShape*> m_written;
    bool m_failed = false;
};
} // namespace Collada
