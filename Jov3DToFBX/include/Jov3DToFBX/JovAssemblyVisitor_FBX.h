#pragma once

#include <JovTools/JovSolidMeshBuilder.h>
#include <JovTools/JovVisitorExporter.h>

#include <map>
#include <string>
#include <utility>

struct aiNode;

namespace JovEntities
{
class JovMaterial;
class JovTextureWrapperBase;
} // namespace JovEntities

namespace FBX
{
class FBX_Scene;

// One node per solid under the scene root, placed by its position unless every mesh hangs
// from the root. A foldable shape gives one node per face, under the face it was reached from,
// each with its mesh nodes; the other kinds give their mesh nodes under the solid's node. One
// Phong material per foldable side, asset material or tessellated shape.
class JovAssemblyVisitor_FBX : public JovTools::JovVisitorExporter, private JovTools::JovMeshSink
{
public:
    JovAssemblyVisitor_FBX(FBX_Scene* scene, JovEntities::JovLogListener* listener);

    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension*) override {}
    bool IsFreezed() const override;
    unsigned int FreezedStep() const override;
    // The shapes of the assembly that could not be written.
    const std::vector<std::string>& Unwritten() const { return m_builder.Unwritten(); }

    // "m_" + the shape's name + "_" + the material's tag (JovShapeMaterial::tag).
    static std::string MaterialName(const JovEntities::JovShape* shape, const std::string& tag);

private:
    struct Material
    {
        unsigned int index;
        // The image was written: the meshes carry texture coordinates.
        bool textured;
    };

    void BeginShape(const JovEntities::JovShape* shape, const JovEntities::JovSolid* solid) override;
    void AddPiece(const JovTools::JovMeshPiece& piece) override;
    void AddMaterial(const std::string& name, const JovEntities::JovMaterial& material,
                     const JovEntities::JovTextureWrapperBase* texture, const std::string& textureName);

    FBX_Scene* _scene;
    JovTools::JovSolidMeshBuilder m_builder;
    aiNode* m_solidNode = nullptr;
    // By material name; a name once per scene.
    std::map<std::string, Material> m_materials;
    // The node of each face of the solid in progress, by shape instance and face id.
    std::map<std::pair<std::string, unsigned int>, aiNode*> m_faceNodes;
};
} // namespace FBX
