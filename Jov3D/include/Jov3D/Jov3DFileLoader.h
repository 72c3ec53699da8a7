#pragma once

#include <JovBasics/JovJob.h>

#include <cstdint>
#include <string>
#include <vector>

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
    // in a message box, or logged). The textures that could not be read are named in one
    // message once the solid is in the design.
    unsigned int DoWork() override;

    // The node with its children under parentId (0 for the root); the new node's id.
    static uint32_t ImportNode(const aiScene* scene, const aiNode* node, uint32_t parentId,
                               JovEntities::JovShapeAsset* asset);

    // A texture name read from the asset file as a file of this machine: an absolute name as it
    // is, a relative one (leading into a sibling folder with "../" included) from folder, the
    // model's folder, as the model's own tools wrote it. Empty unless it names a regular file of
    // at most kMaxTextureBytes (no device, pipe or folder is ever opened).
    static std::string ResolveTexturePath(const std::string& folder, const std::string& textureName);

    // The one message naming the textures of model that could not be read (names as the model
    // gives them, each once).
    static std::string UnreadTexturesText(const std::string& model, const std::vector<std::string>& names);

    static constexpr std::uintmax_t kMaxTextureBytes = 256u << 20;

private:
    std::string _filePath;
    std::string _solidName;
    JovEntities::JovFactory* _factory;
    JovEntities::JovShapeAsset** _result;
};
