/*
 * Writes the faces of a foldable shape into an FBX_Scene, several meshes to a face. Initialize
 * must run first: it builds a material for the outside, the inside and the edges and records their
 * indices in _materials, which ProcessFace reads. ProcessFace then makes the meshes, already
 * transformed, and hangs them under a node for the face. _faceNodes remembers those nodes by name
 * so that a later face can be nested under the one it was reached from. With the exporter's
 * _rootNode flag there are no face nodes and the meshes hang from the root.
 */
#include <Jov3DToFBX/JovFaceVisitor_FBXMesh.h>

#include <Jov3DToFBX/FBX_Exporter.h>
#include <Jov3DToFBX/FBX_Scene.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovMesh3D.h>

#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/scene.h>

#include <vector>

namespace FBX
{
namespace
{
aiColor3D Colour(const float rgba[4]) { return aiColor3D(rgba[0], rgba[1], rgba[2]); }

} // namespace

JovFaceVisitor_FBXMesh::JovFaceVisitor_FBXMesh(FBX_Scene* scene, aiNode* solidNode, const JovEntities::JovSolid* solid,
                                               JovEntities::JovLogListener* listener)
    : JovTools::JovFaceVisitorExporter(listener), _scene(scene), _solidNode(solidNode), _pSolid(solid)
{
}

const JovTools::JovGenericExporter* JovFaceVisitor_FBXMesh::GetExporter() const { return FBX_Exporter::GetInstance(); }

std::string JovFaceVisitor_FBXMesh::GetMaterialName(const CGAL::eSide& side) const
{
    return "m_" + GetShape()->GetName() + "_" + GetExt(side);
}

void JovFaceVisitor_FBXMesh::Initialize(const JovEntities::JovShapeFoldable* shape)
{
    // The base class takes the shape first, because GetMaterialName below reads the shape's name
    // through GetShape.
    JovTools::JovFaceVisitorExporter::Initialize(shape);
    FBX_Exporter* exporter = FBX_Exporter::GetInstance();
    for (const CGAL::eSide side : {CGAL::eSide::EXTERIOR, CGAL::eSide::INTERIOR, CGAL::eSide::EDGE})
    {
        const std::string name = GetMaterialName(side);
        writeInfo("Building material : " + name);
        const JovEntities::JovMaterial material = shape->GetMaterial(side);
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
        const JovEntities::JovTextureWrapperBase* wrapper = shape->GetTextureWrapper(side);
        // Both tests are needed: a side may report a texture type and still have no wrapper to
        // write from.
        if (shape->GetTextureType(side) != JovEntities::JovTextureWrapperBase::TEXTURE_NONE && wrapper != nullptr)
        {
            // A side whose image could not be written stays untextured; the export fails.
            const std::string path = exporter->WriteTexture(*wrapper, GetTexturePath(side));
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
        // Adding the material yields the index its meshes will carry. The flag is true only if the
        // image was written, so meshes get texture coordinates exactly when their material refers
        // to a file.
        _materials[side] = {_scene->AddMaterial(built.release()), textured};
    }
}

// Builds the face's meshes first and then places them in the tree. T goes into the points and the
// face node keeps its identity matrix, so nesting one face under another does not move it a second
// time.
void JovFaceVisitor_FBXMesh::ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                                         const Aff_transformation_3& T)
{
    const JovEntities::JovShapeFoldable* shape = GetShape();
    const FBX_Exporter* exporter = FBX_Exporter::GetInstance();
    const std::string faceName = GetFaceName(face);
    // One mesh of the face, the side whose material it takes and the ending of its node name.
    struct Part
    {
        JovBasics::JovMesh3D mesh;
        CGAL::eSide side;
        const char* suffix;
    };
    // The fold edges take the exterior material while the cut edges have their own: for a face f_1
    // the node f_1_edgef looks like the outside and f_1_edgec like the board's edge.
    std::vector<Part> parts = {{face->BuildMeshInterior(shape, 0).Transform(T), CGAL::eSide::INTERIOR, "_int"},
                               {face->BuildMeshExterior(shape, 0).Transform(T), CGAL::eSide::EXTERIOR, "_ext"},
                               {face->BuildMeshEdgesCut(shape, 0).Transform(T), CGAL::eSide::EDGE, "_edgec"},
                               {face->BuildMeshEdgesFold(shape, 0).Transform(T), CGAL::eSide::EXTERIOR, "_edgef"}};
    // The rounded band across a fold is added only in a frozen export, and only for a face reached
    // from another one with a fold between them. The starting face has no such band.
    if (from != nullptr && exporter->isFreezed())
        if (const JovEntities::JovFold* fold = shape->GetFoldFromFaces(face, from))
        {
            const double angle = GetAngleAtDefaultTime(_pSolid, face, from);
            parts.push_back({fold->BuildMesh(shape, face, _pSolid, angle, 0).Transform(T), CGAL::eSide::EXTERIOR, "_edgeff"});
        }

    aiNode* parent = _scene->Root();
    aiNode* faceNode = nullptr;
    if (!exporter->_rootNode)
    {
        // Made under the root for now; it moves under its parent face below.
        faceNode = _scene->AddNode(_scene->Root(), faceName);
        _faceNodes[faceName] = faceNode;
        parent = faceNode;
    }
    for (const Part& part : parts)
    {
        const std::string name = faceName + part.suffix;
        aiNode* node = _scene->AddNode(parent, name);
        // An empty mesh keeps its node only: the writers do not take meshes without faces.
        if (part.mesh.GetNoTriangles() == 0)
            continue;
        // at() throws for a side that Initialize did not register, instead of silently adding an
        // entry with a default index.
        const SideMaterial& material = _materials.at(part.side);
        _scene->AddMesh(node, FBX_Scene::MakeMesh(part.mesh, name, material.index, material.textured));
    }
    // With the root flag the meshes already hang from the root and there is nothing to move.
    if (faceNode == nullptr)
        return;
    // The face the walk starts from has no origin and goes under the solid's node.
    if (from == nullptr)
        _scene->Reparent(faceNode, _solidNode);
    else
    {
        // This works when the origin face was processed earlier. If it is not found, the node
        // stays under the root where it was made.
        const auto found = _faceNodes.find(GetFaceName(from));
        if (found != _faceNodes.end())
            _scene->Reparent(faceNode, found->second);
    }
}
} // namespace FBX
