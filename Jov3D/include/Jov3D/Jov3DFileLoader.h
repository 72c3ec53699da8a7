#pragma once

#include <Jov3D/AssetReadFlags.h>
#include <JovBasics/JovJob.h>

#include <cstddef>
#include <cstdint>
#include <functional>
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

    // Assimp's post-processing of every import (the reader program's too).
    static constexpr unsigned int kPostProcessing = Jov3DAsset::kPostProcessing;

    // The scene Assimp read from a file in folder, walked into a new asset shape named solidName
    // and added to factory's design; the new shape. Textures are looked up from folder; the names
    // of those that could not be read are added to unread.
    static JovEntities::JovShapeAsset* ImportScene(const aiScene* scene, const std::string& folder,
                                                   const std::string& solidName, JovEntities::JovFactory* factory,
                                                   std::vector<std::string>& unread);

    // Why Assimp must not be given these bytes (the start of a file, or all of it), or empty. A PLY
    // header that never ends ("end_header") sends Assimp's PLY reader round for ever; the bytes
    // are checked whatever the file's name, as Assimp picks the PLY reader by the leading "ply".
    static std::string RefusedBeforeRead(const char* bytes, std::size_t size);
    // The same for a file, read in pieces until its answer is known.
    static std::string RefusedFileBeforeRead(const std::string& filePath);

    // How long Assimp may read one file in the guard's child process before the import is
    // refused: far beyond what the largest model we have met takes.
    static constexpr double kReadSeconds = 120;
    // How much memory Assimp may take for one file in the guard's child process: half of this
    // machine's, at least 1 GiB. The program reads the file again itself, so it needs as much.
    static std::size_t ReadMemoryBytes();
    // Why a read by Assimp (read returns whether Assimp gave a scene) must not be done in this
    // process, or empty: the same read, done first in a child process, crashed, ran past seconds
    // or needed more than memoryBytes (0: no limit). Assimp's readers are not hardened against
    // bad input: a few hundred bytes can make one allocate gigabytes.
    // In a single-threaded process only (a fuzz target's read server): the child is a fork.
    static std::string RefusedByGuardedRead(const std::function<bool()>& read, double seconds, std::size_t memoryBytes);
    // The same read of the file at filePath, done by the reader program AssetReader: a fresh
    // process, as a threaded program needs (a forked child can wait for ever on a lock another
    // thread held). Where the program cannot be found or started, the forked read above.
    static std::string RefusedByReaderProgram(const std::string& filePath, double seconds, std::size_t memoryBytes);
    // The reader program's path ("AssetReader/AssetReader" beside the program, else in its
    // ../libexec/jov), or empty.
    static std::string ReaderProgram();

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
