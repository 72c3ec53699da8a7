/*
 * Draws the meshes of each visited node through the renderer, in the style chosen by the mode.
 * ProcessNode pushes the node's transformation and PostProcessNode pops it, so the two calls must
 * come in pairs. Solid drawing depends on the rendering pass and on the material, which decide
 * whether plain geometry, a material or a texture is used. The shape must already be set, since
 * DrawSolid and DrawFlat read it.
 */
#include <JovFactory/JovAssetNodeVisitorDrawing.h>

#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <vector>

namespace JovEntities
{
namespace
{
const unsigned long BLACK = 0;
// This is 0xFFFFFF, with all three colour bytes full, so the order of the channels does not
// matter.
const unsigned long WHITE = 16777215;
} // namespace

JovAssetNodeVisitorDrawing::JovAssetNodeVisitorDrawing(JovGraphics* renderer, const int32_t& mode)
    : _mode(mode), _pRenderer(renderer)
{
}

// The walk has already set the shape.
void JovAssetNodeVisitorDrawing::Initialize(const JovShapeAsset*) {}

void JovAssetNodeVisitorDrawing::ProcessNode(const JovAssetNode* node, const JovAssetNode*,
                                             const Aff_transformation_3& local, const Aff_transformation_3&)
{
    // The local transformation is pushed, not the accumulated one, because the push stays open
    // after this method. Whatever is drawn before PostProcessNode is nested inside it, and the
    // accumulated one would apply the parents twice.
    _pRenderer->PushTransformation(local);
    _pRenderer->PushName(static_cast<int>(node->GetId()));
    ForEachMesh(node, [&](const JovAssetMesh& mesh) {
        switch (_mode)
        {
        case JovGraphics::Mode3DSolid:
            DrawSolid(mesh);
            break;
        case JovGraphics::Mode3DWireframe:
            _pRenderer->SetPen(BLACK, 1.0f, JovGraphics::PenStyleSolid);
            _pRenderer->DrawMeshWireframe(mesh.GetNoTriangles(), mesh.GetFaces(), mesh.GetPoints());
            break;
        case JovGraphics::Mode3DHiddenEdges:
            DrawFlat(mesh);
            break;
        default:
            break;
        }
    });
    // The name is popped at once, unlike the transformation, so it covers this node's own meshes
    // and not what is drawn afterwards.
    _pRenderer->PopName();
}

// Closes the push made in ProcessNode. Leaving it out would shift everything drawn later.
void JovAssetNodeVisitorDrawing::PostProcessNode(const JovAssetNode*, const Aff_transformation_3&)
{
    _pRenderer->PopTransformation();
}

void JovAssetNodeVisitorDrawing::DrawSolid(const JovAssetMesh& mesh) const
{
    const bool inverted = _pShape->AreNormalsInversed();
    const JovAssetMaterial* material = _pShape->FindMaterial(mesh.GetMaterialIndex());
    // The picking and shadow passes want the geometry only; so does a mesh without a material.
    if (!_pRenderer->IsRenderingMode(JovGraphics::RenderingNormal) || material == nullptr)
    {
        _pRenderer->DrawMeshSolid(mesh.GetNoTriangles(), mesh.GetFaces(), mesh.GetPoints(), mesh.GetNormals(),
                                  inverted);
        return;
    }
    // The first layer that has a texture and two-dimensional coordinates wins, provided the
    // material allows textures. If layer 0 has a texture but dimension 0, and layer 1 has both,
    // layer 1 is used.
    int layer = -1;
    for (int i = 0; i < JovAssetMaterial::TEXTURE_LAYERS && layer < 0; ++i)
        if (material->HasTexture(i) && mesh.GetTextureCoordDimension(i) == 2 && material->UseTextures())
            layer = i;
    if (layer < 0)
    {
        // The null texture belongs to the untextured case, where the material alone gives the
        // look.
        _pRenderer->SetMaterial(material->GetMaterial(), nullptr);
        _pRenderer->DrawMeshSolid(mesh.GetNoTriangles(), mesh.GetFaces(), mesh.GetPoints(), mesh.GetNormals(),
                                  inverted);
        return;
    }
    _pRenderer->SetMaterial(material->GetMaterial(), material->GetTexture(layer));
    // The flips belong to the material, not to the mesh, so they go into a temporary copy and the
    // mesh's coordinates stay as they are. With x inversed, 0.2 becomes 0.8. The copy lives only
    // until this method returns.
    std::vector<Point_2> coordinates;
    coordinates.reserve(mesh.GetNoVertices());
    for (uint32_t v = 0; v < mesh.GetNoVertices(); ++v)
    {
        const Point_2& uv = mesh.GetTextureCoord(layer, v);
        coordinates.emplace_back(material->HasTextureXInversed() ? 1.0 - uv.x() : uv.x(),
                                 material->HasTextureYInversed() ? 1.0 - uv.y() : uv.y());
    }
    _pRenderer->DrawMeshSolidWTexture(mesh.GetNoTriangles(), mesh.GetFaces(), mesh.GetPoints(), mesh.GetNormals(),
                                      inverted, coordinates.data());
}

// Black edges are combined with white faces, so that the faces hide the edges behind them. Offset
// fill is on meanwhile to keep a face from covering the edges that lie in its own plane.
void JovAssetNodeVisitorDrawing::DrawFlat(const JovAssetMesh& mesh) const
{
    _pRenderer->EnableOffsetFill(true);
    _pRenderer->SetPen(BLACK, 1.0f, JovGraphics::PenStyleSolid);
    _pRenderer->DrawMeshWireframe(mesh.GetNoTriangles(), mesh.GetFaces(), mesh.GetPoints());
    _pRenderer->SetPen(WHITE, 1.0f, JovGraphics::PenStyleSolid);
    _pRenderer->DrawMeshFlat(mesh.GetNoTriangles(), mesh.GetFaces(), mesh.GetPoints(), mesh.GetNormals(),
                             mesh.GetNoVertices(), _pShape->AreNormalsInversed());
    // Switched off again so that later drawing is not offset.
    _pRenderer->EnableOffsetFill(false);
}
} // namespace JovEntities
