#pragma once

#include <JovBasics/JovJob.h>

#include <cstdint>
#include <string>

// Assimp's types stay out of this header: only the loader's source includes Assimp.
struct aiNode;
struct aiScene;

namespace JovEntities
{
class JovFactory;
class JovShapeAsset;
} // namespace JovEntities

// The job that reads a 3D file of any format Assimp knows and adds it to a design as an asset
// shape (materials with up to four texture layers, meshes, node tree), with a solid of it in the
// first assembly. Assimp's messages go to the program's log. Main thread only.
class Jov3DFileLoader : public JovBasics::JovJob
{
public:
    // result (not owned) receives the new shape; it is left untouched when nothing was imported.
    Jov3DFileLoader(const std::string& filePath, const std::string& solidName, JovEntities::JovFactory* factory,
                    JovEntities::JovShapeAsset** result);

    // Always 0: a file that cannot be read leaves the design unchanged (Assimp's reason shown
    // in a message box, or logged).
    unsigned int DoWork() override;

    // The node with its children under parentId (0 for the root); the new node's id.
    static uint32_t ImportNode(const aiScene* scene, const aiNode* node, uint32_t parentId,
                               JovEntities::JovShapeAsset* asset);

    // A texture name read from the asset file as a file of this machine: taken literally and
    // accepted only when it names a regular file inside folder (the model's folder); empty
    // otherwise.
    static std::string ResolveTexturePath(const std::string& folder, const std::string& textureName);

private:
    std::string _filePath;
    std::string _solidName;
    JovEntities::JovFactory* _factory;
    JovEntities::JovShapeAsset** _result;
};
