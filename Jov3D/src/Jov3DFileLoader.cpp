/*
 * Turns a 3D model file that Assimp can read into a shape of the document's factory. DoWork drives
 * the path: a cheap check of PLY headers, then a trial read under a time and memory limit in
 * another process where one can be run, and only then the read in this process. The resulting
 * scene is built up as materials, meshes and finally the node tree, whose indices refer to the
 * first two. While the in-process read runs, Assimp's messages are redirected to the journal.
 * Refusals and unread textures are shown to the user, and the finished shape is handed back
 * through the result pointer given to the loader.
 */
#include <Jov3D/Jov3DFileLoader.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include "AssimpLogRedirector.h"

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <JovMFCUtilities/CPath.h>
#include <DataPaths/DataPaths.h>
#include <Journal/CGlobalLog.h>
#include <ProgramStart/GuardedCall.h>

#include <assimp/DefaultLogger.hpp>
#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/metadata.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>
#include <unistd.h>

namespace
{
constexpr const char* kDoWork = "Jov3DFileLoader::DoWork";
constexpr const char* kWrite = "AssimpToLogPaneStream::write";
// One limit for two things: the texture slots of a material and the texture coordinate sets taken
// from a mesh. Coordinate sets beyond it are not copied.
constexpr int kLayers = JovEntities::JovAssetMaterial::TEXTURE_LAYERS;

// Only feeds the log line of ReadTextures; a value without a name here gives empty text, so it
// never stops an import.
const char* MappingName(aiTextureMapping mapping)
{
    switch (mapping)
    {
    case aiTextureMapping_UV:
        return "aiTextureMapping_UV";
    case aiTextureMapping_SPHERE:
        return "aiTextureMapping_SPHERE";
    case aiTextureMapping_CYLINDER:
        return "aiTextureMapping_CYLINDER";
    case aiTextureMapping_PLANE:
        return "aiTextureMapping_PLANE";
    case aiTextureMapping_OTHER:
        return "aiTextureMapping_OTHER";
    default:
        return "";
    }
}

const char* MapModeName(aiTextureMapMode mode)
{
    switch (mode)
    {
    case aiTextureMapMode_Wrap:
        return "aiTextureMapMode_Wrap";
    case aiTextureMapMode_Clamp:
        return "aiTextureMapMode_Clamp";
    case aiTextureMapMode_Mirror:
        return "aiTextureMapMode_Mirror";
    case aiTextureMapMode_Decal:
        return "aiTextureMapMode_Decal";
    default:
        return "";
    }
}

// Writes four floats to rgba in every case. When the material lacks the colour, red, green and
// blue take the value of missing and alpha becomes opaque: with missing 0 the result is (0, 0, 0,
// 1). The caller so chooses between a white and a black default.
void ReadColour(const aiMaterial* material, const char* key, unsigned int type, unsigned int index, float* rgba,
                float missing)
{
    aiColor4D colour;
    if (aiGetMaterialColor(material, key, type, index, &colour) == AI_SUCCESS)
    {
        rgba[0] = colour.r;
        rgba[1] = colour.g;
        rgba[2] = colour.b;
        rgba[3] = colour.a;
    }
    else
    {
        rgba[0] = rgba[1] = rgba[2] = missing;
        rgba[3] = 1.0f;
    }
}

using TextureSlots = std::array<std::unique_ptr<const JovEntities::JovTextureWrapperSingle>, kLayers>;

// unread collects the names of the textures that did not load, each once.
void ReadTextures(const aiMaterial* material, const std::string& folder, JovEntities::JovFactory& factory,
                  TextureSlots& slots, std::vector<std::string>& unread)
{
    for (const aiTextureType type :
         {aiTextureType_DIFFUSE, aiTextureType_SPECULAR, aiTextureType_AMBIENT, aiTextureType_EMISSIVE})
    {
        // Textures are counted per type, so i starts again at 0 for each of the four types.
        const unsigned int count = aiGetMaterialTextureCount(material, type);
        for (unsigned int i = 0; i < count; ++i)
        {
            aiString path;
            // These defaults stand for properties the material does not give. Apart from the path
            // they are only logged; none of them changes how the texture is stored.
            aiTextureMapping mapping = aiTextureMapping_UV;
            unsigned int uvIndex = 0;
            ai_real blend = 0;
            aiTextureOp operation = aiTextureOp_Multiply;
            aiTextureMapMode modes[2] = {aiTextureMapMode_Wrap, aiTextureMapMode_Wrap};
            if (aiGetMaterialTexture(material, type, i, &path, &mapping, &uvIndex, &blend, &operation, modes) !=
                AI_SUCCESS)
                break;
            const std::string name = path.C_Str();
            // Logged before the layer limit is applied, so that a texture that gets dropped still
            // leaves a trace in the journal.
            JOV_LOG(nsCLog::INFO, kDoWork,
                    "Texture : file=" + name + " mapping = " + MappingName(mapping) +
                        " uvindex = " + std::to_string(uvIndex) + " blend = " + std::to_string(blend) +
                        " textureOp = " + std::to_string(static_cast<int>(operation)) + " mapMode = (" +
                        MapModeName(modes[0]) + "," + MapModeName(modes[1]) + ")");
            // The material has four layers; further textures have nowhere to go.
            if (i >= static_cast<unsigned int>(kLayers))
                continue;
            // An empty result means that no usable file was found. It is then treated just like a
            // picture that the image store could not decode, except that the log shows the name
            // stored in the model.
            const std::string file = Jov3DFileLoader::ResolveTexturePath(folder, name);
            std::unique_ptr<const JovEntities::JovImage> image(
                file.empty() ? nullptr : factory.GetImageStore()->LoadFromFile(file));
            if (!image)
            {
                JOV_LOG(nsCLog::ERROR, kDoWork, "Failed to load image file " + (file.empty() ? name : file));
                // "*n" names a picture embedded in the model, already reported as not used.
                if (!name.empty() && name[0] != '*' && std::find(unread.begin(), unread.end(), name) == unread.end())
                    unread.push_back(name);
                // A missing picture does not end the import: its slot is left as it was and the
                // next texture is tried.
                continue;
            }
            std::unique_ptr<JovEntities::JovTextureWrapperSingle> wrapper(
                JovEntities::JovTextureWrapperSingle::Instantiate());
            // The wrapper is given the raw pointer, so the local unique_ptr must let go of the
            // image first.
            wrapper->SetImage(image.release());
            slots[i] = std::move(wrapper);
        }
    }
}

// Millimetres per unit of the scene's numbers as Assimp hands them over: COLLADA scenes come in
// metres (Assimp applies the file's <unit> on the root node), FBX scenes in the file's own unit,
// which its "UnitScaleFactor" gives in centimetres. 1 for every other format and for a factor
// that is no usable number.
double MillimetresPerUnit(const aiScene* scene)
{
    // Without metadata, or without a format name in it, nothing tells the unit, and the numbers
    // are taken as millimetres.
    aiString format;
    if (scene->mMetaData == nullptr || !scene->mMetaData->Get("SourceAsset_Format", format))
        return 1.0;
    const std::string name = format.C_Str();
    if (name == "Collada Importer")
        return 1000.0;
    // A centimetre has ten millimetres: a factor of 2.54, for a file in inches, gives 25.4. The
    // checks for finite and positive keep a zero, negative or NaN factor from collapsing,
    // mirroring or destroying the geometry.
    float centimetres = 0.0f;
    if (name == "Autodesk FBX Importer" && scene->mMetaData->Get("UnitScaleFactor", centimetres) &&
        std::isfinite(centimetres) && centimetres > 0.0f)
        return 10.0 * centimetres;
    return 1.0;
}

// Copies vertices, triangles and texture coordinates into a new mesh for the asset. The caller
// receives a raw pointer and must hand it on; until the release at the end an exception destroys
// the half-filled mesh.
JovEntities::JovAssetMesh* ImportMesh(const aiMesh& source, JovEntities::JovShapeAsset* asset)
{
    // Allocate needs the final number of triangles, so they are counted before anything is copied.
    // Faces with another number of indices, such as points and lines, are left out: faces of 3, 3,
    // 2 and 3 indices give 3 triangles.
    uint32_t triangles = 0;
    for (unsigned int f = 0; f < source.mNumFaces; ++f)
        triangles += source.mFaces[f].mNumIndices == 3;
    // A dimension of 0 marks a layer without coordinates, both for Allocate and for the copying
    // loop further down.
    uint32_t dimensions[kLayers] = {0, 0, 0, 0};
    for (int layer = 0; layer < kLayers; ++layer)
        dimensions[layer] = source.mTextureCoords[layer] ? source.mNumUVComponents[layer] : 0;

    auto mesh = std::make_unique<JovEntities::JovAssetMesh>(asset);
    mesh->Allocate(source.mNumVertices, triangles, dimensions);
    for (unsigned int v = 0; v < source.mNumVertices; ++v)
    {
        const aiVector3D& p = source.mVertices[v];
        mesh->SetPoint(v, Point_3(p.x, p.y, p.z));
        if (source.mNormals)
        {
            const aiVector3D& n = source.mNormals[v];
            mesh->SetNormal(v, Vector_3(n.x, n.y, n.z));
        }
    }
    // The target index runs apart from f because skipped faces must leave no gap. The condition
    // has to match the one used for counting, or t would no longer end at the allocated number.
    uint32_t t = 0;
    for (unsigned int f = 0; f < source.mNumFaces; ++f)
    {
        const aiFace& face = source.mFaces[f];
        if (face.mNumIndices == 3)
            mesh->SetFace(t++, JovEntities::JovAssetFace(3, face.mIndices));
    }
    for (int layer = 0; layer < kLayers; ++layer)
    {
        if (dimensions[layer] == 0)
            continue;
        const aiVector3D* uv = source.mTextureCoords[layer];
        // The vertical texture axis is turned over: a v of 0.25 is stored as 0.75, while u stays
        // as it is.
        for (unsigned int v = 0; v < source.mNumVertices; ++v)
            mesh->SetTextureCoord(layer, v, Point_2(uv[v].x, 1.0 - uv[v].y));
    }
    // The scene's index is kept unchanged, which holds only because ImportScene adds one material
    // for each scene material, in the same order.
    mesh->SetMaterialIndex(source.mMaterialIndex);
    mesh->SetSpare(source.mPrimitiveTypes);
    return mesh.release();
}
} // namespace

