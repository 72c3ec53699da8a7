#pragma once

#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShape.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovAssetMaterial;
class JovAssetMesh;
class JovAssetNode;
class JovAssetNodeVisitor;
class JovTextureWrapperSingle;

// A rigid model imported from a general 3D file: a tree of nodes, each with its placement and
// the meshes it shows, a flat list of meshes and one of materials, all owned, and the sizes the
// user wants along x, y and z, which scale the model. Every reading of the asset (box,
// triangles, picking, drawing, export) is a walk of its node tree with a node visitor.
class JovShapeAsset : public JovShape
{
public:
    JovShapeAsset(const unsigned int& id, JovFactoryBase* factory);
    JovShapeAsset(const JovShapeAsset&) = delete;
    JovShapeAsset& operator=(const JovShapeAsset&) = delete;
    ~JovShapeAsset() override;

    // A deep copy: materials (textures cloned into target), meshes, nodes, sizes and flags; the
    // node id counter starts again at 0.
    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;

    // The first node must have parent id 0 and becomes the root; a node whose parent id names
    // no node is dropped.
    void AddNode(const uint32_t& id, const uint32_t& parentId, const std::vector<uint32_t>& meshIndices,
                 const Aff_transformation_3& T);
    uint32_t GetNewNodeId();
    const JovAssetNode* GetRoot() const { return _root.get(); }
    // Calls the visitor's Initialize, then, when there is a root, ProcessNode and PostProcessNode
    // around each subtree in preorder, then Finish. The root's transformation is T x S x R (S the
    // model's scaling, R the root's own).
    void ProcessNodeVisitor(JovAssetNodeVisitor* visitor, const Aff_transformation_3& T,
                            const JovEntity3D* parent) const;

    // Takes ownership of the mesh and makes this asset its asset.
    void AddMesh(JovAssetMesh* mesh);
    uint32_t GetNoMeshes() const { return static_cast<uint32_t>(_meshes.size()); }
    // Null for an index outside the list.
    const JovAssetMesh* GetMesh(const uint32_t& index) const;

    // Takes ownership of the four textures.
    void AddMaterial(const JovMaterial& material, const JovTextureWrapperSingle* const* textures,
                     const bool& useTextures, const bool& xMirrored, const bool& yMirrored);
    // Takes ownership.
    void AddMaterial(JovAssetMaterial* material);
    uint32_t GetNoMaterials() const { return static_cast<uint32_t>(_materials.size()); }
    // Null for an index outside the list.
    const JovAssetMaterial* FindMaterial(const uint32_t& index) const;
    // The material operations throw "Invalid material index (<index>) for shape <name>" for an
    // index at or above the number of materials.
    const JovAssetMaterial& GetAssetMaterial(const uint32_t& index) const;
    void SetMaterial(const uint32_t& index, const JovMaterial& material);
    using JovShape::GetMaterial;
    JovMaterial GetMaterial(const uint32_t& index) const;
    bool HasTexture(const uint32_t& index) const;
    bool UseTexture(const uint32_t& index) const;
    void IsTextureInversed(const uint32_t& index, bool& x, bool& y) const;
    void SetTextureStatus(const uint32_t& index, const bool& use, const bool& xMirrored, const bool& yMirrored);
    const JovTextureWrapperSingle* GetTextureWrapper(const uint32_t& index) const;
    // The material's four textures are deleted; texture (owned from now on) takes layer 0.
    void ReplaceTexture(const uint32_t& index, const JovTextureWrapperSingle* texture);

    void SetInversedNormals(const bool& inversed);
    const bool& AreNormalsInversed() const { return _normalsInverted; }
    const int32_t& LeadingDimension() const { return _leadingDimension; }
    const double& DimX() const { return _dims[0]; }
    const double& DimY() const { return _dims[1]; }
    const double& DimZ() const { return _dims[2]; }
    const std::array<double, 3>& GetSizes() const { return _sizes; }
    // Axes outside 0 to 2 throw "Invalid index value : <axis>". With keep, the two other axes
    // take the scale of axis.
    void SetDim(const int16_t& axis, const double& value, const bool& keepProportions);
    // Measures the natural sizes of the model; keep sets the dims to them (scale 1), otherwise
    // the dims stay.
    void ResetDims(const bool& keep);
    // Along each axis dims / sizes, or 1 where the natural size is 0.001 or less.
    Aff_transformation_3 ScaledTransformation() const;

    using JovShape::Bbox;
    using JovShape::GetTriangles;
    virtual unsigned int GetNoTriangles() const;
    // The triangular faces of the meshes shown by the nodes, under T x O.
    virtual std::vector<Triangle_3> GetTriangles(const Aff_transformation_3& T) const;
    std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy,
                                         const Aff_transformation_3& T) const override;
    // Every vertex of every mesh a node shows, under T x O; cached while unmodified and T the same.
    Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                const JovEntity3D* parent) const override;
    // The nearest hit of the ray on the meshes of the node whose id is selector: first in the
    // caller's frame, second in the node's mesh coordinates; both DEFAULT on a miss.
    bool GetRayIntersection(const JovEntity3D* entity, const Aff_transformation_3& T,
                            const JovFoldingStrategy* strategy, const int& selector, const JovBasics::JovRay& ray,
                            JovBasics::JovContactPoint& first, JovBasics::JovContactPoint& second) const override;
    Point_3 GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy, const Point_3& point,
                          const JovPointAdditionalData& data) const override;

    void DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const override;

private:
    // The box of the model under T (no offset); clears the modified flag.
    Bbox_3 Bbox(const Aff_transformation_3& T) const;
    void TestMaterialIndex(const uint32_t& index) const;
    JovAssetMaterial& MaterialAt(const uint32_t& index) const;
    void DrawWithMode(JovGraphics* renderer, const int& mode) const;

    std::vector<std::unique_ptr<JovAssetMesh>> _meshes;
    std::vector<std::unique_ptr<JovAssetMaterial>> _materials;
    std::unique_ptr<JovAssetNode> _root;
    uint32_t _nodeIdCounter;
    bool _normalsInverted;
    int32_t _leadingDimension;
    std::array<double, 3> _dims;
    std::array<double, 3> _sizes;
};
} // namespace JovEntities
