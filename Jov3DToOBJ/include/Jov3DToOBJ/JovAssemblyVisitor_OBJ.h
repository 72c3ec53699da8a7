#pragma once

#include <JovTools/JovSolidMeshBuilder.h>
#include <JovTools/JovVisitorExporter.h>

#include <set>

namespace OBJ
{
// Places each solid of the assembly and writes the meshes of its shape, whatever its kind, with
// one material (and texture) per foldable side, asset material or tessellated shape.
class JovAssemblyVisitor_OBJ : public JovTools::JovVisitorExporter, private JovTools::JovMeshSink
{
public:
    explicit JovAssemblyVisitor_OBJ(JovEntities::JovLogListener* listener);

    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension*) override {}
    bool IsFreezed() const override;
    unsigned int FreezedStep() const override;
    // The shapes of the assembly that could not be written.
    const std::vector<std::string>& Unwritten() const { return m_builder.Unwritten(); }

    // "mtl_" + the shape's name + "_" + the material's tag (JovShapeMaterial::tag).
    static std::string MaterialName(const JovEntities::JovShape* shape, const std::string& tag);

private:
    void BeginShape(const JovEntities::JovShape* shape, const JovEntities::JovSolid* solid) override;
    void AddPiece(const JovTools::JovMeshPiece& piece) override;

    JovTools::JovSolidMeshBuilder m_builder;
    // Shapes whose materials and textures are written already (repetition copies share them).
    std::set<const JovEntities::JovShape*> m_begun;
};
} // namespace OBJ