// Assimp passes a stream only the text, not its severity, so each message is logged as a warning.
// A null message becomes empty text, since a std::string cannot be joined with a null pointer.
void AssimpToLogPaneStream::write(const char* message)
{
    JOV_LOG(nsCLog::WARNING, kWrite, std::string("Assimp -> ") + (message ? message : ""));
}

AssimpLogRedirector::AssimpLogRedirector()
{
    // No log file and no stream of Assimp's own: everything goes through our stream.
    Assimp::Logger* logger = Assimp::DefaultLogger::create("", Assimp::Logger::VERBOSE, 0);
    // The logger owns the stream from here on; it is deleted together with the logger. The flags
    // ask for all four severities.
    logger->attachStream(new AssimpToLogPaneStream,
                         Assimp::Logger::Debugging | Assimp::Logger::Info | Assimp::Logger::Warn | Assimp::Logger::Err);
}

// Assimp has one logger for the whole process, so this ends its logging everywhere, not just for
// the code that made this object. Two redirectors should therefore not overlap in time.
AssimpLogRedirector::~AssimpLogRedirector() { Assimp::DefaultLogger::kill(); }

Jov3DFileLoader::Jov3DFileLoader(const std::string& filePath, const std::string& solidName,
                                 JovEntities::JovFactory* factory, JovEntities::JovShapeAsset** result)
    : _filePath(filePath), _solidName(solidName), _factory(factory), _result(result)
{
}

