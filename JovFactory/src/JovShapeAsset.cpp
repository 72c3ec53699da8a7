/*
 * Represents an imported mesh asset as a tree of nodes that refer by index to meshes and materials
 * owned by the shape. Boxes, triangles, ray hits and drawing all go through ProcessNodeVisitor,
 * which walks the tree and hands each node its accumulated transformation. Natural sizes and
 * wanted dimensions are kept apart, and their ratio per axis is applied as a scale at the top of
 * that walk. Changes raise the modified flag, because display caches and the remembered box
 * contain the scale.
 */
#include <JovFactory/JovShapeAsset.h>

#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovAssetNodeVisitorBBox.h>
#include <JovFactory/JovAssetNodeVisitorDrawing.h>
#include <JovFactory/JovAssetNodeVisitorGatherTriangles.h>
#include <JovFactory/JovAssetNodeVisitorRayIntersect.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovRay.h>

#include <memory>
#include <stdexcept>

namespace JovEntities
{
namespace
{
// Below this natural size an axis is taken as flat and keeps the scale 1.
const double MIN_SIZE = 0.001;

const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);

// A size of 10 with a dimension of 30 gives 3; a size of 0 gives 1 rather than a division by zero.
double ScaleOf(const double& dim, const double& size) { return size > MIN_SIZE ? dim / size : 1.0; }

// Visits node and its subtree: the node with its own and its accumulated transformation, then
// each child under the node's accumulated transformation.
void VisitSubtree(JovAssetNodeVisitor* visitor, const JovAssetNode* node, const JovAssetNode* parent,
                  const Aff_transformation_3& local, const Aff_transformation_3& accumulated)
{
    // A parent is processed before its children, and its closing call comes after its whole
    // subtree, so a visitor can pair the two calls like brackets.
    visitor->ProcessNode(node, parent, local, accumulated);
    for (const auto& child : node->GetChildren())
        VisitSubtree(visitor, child.get(), node, child->GetTransformation(), accumulated * child->GetTransformation());
    visitor->PostProcessNode(node, local);
}
} // namespace

// Sizes and dimensions start equal, which means scale 1 until ResetDims measures the asset.
JovShapeAsset::JovShapeAsset(const unsigned int& id, JovFactoryBase* factory)
    : JovShape(id, factory), _nodeIdCounter(0), _normalsInverted(false),
      _leadingDimension(-1), _dims{1, 1, 1}, _sizes{1, 1, 1}
{
}

JovShapeAsset::~JovShapeAsset() = default;

JovEntity* JovShapeAsset::Clone(JovFactory* target) const
{
    // The unique_ptr frees the half-built clone if a later step throws; release at the end passes
    // ownership to the caller.
    auto clone = std::make_unique<JovShapeAsset>(target->GetNewTypeId(), target);
    // The name goes through the target's name validation and may come out different, while the
    // GUID is carried over as it is.
    clone->SetName(GetName());
    clone->SetGuid(GetGuid());
    clone->_offsetPosition = _offsetPosition;
    // Materials and meshes are added in their original order, so an index means the same entry in
    // the clone.
    for (const auto& material : _materials)
        clone->AddMaterial(material->Clone(target));
    for (const auto& mesh : _meshes)
        clone->AddMesh(mesh->Clone());
    if (_root)
        clone->_root.reset(_root->Clone());
    // The dimension fields are copied directly, since SetDim would recompute the other axes.
    clone->_leadingDimension = _leadingDimension;
    clone->_sizes = _sizes;
    clone->_dims = _dims;
    clone->_normalsInverted = _normalsInverted;
    return clone.release();
}

JovEntity::enuCode JovShapeAsset::GetCode() const { return CODE_SHAPE_ASSET; }

// ---- nodes

void JovShapeAsset::AddNode(const uint32_t& id, const uint32_t& parentId, const std::vector<uint32_t>& meshIndices,
                            const Aff_transformation_3& T)
{
    // A parent id of 0 creates the root while there is none. Later nodes are inserted through the
    // root, so the root has to be added first; a node with another parent id that arrives before
    // it is not stored.
    if (parentId == 0 && !_root)
        _root = std::make_unique<JovAssetNode>(id, meshIndices, T);
    else if (_root)
        _root->InsertNode(id, parentId, meshIndices, T);
}

// Counting starts at 1, which leaves 0 free for AddNode's meaning of no parent.
uint32_t JovShapeAsset::GetNewNodeId() { return ++_nodeIdCounter; }

void JovShapeAsset::ProcessNodeVisitor(JovAssetNodeVisitor* visitor, const Aff_transformation_3& T,
                                       const JovEntity3D*) const
{
    // The visitor gets its shape and is initialized even if the tree is empty, so its result can
    // still be read; Finish runs only after a real walk.
    visitor->SetShape(this);
    visitor->Initialize(this);
    if (!_root)
        return;
    // Read from the right: the root's own transformation acts first, then the scale, then the
    // outer placement. Scaling after the node transformation makes it follow the axes of the
    // shape, not those of a rotated node.
    const Aff_transformation_3 A = T * ScaledTransformation() * _root->GetTransformation();
    // The root has no parent to inherit from, so its local transformation is the accumulated one,
    // scale and placement included.
    VisitSubtree(visitor, _root.get(), nullptr, A, A);
    visitor->Finish();
}

