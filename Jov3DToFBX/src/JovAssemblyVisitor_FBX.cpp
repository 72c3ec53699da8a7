/*
 * Adds the solids of an assembly to an FBX_Scene as nodes, meshes and materials. ProcessSolid
 * makes the solid's node and starts the mesh builder with this object as receiver; BeginShape
 * registers a shape's materials and AddPiece hangs one mesh in the tree. Materials must be
 * registered before the pieces that use them, because AddPiece finds them by name. m_materials is
 * kept from solid to solid, while m_solidNode and m_faceNodes are set anew for each. The
 * exporter's _rootNode flag decides whether placement sits in the solid's node or in the mesh
 * points.
 */
#include <Jov3DToFBX/JovAssemblyVisitor_FBX.h>

#include <Jov3DToFBX/FBX_Exporter.h>
#include <Jov3DToFBX/FBX_Scene.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

#include <assimp/material.h>
#include <assimp/scene.h>

#include <memory>

namespace FBX
{
namespace
{
aiColor3D Colour(const float rgba[4]) { return aiColor3D(rgba[0], rgba[1], rgba[2]); }
} // namespace

JovAssemblyVisitor_FBX::JovAssemblyVisitor_FBX(FBX_Scene* scene, JovEntities::JovLogListener* listener)
    : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), listener), _scene(scene),
      m_builder(*FBX_Exporter::GetInstance(), listener)
{
}

bool JovAssemblyVisitor_FBX::IsFreezed() const { return FBX_Exporter::GetInstance()->isFreezed(); }

unsigned int JovAssemblyVisitor_FBX::FreezedStep() const
{
    return static_cast<unsigned int>(FBX_Exporter::GetInstance()->freezeStep());
}

// BeginShape stores materials under this name and AddPiece looks them up with it, so both must
// build it here.
std::string JovAssemblyVisitor_FBX::MaterialName(const JovEntities::JovShape* shape, const std::string& tag)
{
    return "m_" + shape->GetName() + "_" + tag;
}