// Gives the path of a texture file, or empty text when the name is empty or the file is missing,
// not a regular file or too large. An absolute name ignores the folder; a relative one is joined
// to it, an empty folder standing for the current one. For example "./tex/../a.png" in "/m"
// becomes "/m/a.png".
std::string Jov3DFileLoader::ResolveTexturePath(const std::string& folder, const std::string& textureName)
{
    namespace fs = std::filesystem;
    const fs::path name = nsPath::CPath::FromStoredText(textureName).ToNative();
    if (name.empty())
        return {};
    const fs::path file =
        (name.is_absolute() ? name : fs::path(folder.empty() ? "." : folder) / name).lexically_normal();
    // Outside input: only a regular file of a picture's size is handed to the decoder.
    std::error_code error;
    // The overloads with an error code are used here and below so that an unreadable path leads to
    // an empty result and not to an exception.
    if (!fs::is_regular_file(file, error))
        return {};
    const std::uintmax_t size = fs::file_size(file, error);
    // The error is tested first because the size means nothing after a failure. A file of exactly
    // kMaxTextureBytes is still accepted.
    if (error || size > kMaxTextureBytes)
        return {};
    return file.string();
}

// Puts each name on a line of its own below the translated sentence. The names appear as the model
// stores them, not as resolved paths.
std::string Jov3DFileLoader::UnreadTexturesText(const std::string& model, const std::vector<std::string>& names)
{
    std::string text =
        FormatJov3DText("These textures of %s could not be read; the solid is imported without them:", model);
    for (const std::string& name : names)
        text += "\n" + name;
    return text;
}

