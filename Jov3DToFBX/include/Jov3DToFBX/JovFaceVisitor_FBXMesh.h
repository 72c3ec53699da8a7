#pragma once

#include <JovTools/JovFaceVisitorExporter.h>

#include <map>
#include <string>

struct aiNode;

namespace JovEntities
{
class JovSolid;
}

namespace FBX
{
class FBX_Scene;

// A foldable solid as one node per face, each with up to five mesh nodes, and one Phong
// material per board side.
class JovFaceVisitor_FBXMesh : public JovTools::JovFaceVisitorExporter
{
public:
    JovFaceVisitor_FBXMesh(FBX_Scene* scene, aiNode* solidNode, const JovEntities::JovSolid* solid,
                           JovEntities::JovLogListener* listener);

    void Initialize(const JovEntities::JovShapeFoldable* shape) override;
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                     const Aff_transformation_3& T) override;
    void Finish() override {}
    bool IsThicknessAware() const override { return true; }
    const JovTools::JovGenericExporter* GetExporter() const override;

    // "m_" + the shape's name + "_" + the side's text.
    std::string GetMaterialName(const CGAL::eSide& side) const;

private:
    struct SideMaterial
    {
        unsigned int index;
        // The side's image was written: its meshes carry texture coordinates.
        bool textured;
    };

    FBX_Scene* _scene;
    aiNode* _solidNode;
    const JovEntities::JovSolid* _pSolid;
    std::map<std::string, aiNode*> _faceNodes;
    std::map<CGAL::eSide, SideMaterial> _materials;
};
} // namespace FBX
