/*
 * Turns an asset shape into library entries and a node tree, in two visitors that both first
 * collect and later write. The mesh visitor reads the materials and meshes once per shape in
 * Initialize; the node visitor walks the nodes for one placed solid. Both check and copy what they
 * need during the walk and queue closures in m_writes, so a throw during the walk leaves the
 * document untouched. WriteDeferred then runs the queue. The two sides meet only through names
 * built from the asset's id, so a change to one spelling has to be made in both.
 */
#include <ColladaWriter/JovAssetNodeVisitorCollada.h>

#include "ColladaNodes.h"

#include <ColladaWriter/ColladaGeometry.h>
#include <ColladaWriter/ColladaIds.h>
#include <ColladaWriter/ColladaMaterial.h>
#include <ColladaWriter/ColladaText.h>

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovSolid.h>

#include <JovTools/JovSolidMeshBuilder.h>

#include <stdexcept>

namespace Collada
{
JovAssetNodeVisitorColladaMesh::JovAssetNodeVisitorColladaMesh(CXmlNodeWrapper& root,
                                                               JovEntities::JovLogListener* listener)
    : JovEntities::JovAssetNodeVisitor(listener), rootNode(root)
{
}

// Does the whole mesh pass at once, since the library entries depend on the asset and not on where
// its nodes stand. With an asset id of Box, material 0 becomes mat_Box_0 and mesh 2 becomes Box_2,
// the names InsertAssetNode refers to.
void JovAssetNodeVisitorColladaMesh::Initialize(const JovEntities::JovShapeAsset* asset)
{
    JovEntities::JovAssetNodeVisitor::Initialize(asset);
    const std::string P = MakeColladaId(asset->GetName());
    for (uint32_t k = 0; k < asset->GetNoMaterials(); ++k)
    {
        const std::string name = "mat_" + P + "_" + std::to_string(k);
        writeInfo("Processing material " + name);
        const JovEntities::JovMaterial material = asset->GetMaterial(k);
        // The material is captured by value, as the local is gone by the time the queue runs.
        m_writes.emplace_back([this, name, material]() { InsertMaterial(rootNode, name, material, false); });
    }
    for (uint32_t m = 0; m < asset->GetNoMeshes(); ++m)
    {
        const JovEntities::JovAssetMesh* mesh = asset->GetMesh(m);
        const std::string name = P + "_" + std::to_string(m);
        writeInfo("Processing mesh " + name);
        const uint32_t count = mesh->GetNoVertices();
        std::vector<Point_3> positions(mesh->GetPoints(), mesh->GetPoints() + count);
        std::vector<Vector_3> normals(mesh->GetNormals(), mesh->GetNormals() + count);
        // Only indices below GetNoMaterials get a material entry above, so a larger one would bind
        // the mesh to a name nobody writes.
        if (mesh->GetMaterialIndex() >= asset->GetNoMaterials())
            throw std::runtime_error("Mesh " + name + " names a material the asset does not have");
        // The texture coordinates every exporter writes: from the layer the material shows, in the
        // files' convention, mirrored as the material says.
        const JovBasics::JovMesh3D shared = JovTools::JovSolidMeshBuilder::AssetPart(*asset, *mesh).mesh;
        std::vector<Point_2> texCoords;
        // One coordinate per vertex keeps this list as long as positions and normals, which the
        // shared corner index below relies on.
        for (uint32_t v = 0; v < count; ++v)
            texCoords.push_back(shared.GetTextureCoord(v));
        TriangleGroup group;
        group.material = "mat_" + P + "_" + std::to_string(mesh->GetMaterialIndex());
        for (uint32_t f = 0; f < mesh->GetNoTriangles(); ++f)
        {
            const JovEntities::JovAssetFace& face = mesh->GetFace(f);
            // A triangle holds exactly three corners, so a face with another count adds nothing to
            // the group.
            if (face.GetCount() != 3)
                continue;
            TriangleDesc triangle;
            for (uint32_t c = 0; c < 3; ++c)
            {
                // A corner past the vertices would be a reference the document cannot resolve.
                if (face.GetIndex(c) >= count)
                    throw std::runtime_error("Mesh " + name + " names a vertex it does not have");
                // Positions, normals and texture coordinates all run parallel to the vertices, so
                // one index serves the three streams and one range check covers them.
                triangle.vertexIndices[c] = triangle.normalIndices[c] = triangle.texCoordIndices[c] = face.GetIndex(c);
            }
            group.triangles.push_back(triangle);
        }
        // The arrays are moved into the closure, not copied again. It also captures this, so the
        // visitor must outlive its queue; PlanShape keeps it in a shared pointer for that.
        m_writes.emplace_back([this, name, positions = std::move(positions), normals = std::move(normals),
                               texCoords = std::move(texCoords), group = std::move(group)]() {
            InsertGeometry(rootNode, name, positions, normals, texCoords, {group});
        });
    }
}

void JovAssetNodeVisitorColladaMesh::WriteDeferred() { RunDeferredWrites(m_writes); }

// The placed solid must not be null: its name is read here, and its id is part of the keys of
// nodeMap.
JovAssetNodeVisitorColladaNode::JovAssetNodeVisitorColladaNode(CXmlNodeWrapper& root, CXmlNodeWrapper& parent,
                                                               const JovEntities::JovSolid* placed,
                                                               JovEntities::JovLogListener* listener)
    : JovEntities::JovAssetNodeVisitor(listener), rootNode(root), parentNode(parent), solid(placed),
      m_nodeName(MakeColladaId(placed->GetName()))
{
}

// The accumulated transformations of the walk are ignored. The nodes are nested as in the asset
// and carry their own matrix, so a reader multiplies them down the tree; writing an accumulated
// one would apply the parents twice.
void JovAssetNodeVisitorColladaNode::ProcessNode(const JovEntities::JovAssetNode* node,
                                                 const JovEntities::JovAssetNode* parent, const Aff_transformation_3&,
                                                 const Aff_transformation_3&)
{
    InsertAssetNode(node, parent);
}

// Gives the holder node for a null node and also for one not yet written, since nodeMap fills only
// while the queued writes run.
CXmlNodeWrapper JovAssetNodeVisitorColladaNode::GetXmlNode(const JovEntities::JovAssetNode* node) const
{
    if (node == nullptr)
        return parentNode;
    const auto found = nodeMap.find({solid->GetId(), node->GetId()});
    return found == nodeMap.end() ? parentNode : found->second;
}

void JovAssetNodeVisitorColladaNode::InsertAssetNode(const JovEntities::JovAssetNode* node,
                                                     const JovEntities::JovAssetNode* parent)
{
    const JovEntities::JovShapeAsset* asset = GetShape();
    const std::string P = MakeColladaId(asset->GetName());
    const std::string name = m_nodeName + "_" + std::to_string(node->GetId());
    writeInfo("Processing node n_" + name);
    std::vector<std::pair<std::string, std::string>> instances;
    // Mesh 2 with material 0 of asset Box gives the pair #mesh_Box_2 and mat_Box_0.
    for (const uint32_t m : node->GetMeshIndices())
    {
        const JovEntities::JovAssetMesh* mesh = asset->GetMesh(m);
        // An instance of a geometry never written would be a broken reference.
        if (mesh == nullptr)
            throw std::runtime_error("Node " + name + " shows a mesh the asset does not have");
        instances.emplace_back("#mesh_" + P + "_" + std::to_string(m),
                               "mat_" + P + "_" + std::to_string(mesh->GetMaterialIndex()));
    }
    const std::string matrix = MatrixToString(node->GetTransformation());
    const uint32_t solidId = solid->GetId();
    const uint32_t nodeId = node->GetId();
    const bool hasParent = parent != nullptr;
    // The 0 is only a filler: the closure reads parentId when hasParent is set, so a real parent
    // with id 0 is not mistaken for none.
    const uint32_t parentId = hasParent ? parent->GetId() : 0;
    // The parent's element is looked up when the write runs, because it does not exist during the
    // walk. A parent must therefore be queued before its children; a child whose parent is not
    // found goes under the holder node.
    m_writes.emplace_back([this, name, matrix, instances, solidId, nodeId, hasParent, parentId]() {
        CXmlNodeWrapper holder = parentNode;
        if (hasParent)
        {
            const auto found = nodeMap.find({solidId, parentId});
            if (found != nodeMap.end())
                holder = found->second;
        }
        CXmlNodeWrapper element = Append(holder, "node");
        element.SetAttribute("id", "n_" + name);
        element.SetAttribute("name", name);
        InsertText(element, 0, "matrix", matrix);
        // Recorded as soon as the element exists, so that the children's writes find it.
        nodeMap[{solidId, nodeId}] = element;
        for (const auto& [url, material] : instances)
        {
            // Inserting at the current child count keeps the matrix first and the instances in
            // mesh order. The material name serves as the symbol and, with _ID added, as the
            // target.
            InsertInstanceGeometry(element, element.GetChildCount(), url, {{material, "#" + material + "_ID"}});
        }
    });
}

void JovAssetNodeVisitorColladaNode::WriteDeferred() { RunDeferredWrites(m_writes); }
} // namespace Collada