// ---- meshes and materials

void JovShapeAsset::AddMesh(JovAssetMesh* mesh)
{
    // The mesh learns its owner before the list takes ownership of the raw pointer.
    mesh->SetAsset(this);
    _meshes.emplace_back(mesh);
}

const JovAssetMesh* JovShapeAsset::GetMesh(const uint32_t& index) const
{
    // An unknown index gives null here and in FindMaterial, whereas MaterialAt throws.
    return index < _meshes.size() ? _meshes[index].get() : nullptr;
}

void JovShapeAsset::AddMaterial(const JovMaterial& material, const JovTextureWrapperSingle* const* textures,
                                const bool& useTextures, const bool& xMirrored, const bool& yMirrored)
{
    _materials.emplace_back(new JovAssetMaterial(material, textures, useTextures, xMirrored, yMirrored));
}

void JovShapeAsset::AddMaterial(JovAssetMaterial* material) { _materials.emplace_back(material); }

const JovAssetMaterial* JovShapeAsset::FindMaterial(const uint32_t& index) const
{
    return index < _materials.size() ? _materials[index].get() : nullptr;
}

void JovShapeAsset::TestMaterialIndex(const uint32_t& index) const
{
    if (index >= _materials.size())
        throw std::out_of_range("Invalid material index (" + std::to_string(index) + ") for shape " + GetName());
}

// Shared entry for access by index: it throws std::out_of_range for a bad index and returns a
// changeable reference even from a const shape, so methods that modify through it must raise the
// flag themselves.
JovAssetMaterial& JovShapeAsset::MaterialAt(const uint32_t& index) const
{
    TestMaterialIndex(index);
    return *_materials[index];
}

const JovAssetMaterial& JovShapeAsset::GetAssetMaterial(const uint32_t& index) const { return MaterialAt(index); }

void JovShapeAsset::SetMaterial(const uint32_t& index, const JovMaterial& material)
{
    MaterialAt(index).SetMaterial(material);
    SetModified(true);
}

JovMaterial JovShapeAsset::GetMaterial(const uint32_t& index) const { return MaterialAt(index).GetMaterial(); }

bool JovShapeAsset::HasTexture(const uint32_t& index) const { return MaterialAt(index).HasAtLeastOneTexture(); }

bool JovShapeAsset::UseTexture(const uint32_t& index) const
{
    const JovAssetMaterial& material = MaterialAt(index);
    // Having a texture is not enough; its use must also be switched on.
    return material.HasAtLeastOneTexture() && material.UseTextures();
}

void JovShapeAsset::IsTextureInversed(const uint32_t& index, bool& x, bool& y) const
{
    const JovAssetMaterial& material = MaterialAt(index);
    x = material.HasTextureXInversed();
    y = material.HasTextureYInversed();
}

void JovShapeAsset::SetTextureStatus(const uint32_t& index, const bool& use, const bool& xMirrored,
                                     const bool& yMirrored)
{
    JovAssetMaterial& material = MaterialAt(index);
    material.SetUseTextures(use);
    material.SetTextureInversed(xMirrored, yMirrored);
    SetModified(true);
}

const JovTextureWrapperSingle* JovShapeAsset::GetTextureWrapper(const uint32_t& index) const
{
    return MaterialAt(index).GetTextureWrapper();
}

void JovShapeAsset::ReplaceTexture(const uint32_t& index, const JovTextureWrapperSingle* texture)
{
    // Ownership is taken before the index is checked, so the texture is freed if MaterialAt
    // throws. Once the material is found, release passes it on.
    std::unique_ptr<const JovTextureWrapperSingle> owned(texture);
    JovAssetMaterial& material = MaterialAt(index);
    material.ReplaceTextures(owned.release());
    SetModified(true);
}

void JovShapeAsset::SetInversedNormals(const bool& inversed)
{
    _normalsInverted = inversed;
    SetModified(true);
}

// ---- sizes

void JovShapeAsset::SetDim(const int16_t& axis, const double& value, const bool& keepProportions)
{
    if (axis < 0 || axis > 2)
        throw std::out_of_range("Invalid index value : " + std::to_string(axis));
    // With sizes 10, 20, 5, setting axis 0 to 30 with proportions kept gives scale 3 and the
    // dimensions 30, 60, 15. Without it, the other two stay as they were.
    _dims[axis] = value;
    if (keepProportions)
    {
        // A flat axis keeps the scale 1, so the others follow that scale rather than divide by 0.
        const double scale = ScaleOf(_dims[axis], _sizes[axis]);
        for (int j = 0; j < 3; ++j)
            if (j != axis)
                _dims[j] = scale * _sizes[j];
        // The leading dimension records the axis that drove a proportional change; -1 means the
        // axes are independent.
        _leadingDimension = axis;
    }
    else
        _leadingDimension = -1;
    SetModified(true);
}