namespace
{
constexpr const char* kPlyUnended = "the PLY header has no \"end_header\" line";

// Compares without regard to case. The size is tested first, so bytes is not read at all when
// there are fewer than three.
bool IsPly(const char* bytes, std::size_t size)
{
    return size >= 3 && std::tolower(static_cast<unsigned char>(bytes[0])) == 'p' &&
           std::tolower(static_cast<unsigned char>(bytes[1])) == 'l' &&
           std::tolower(static_cast<unsigned char>(bytes[2])) == 'y';
}
} // namespace

// The counterpart of RefusedFileBeforeRead for a model already in memory. Empty text means no
// objection, which is also the answer for every format other than PLY; it does not mean that the
// model can be read.
std::string Jov3DFileLoader::RefusedBeforeRead(const char* bytes, std::size_t size)
{
    if (!IsPly(bytes, size))
        return {};
    const std::string_view text(bytes, size);
    // The view carries its own length, so the bytes need no terminating zero and may contain
    // zeros, as binary PLY data does.
    return text.find("end_header") == std::string_view::npos ? kPlyUnended : std::string();
}

std::string Jov3DFileLoader::RefusedFileBeforeRead(const std::string& filePath)
{
    std::ifstream file(filePath, std::ios::binary);
    char magic[3] = {};
    // A file that cannot be opened or has fewer than three bytes is not refused here; the later
    // steps deal with it.
    if (!file.read(magic, sizeof magic) || !IsPly(magic, sizeof magic))
        return {};
    // The header's end is searched in pieces that overlap by the word's length, so that a word
    // split between two pieces is found; the whole file at most.
    constexpr std::string_view word = "end_header";
    std::string piece(magic, sizeof magic);
    std::vector<char> buffer(1 << 16);
    // The last read usually comes up short and sets the fail state, yet its bytes still count;
    // hence the second test. The read after that delivers nothing and ends the loop.
    while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0)
    {
        piece.append(buffer.data(), static_cast<std::size_t>(file.gcount()));
        if (piece.find(word) != std::string::npos)
            return {};
        // Keeps the last 9 bytes, one fewer than the 10 of "end_header". If one piece ends in
        // "end_he" and the next begins with "ader", the word is whole after the append. The min
        // keeps the subtraction from wrapping around when the piece is shorter.
        piece.erase(0, piece.size() - std::min(piece.size(), word.size() - 1));
    }
    return kPlyUnended;
}

// Gives half of the physical memory as the limit for the trial read, but at least 1 GiB, which is
// also the answer when the system does not tell its size.
std::size_t Jov3DFileLoader::ReadMemoryBytes()
{
    constexpr std::size_t kLeast = std::size_t(1) << 30;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageBytes <= 0)
        return kLeast;
    // Halving the page count before multiplying keeps the product no larger than the physical
    // memory. With 4194304 pages of 4096 bytes, 16 GiB, the result is 8 GiB.
    return std::max(kLeast, static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(pageBytes));
}

namespace
{
// Why the guarded read refused the file, or empty: a clean failure is read again by the caller,
// for Assimp's own reason; with no child, unguarded.
std::string RefusalOf(ProgramStart::GuardedResult result, double seconds, std::size_t memoryBytes)
{
    switch (result)
    {
    case ProgramStart::GuardedResult::Crashed:
        return "the reader of this format crashed on it";
    case ProgramStart::GuardedResult::TimedOut:
        return "the reader of this format did not finish within " + std::to_string(static_cast<int>(seconds)) + " s";
    case ProgramStart::GuardedResult::TooLarge:
        // Shifting by 20 bits turns bytes into units of 1048576, so a limit of 1 GiB is shown as
        // 1024 MB.
        return "the reader of this format needs more than " + std::to_string(memoryBytes >> 20) +
               " MB of memory for it";
    case ProgramStart::GuardedResult::Succeeded:
    case ProgramStart::GuardedResult::Failed:
    case ProgramStart::GuardedResult::NotRun:
        break;
    }
    return {};
}
} // namespace

// Empty text does not prove that the read worked: a read that returned false, or that could not be
// run under guard, gives the same answer.
std::string Jov3DFileLoader::RefusedByGuardedRead(const std::function<bool()>& read, double seconds,
                                                  std::size_t memoryBytes)
{
    return RefusalOf(ProgramStart::RunGuarded(read, seconds, memoryBytes), seconds, memoryBytes);
}

