/*
 * Adds an imported asset to the scene: one model for each node visited and, below it, one for each
 * valid mesh the node refers to. Initialize comes first and fills the builder's material cache,
 * then ProcessNode runs for the nodes, parents ahead of their children. Model indices tie the tree
 * together: m_nodeModels remembers which model a node became, so that its children can hang from
 * it. Textures are made on first use and shared through the builder under the asset's id and the
 * material index.
 */
#include <Jov3DToPDF3D/JovAssetNodeVisitorPDF3DModels.h>

#include <Jov3DToPDF3D/AssemblySceneBuilder.h>
#include <Jov3DToPDF3D/ModelConventions.h>

#include <PDF3D/PDF3DIntermediateScene.h>

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <JovTools/JovSolidMeshBuilder.h>

#include <cstdint>
#include <vector>

namespace PDF3DExport
{
namespace
{
const char* const INDEX_EXCEEDS = "Index exceeds number of vertices";

// Whether the face is a triangle whose three indices name vertices of the mesh.
bool IsSoundTriangle(const JovEntities::JovAssetMesh& mesh, const JovEntities::JovAssetFace& face)
{
    // Tested before the indices are read, as the loop asks for three of them.
    if (face.GetCount() != 3)
        return false;
    for (uint32_t c = 0; c < 3; ++c)
        if (face.GetIndex(c) >= mesh.GetNoVertices())
            return false;
    return true;
}
} // namespace

JovAssetNodeVisitorPDF3DModels::JovAssetNodeVisitorPDF3DModels(AssemblySceneBuilder* builder, int parentIndex,
                                                               const std::string& namePrefix)
    : JovEntities::JovAssetNodeVisitor(builder->GetListener()), m_builder(builder), m_parentIndex(parentIndex),
      m_prefix(namePrefix)
{
}

void JovAssetNodeVisitorPDF3DModels::Initialize(const JovEntities::JovShapeAsset* asset)
{
    // The base class goes first because BuildMeshes gets the asset back through GetShape().
    JovEntities::JovAssetNodeVisitor::Initialize(asset);
    // Cached under the asset and the material's index, the same key GetMaterial forms later, so
    // BuildMesh gets these very materials however many meshes use them.
    for (uint32_t i = 0; i < asset->GetNoMaterials(); ++i)
        m_builder->CreateMaterial(asset, i, asset->GetAssetMaterial(i).GetMaterial());
    BuildMeshes();
}

// Reports and checks without adding anything to the scene; the models come from BuildMesh. An
// unsound triangle gets an error line here for itself, whereas BuildMesh stops after the first in
// a mesh.
void JovAssetNodeVisitorPDF3DModels::BuildMeshes()
{
    const JovEntities::JovShapeAsset* asset = GetShape();
    uint32_t k = 0;
    for (uint32_t m = 0; m < asset->GetNoMeshes(); ++m)
    {
        const JovEntities::JovAssetMesh* mesh = asset->GetMesh(m);
        if (mesh == nullptr || !mesh->IsValid())
            continue;
        writeInfo("Generated mesh " + GetMeshName(k++) + "...");
        for (uint32_t t = 0; t < mesh->GetNoTriangles(); ++t)
            if (!IsSoundTriangle(*mesh, mesh->GetFace(t)))
                writeError(__FILE__, __LINE__, "JovAssetNodeVisitorPDF3DModels::BuildMeshes", INDEX_EXCEEDS);
    }
}

void JovAssetNodeVisitorPDF3DModels::ProcessNode(const JovEntities::JovAssetNode* node,
                                                 const JovEntities::JovAssetNode* parent, const Aff_transformation_3&,
                                                 const Aff_transformation_3& accumulated)
{
    writeInfo("Processing node " + std::to_string(node->GetId()));
    // A node without a parent, or whose parent has no model yet, hangs from the model index given
    // to the constructor. A child visited ahead of its parent would therefore end up at the top of
    // the asset.
    const auto parentModel = parent != nullptr ? m_nodeModels.find(parent) : m_nodeModels.end();
    PDF3DModel model =
        MakeModel(GetNodeName(node), parentModel != m_nodeModels.end() ? parentModel->second : m_parentIndex);
    model.SetMatrix(ToKitMatrix(accumulated));
    PDF3DIntermediateScene* scene = m_builder->GetScene();
    scene->AddModel(model);
    // Has to be read right after AddModel, before BuildMesh adds further models and the last index
    // moves on.
    const int index = scene->GetLastAddedIndex();
    // Recorded for the children, which look their parent up here when their turn comes.
    m_nodeModels[node] = index;
    BuildMesh(node, index);
}

// A mesh that several nodes refer to gets a model under each of them, with its geometry set each
// time; material and texture are shared through the builder's caches.
void JovAssetNodeVisitorPDF3DModels::BuildMesh(const JovEntities::JovAssetNode* node, int parentIndex)
{
    const JovEntities::JovShapeAsset* asset = GetShape();
    PDF3DIntermediateScene* scene = m_builder->GetScene();
    for (const uint32_t n : node->GetMeshIndices())
    {
        const JovEntities::JovAssetMesh* mesh = asset->GetMesh(n);
        // Missing and invalid meshes are passed over without a message, and the node's other
        // meshes still get their models.
        if (mesh == nullptr || !mesh->IsValid())
            continue;
        const int index = scene->AddModel(MakeModel(GetMeshName(n), parentIndex));
        writeInfo("Generated mesh " + GetMeshName(n) + "...");
        // A triangle naming a vertex the mesh lacks is dropped, said once for the mesh.
        for (uint32_t t = 0; t < mesh->GetNoTriangles(); ++t)
            if (!IsSoundTriangle(*mesh, mesh->GetFace(t)))
            {
                writeError(__FILE__, __LINE__, "JovAssetNodeVisitorPDF3DModels::BuildMesh", INDEX_EXCEEDS);
                break;
            }
        // The mesh every exporter writes, its texture coordinates mirrored as its material says.
        const JovTools::JovAssetPart part = JovTools::JovSolidMeshBuilder::AssetPart(*asset, *mesh);
        // The model handed to AddModel was a temporary, so geometry, texture and material go into
        // the scene's own one, fetched by its index.
        PDF3DModel& model = scene->GetModel(index);
        // Triangles without area are taken out here, after the unsound ones. The textured flag of
        // the part also decides whether a texture is attached below, which keeps coordinates and
        // texture together.
        SetMeshGeometry(model, JovTools::JovSolidMeshBuilder::WithoutDegenerateTriangles(part.mesh), part.textured);
        const uint32_t materialIndex = mesh->GetMaterialIndex();
        if (part.textured)
            AttachTexture(model, materialIndex);
        // A material index the asset does not know leaves the model without a material rather than
        // giving it a default one.
        if (asset->FindMaterial(materialIndex) != nullptr)
            model.SetMaterial(m_builder->GetMaterial(asset, materialIndex));
    }
}

void JovAssetNodeVisitorPDF3DModels::AttachTexture(PDF3DModel& model, uint32_t materialIndex)
{
    const JovEntities::JovShapeAsset* asset = GetShape();
    const EntitySideKey key(asset->GetId(), materialIndex);
    // The pixels are converted for the first mesh with this material; later meshes find the entry.
    // A material without a texture wrapper adds none.
    if (!m_builder->HasTexture(key))
        if (const JovEntities::JovAssetMaterial* material = asset->FindMaterial(materialIndex))
            if (const JovEntities::JovTextureWrapperSingle* wrapper = material->GetTextureWrapper())
                m_builder->AddTexture(key, AssemblySceneBuilder::MakeTexture(*wrapper));
    // Asked again because the step above may have found nothing to add, and GetTexture would then
    // insert an empty texture under the key.
    if (m_builder->HasTexture(key))
        model.SetTexture(m_builder->GetTexture(key));
}
} // namespace PDF3DExport