void JovShapeAsset::ResetDims(const bool& keep)
{
    const std::array<double, 3> remembered = _dims;
    // Equal values make the scale 1, so the box below measures the natural size and not the
    // currently scaled one.
    _sizes = {1, 1, 1};
    _dims = {1, 1, 1};
    // This overload ignores the offset and bypasses the remembered box, which may still contain
    // the old scale.
    const Bbox_3 box = Bbox(IDENTITY_T);
    // Extents that are not positive, NaN included, are set to 0 below, and ScaleOf then treats the
    // axis as flat.
    _sizes = {box.xmax() - box.xmin(), box.ymax() - box.ymin(), box.zmax() - box.zmin()};
    // An asset without vertices has no extent.
    for (double& size : _sizes)
        if (!(size > 0.0))
            size = 0.0;
    // With keep set, the dimensions become the natural sizes and the scale returns to 1. Otherwise
    // the earlier dimensions come back and the asset is stretched to them: size 10 with a
    // remembered 30 gives scale 3.
    _dims = keep ? _sizes : remembered;
    // Measuring the box lowered the flag, so it has to be raised again to drop caches made with
    // the old scale.
    SetModified(true);
}

Aff_transformation_3 JovShapeAsset::ScaledTransformation() const
{
    return Aff_transformation_3(ScaleOf(_dims[0], _sizes[0]), 0, 0, 0, ScaleOf(_dims[1], _sizes[1]), 0, 0, 0,
                                ScaleOf(_dims[2], _sizes[2]));
}

// ---- geometry

unsigned int JovShapeAsset::GetNoTriangles() const { return 0; }

Bbox_3 JovShapeAsset::Bbox(const Aff_transformation_3& T) const
{
    // Lowers the flag even though the method is const; without this, CachedBbox would see a
    // modified shape and recompute on every query.
    SetModified(false);
    JovAssetNodeVisitorBBox visitor;
    ProcessNodeVisitor(&visitor, T, nullptr);
    return visitor.GetBoundingBox();
}

Bbox_3 JovShapeAsset::Bbox(const JovFoldingStrategy*, const Aff_transformation_3& T, const JovEntity3D*) const
{
    // The key is T alone, and the offset is applied inside the callback; a new offset raises the
    // flag, which drops the box.
    return CachedBbox(T, [&]() { return Bbox(T * GetOffsetTransformation()); });
}

std::vector<Triangle_3> JovShapeAsset::GetTriangles(const Aff_transformation_3& T) const
{
    JovAssetNodeVisitorGatherTriangles visitor;
    ProcessNodeVisitor(&visitor, T * GetOffsetTransformation(), nullptr);
    return visitor.GetTriangles();
}

std::vector<Triangle_3> JovShapeAsset::GetTriangles(const JovFoldingStrategy*, const Aff_transformation_3& T) const
{
    return GetTriangles(T);
}

bool JovShapeAsset::GetRayIntersection(const JovEntity3D*, const Aff_transformation_3& T, const JovFoldingStrategy*,
                                       const int& selector, const JovBasics::JovRay& ray,
                                       JovBasics::JovContactPoint& first, JovBasics::JovContactPoint& second) const
{
    JovAssetNodeVisitorRayIntersect visitor(selector, ray);
    ProcessNodeVisitor(&visitor, T * GetOffsetTransformation(), nullptr);
    // The contacts are copied out whether or not the ray hit, so callers must check the return
    // value before using them.
    first = visitor.GetFirstContact();
    second = visitor.GetSecondContact();
    return visitor.HasContact();
}

Point_3 JovShapeAsset::GetPointCoord(const JovEntity3D*, const JovFoldingStrategy*, const Point_3&,
                                     const JovPointAdditionalData&) const
{
    return CGAL::ORIGIN;
}

// ---- drawing through the display caches: the renderer's transformation already places the shape

void JovShapeAsset::DrawWithMode(JovGraphics* renderer, const int& mode) const
{
    // The visitor walks with the identity because Draw has already pushed T and the offset;
    // passing them again would place the shape twice. The scale still comes in through
    // ProcessNodeVisitor.
    JovAssetNodeVisitorDrawing visitor(renderer, mode);
    ProcessNodeVisitor(&visitor, IDENTITY_T, nullptr);
}

void JovShapeAsset::DrawSolid(JovGraphics* renderer, const JovEntity3D*) const
{
    DrawWithMode(renderer, JovGraphics::Mode3DSolid);
}

void JovShapeAsset::DrawWireframe(JovGraphics* renderer, const JovEntity3D*) const
{
    DrawWithMode(renderer, JovGraphics::Mode3DWireframe);
}

void JovShapeAsset::DrawFlat(JovGraphics* renderer, const JovEntity3D*) const
{
    DrawWithMode(renderer, JovGraphics::Mode3DHiddenEdges);
}
} // namespace JovEntities