std::string Jov3DFileLoader::ReaderProgram()
{
    return DataPaths::FindHelperProgram(std::filesystem::path("AssetReader") / "AssetReader").string();
}

std::string Jov3DFileLoader::RefusedByReaderProgram(const std::string& filePath, double seconds,
                                                    std::size_t memoryBytes)
{
    if (const std::string program = ReaderProgram(); !program.empty())
    {
        // The memory limit travels as the program's first argument, before the file; the time
        // limit is given to the call that runs it.
        const ProgramStart::GuardedResult result =
            ProgramStart::RunGuardedProgram(program, {std::to_string(memoryBytes), filePath}, {}, seconds);
        // Any outcome of a program that did run is final, a plain failure included. Only NotRun
        // goes on to the forked read.
        if (result != ProgramStart::GuardedResult::NotRun)
            return RefusalOf(result, seconds, memoryBytes);
    }
    // A broken installation still imports: guarded as well as a fork from here can.
    static bool told = false;
    // The exchange returns the old value and sets the flag in one step, so the message is logged
    // once per process and not for each imported file.
    if (!std::exchange(told, true))
        JOV_LOG(nsCLog::ERROR, "Jov3DFileLoader::RefusedByReaderProgram",
                "The helper program \"AssetReader/AssetReader\" could not be run; Assimp reads in a forked process");
    return RefusedByGuardedRead(
        [&filePath] {
            // Uses the same post-processing flags as the read in DoWork, so that a crash or
            // excessive memory use in those steps shows up here too. The scene itself is dropped;
            // only whether there was one is reported.
            const aiScene* probe = aiImportFile(filePath.c_str(), kPostProcessing);
            aiReleaseImport(probe);
            return probe != nullptr;
        },
        seconds, memoryBytes);
}

// Adds the node and then, depth first, its children. A node's id must exist before its children
// are visited, as they name it as their parent; the root is added with parent 0.
uint32_t Jov3DFileLoader::ImportNode(const aiScene* scene, const aiNode* node, uint32_t parentId,
                                     JovEntities::JovShapeAsset* asset)
{
    const uint32_t id = asset->GetNewNodeId();
    const aiMatrix4x4& m = node->mTransformation;
    // The upper three rows of Assimp's matrix, row by row, with the translation in the fourth
    // column: the same order the transformation's constructor is given below.
    double values[12] = {m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4};
    // A homogeneous scale only when it can be divided by.
    const double d4 = m.d4;
    // All twelve values are divided, rotation and translation alike: with a d4 of 2 a translation
    // of 10 becomes 5.
    if (d4 != 1.0 && std::isfinite(d4) && d4 != 0.0)
        for (double& value : values)
            value /= d4;
    const Aff_transformation_3 T(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                                 values[8], values[9], values[10], values[11]);
    // The mesh numbers are those of the scene, copied unchanged, so they rely on ImportScene
    // adding the meshes in scene order.
    asset->AddNode(id, parentId, std::vector<uint32_t>(node->mMeshes, node->mMeshes + node->mNumMeshes), T);
    // The node keeps Assimp's name only through its designation: the asset names nodes itself.
    for (unsigned int c = 0; c < node->mNumChildren; ++c)
        ImportNode(scene, node->mChildren[c], id, asset);
    return id;
}