void JovAssemblyVisitor_FBX::ProcessSolid(JovEntities::JovSolid* solid)
{
    if (solid == nullptr || solid->GetShape() == nullptr)
        return;
    writeInfo("Processing solid " + solid->GetName() + "...");
    m_solidNode = _scene->AddNode(_scene->Root(), solid->GetName());
    // Face nodes hang below the current solid's node. Entries kept from an earlier solid with the
    // same instance and face id would draw new pieces into that solid's tree.
    m_faceNodes.clear();
    const Aff_transformation_3 T = GetSolidPlacement(solid);
    const bool rootNode = FBX_Exporter::GetInstance()->_rootNode;
    if (!rootNode)
    {
        // The node carries the solid's translation and rotation.
        aiMatrix4x4& m = m_solidNode->mTransformation;
        // The cells are listed row by row, so T.m(0, 3), the x translation, lands in a4. The
        // fourth row keeps its identity values.
        ai_real* cells[3][4] = {
            {&m.a1, &m.a2, &m.a3, &m.a4}, {&m.b1, &m.b2, &m.b3, &m.b4}, {&m.c1, &m.c2, &m.c3, &m.c4}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                *cells[i][j] = static_cast<ai_real>(CGAL::to_double(T.m(i, j)));
    }
    // The placement is applied once: to the points with the root flag, otherwise through the
    // node's matrix with an identity passed here. Doing both would move the solid twice.
    m_builder.Build(solid, rootNode ? T : Aff_transformation_3(CGAL::IDENTITY), *this);
    writeInfo("\n");
}

void JovAssemblyVisitor_FBX::AddMaterial(const std::string& name, const JovEntities::JovMaterial& material,
                                         const JovEntities::JovTextureWrapperBase* texture,
                                         const std::string& textureName)
{
    // The first material of a name wins. A shape used by several solids is therefore built, and
    // its image written, a single time.
    if (m_materials.count(name) != 0)
        return;
    writeInfo("Building material : " + name);
    auto built = std::make_unique<aiMaterial>();
    const aiString aiName(name);
    built->AddProperty(&aiName, AI_MATKEY_NAME);
    const aiColor3D emissive = Colour(material.emisMat), ambient = Colour(material.ambiMat),
                    diffuse = Colour(material.diffMat), specular = Colour(material.specMat);
    built->AddProperty(&emissive, 1, AI_MATKEY_COLOR_EMISSIVE);
    built->AddProperty(&ambient, 1, AI_MATKEY_COLOR_AMBIENT);
    built->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    built->AddProperty(&specular, 1, AI_MATKEY_COLOR_SPECULAR);
    const float shininess = material.shininess;
    built->AddProperty(&shininess, 1, AI_MATKEY_SHININESS);
    const int shading = aiShadingMode_Phong;
    built->AddProperty(&shading, 1, AI_MATKEY_SHADING_MODEL);
    bool textured = false;
    if (texture != nullptr)
    {
        // A material whose image could not be written stays untextured; the export fails.
        const std::string path = FBX_Exporter::GetInstance()->WriteTexture(*texture, textureName);
        if (!path.empty())
        {
            const aiString file(path);
            built->AddProperty(&file, AI_MATKEY_TEXTURE_DIFFUSE(0));
            const int mapping = aiTextureMapping_UV;
            built->AddProperty(&mapping, 1, AI_MATKEY_MAPPING_DIFFUSE(0));
            const int channel = 0;
            built->AddProperty(&channel, 1, AI_MATKEY_UVWSRC_DIFFUSE(0));
            textured = true;
        }
    }
    // Whether an image was really written is kept beside the index, since AddPiece gives texture
    // coordinates only to meshes whose material has one.
    m_materials[name] = {_scene->AddMaterial(built.release()), textured};
}

void JovAssemblyVisitor_FBX::BeginShape(const JovEntities::JovShape* shape, const JovEntities::JovSolid*)
{
    for (const JovTools::JovShapeMaterial& m : JovTools::JovSolidMeshBuilder::ShapeMaterials(shape))
        AddMaterial(MaterialName(shape, m.tag), m.colours, m.texture, m.textureName);
}

void JovAssemblyVisitor_FBX::AddPiece(const JovTools::JovMeshPiece& piece)
{
    const bool rootNode = FBX_Exporter::GetInstance()->_rootNode;
    aiNode* parent = rootNode ? _scene->Root() : m_solidNode;
    if (!rootNode && piece.face != nullptr)
    {
        // The key joins instance and face id, so pieces of one face share a node. Looking up a new
        // key inserts a null pointer, which the test below fills.
        aiNode*& faceNode = m_faceNodes[{piece.instance, piece.face->GetId()}];
        if (faceNode == nullptr)
        {
            aiNode* under = m_solidNode;
            if (piece.from != nullptr)
            {
                // The face it was reached from must have been added earlier to be found; otherwise
                // the solid's node is the parent. The null test covers a face given as its own
                // origin, whose entry was inserted just above.
                const auto found = m_faceNodes.find({piece.instance, piece.from->GetId()});
                if (found != m_faceNodes.end() && found->second != nullptr)
                    under = found->second;
            }
            faceNode = _scene->AddNode(under, "f_" + piece.instance + "_" + std::to_string(piece.face->GetId()));
        }
        parent = faceNode;
    }
    aiNode* node = _scene->AddNode(parent, piece.name);
    // An empty mesh keeps its node only: the writers do not take meshes without faces.
    if (piece.mesh.GetNoTriangles() == 0)
        return;
    const auto material =
        m_materials.find(MaterialName(piece.shape, JovTools::JovSolidMeshBuilder::MaterialTag(piece)));
    // Without a registered material there is no index to give the mesh, so the piece keeps its
    // bare node.
    if (material == m_materials.end())
        return;
    _scene->AddMesh(node, FBX_Scene::MakeMesh(piece.mesh, piece.name, material->second.index,
                                              piece.textured && material->second.textured));
}
} // namespace FBX