// Builds the whole asset before the factory gets it, so an exception while materials, meshes or
// nodes are converted leaves no partly built shape among the factory's shapes. Names of textures
// that did not load are added to unread.
JovEntities::JovShapeAsset* Jov3DFileLoader::ImportScene(const aiScene* scene, const std::string& folder,
                                                         const std::string& solidName, JovEntities::JovFactory* factory,
                                                         std::vector<std::string>& unread)
{
    const unsigned int id = factory->GetNewTypeId();
    auto asset = std::make_unique<JovEntities::JovShapeAsset>(id, factory);
    asset->SetName(solidName);
    if (scene->mNumTextures > 0)
        JOV_LOG(nsCLog::INFO, kDoWork, "Asset has embedded testure -> Not implemented yet");

    // Each scene material is added, even one without colours or textures, because skipping one
    // would shift the material indices of the meshes.
    for (unsigned int m = 0; m < scene->mNumMaterials; ++m)
    {
        const aiMaterial* source = scene->mMaterials[m];
        JovEntities::JovMaterial material;
        // Missing diffuse and specular colours become white, missing ambient and emissive ones
        // black, so that a material without colours is visible but does not glow.
        ReadColour(source, AI_MATKEY_COLOR_DIFFUSE, material.diffMat, 1.0f);
        ReadColour(source, AI_MATKEY_COLOR_SPECULAR, material.specMat, 1.0f);
        ReadColour(source, AI_MATKEY_COLOR_AMBIENT, material.ambiMat, 0.0f);
        ReadColour(source, AI_MATKEY_COLOR_EMISSIVE, material.emisMat, 0.0f);
        float shininess = 15.0f;
        if (aiGetMaterialFloat(source, AI_MATKEY_SHININESS, &shininess) != AI_SUCCESS)
            shininess = 15.0f;
        material.shininess = shininess;

        TextureSlots slots;
        ReadTextures(source, folder, *factory, slots, unread);
        // A slot without a texture hands over a null pointer. After the release the slots no
        // longer delete the wrappers.
        const JovEntities::JovTextureWrapperSingle* textures[kLayers];
        for (int layer = 0; layer < kLayers; ++layer)
            textures[layer] = slots[layer].release();
        asset->AddMaterial(material, textures, true, false, false);
    }
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m)
        asset->AddMesh(ImportMesh(*scene->mMeshes[m], asset.get()));
    if (scene->mRootNode)
    {
        // The design is in millimetres.
        if (const double scale = MillimetresPerUnit(scene); std::abs(scale - 1.0) > 1e-6)
            scene->mRootNode->mTransformation =
                aiMatrix4x4(aiVector3D(static_cast<ai_real>(scale)), aiQuaternion(), aiVector3D()) *
                scene->mRootNode->mTransformation;
        // Runs after the scaling, because it copies each node's transformation. Scaling the root
        // is enough, as the other nodes are placed relative to it. The scale is multiplied from
        // the left so that it also reaches the root's translation: 0.5 in a COLLADA scene becomes
        // 500.
        ImportNode(scene, scene->mRootNode, 0, asset.get());
    }

    asset->ResetDims(true);
    JovEntities::JovShapeAsset* shape = asset.release();
    // Registers the shape under the same id it was constructed with.
    factory->AddShape(shape, id, true);
    return shape;
}

// Each return gives 0, so the return value tells nothing of success. The outcome lies in *_result,
// which is written only once a shape was built; on earlier returns it keeps the caller's value.
unsigned int Jov3DFileLoader::DoWork()
{
    // Declared outside the try block so that the handler can still release a scene that was
    // already read.
    const aiScene* scene = nullptr;
    try
    {
        // A file that cannot be opened ends the work without any message, before a helper process
        // is started for it.
        if (!std::ifstream(_filePath, std::ios::binary).is_open())
            return 0;
        const std::string path = _filePath;
        std::string refused = RefusedFileBeforeRead(path);
        if (refused.empty())
            refused = RefusedByReaderProgram(path, kReadSeconds, ReadMemoryBytes());
        if (!refused.empty())
        {
            CJov3DMessages::Get().ShowMessage(FormatLoadFailedText(_filePath, refused), CJov3DMessages::Buttons::Ok);
            return 0;
        }
        // Lives only to the end of the try block: Assimp's messages are captured for this read,
        // not for the trial read in the other process.
        AssimpLogRedirector redirector;
        scene = aiImportFile(_filePath.c_str(), kPostProcessing);
        if (!scene)
        {
            // The error text is fetched at once, as Assimp keeps only that of the latest import.
            CJov3DMessages::Get().ShowMessage(FormatLoadFailedText(_filePath, aiGetErrorString()),
                                              CJov3DMessages::Buttons::Ok);
            return 0;
        }
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, kDoWork, "Failed to load asset file " + _filePath);
        if (scene)
            aiReleaseImport(scene);
        return 0;
    }
    // The scene is released on every way out, exceptions of the building included.
    std::unique_ptr<const aiScene, void (*)(const aiScene*)> owner(scene, aiReleaseImport);

    // The model's own path is a path of this machine; the names inside it are stored text.
    const std::string folder = std::filesystem::path(_filePath).parent_path().string();
    std::vector<std::string> unread;
    *_result = ImportScene(scene, folder.empty() ? std::string(".") : folder, _solidName, _factory, unread);
    // The shape holds its own copies by now, so the scene is freed before the user is shown a
    // message.
    owner.reset();
    if (!unread.empty())
        CJov3DMessages::Get().ShowMessage(UnreadTexturesText(_filePath, unread), CJov3DMessages::Buttons::Ok);
    return 0;
}
