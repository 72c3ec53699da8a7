// Fuzz harness: the asset import over arbitrary bytes. Assimp reads them from memory as the format
// the first byte picks, with the post-processing of every import; whatever scene it accepts is
// walked into a design, which must then hold together: every face's corners are points of its
// mesh, and every node's meshes are meshes of the asset.
#include <Jov3D/Jov3DFileLoader.h>

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFuzz/LeadingFlags.h>
#include <JovFuzz/PrivateFolder.h>
#include <JovFuzz/ReadServer.h>
#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/StubTextureWrappers.h>

#include <assimp/cimport.h>
#include <assimp/scene.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The formats the import dialog offers that Assimp reads; the first byte of an input picks one.
constexpr const char* kHints[] = {"obj", "stl", "ply", "dae", "fbx"};
// The read's limits, far below the program's: a file of at most a few hundred kilobytes that Assimp
// takes longer or more memory for builds a scene of millions of parts, or never ends, and its walk
// is the walk of a smaller one. Campaigns drift towards such files (a nested COLLADA found one);
// at 3 s and 256 MB their refusals took five sixths of the time. Well within the driver's 10 s
// and libFuzzer's 2 GB, which the read done again here must stay under too.
constexpr double kReadSeconds = 1;
constexpr std::size_t kReadMemoryBytes = std::size_t(128) << 20;

// Assimp's read of data (a format byte, then the file) from memory.
const aiScene* Read(const std::string& data)
{
    const char* hint = kHints[static_cast<unsigned char>(data[0]) % (sizeof kHints / sizeof *kHints)];
    return aiImportFileFromMemory(data.data() + 1, static_cast<unsigned int>(data.size() - 1),
                                  Jov3DFileLoader::kPostProcessing, hint);
}

void CheckAsset(const JovEntities::JovShapeAsset& asset)
{
    for (uint32_t m = 0; m < asset.GetNoMeshes(); ++m)
    {
        const JovEntities::JovAssetMesh* mesh = asset.GetMesh(m);
        for (uint32_t t = 0; t < mesh->GetNoTriangles(); ++t)
            for (int c = 0; c < 3; ++c)
                if (mesh->GetFace(t).GetIndex(c) >= mesh->GetNoVertices())
                    std::abort();
    }
    std::vector<const JovEntities::JovAssetNode*> nodes;
    if (asset.GetRoot())
        nodes.push_back(asset.GetRoot());
    while (!nodes.empty())
    {
        const JovEntities::JovAssetNode* node = nodes.back();
        nodes.pop_back();
        for (uint32_t index : node->GetMeshIndices())
            if (index >= asset.GetNoMeshes())
                std::abort();
        for (const auto& child : node->GetChildren())
            nodes.push_back(child.get());
    }
}
// As the program does: Assimp reads first in a child process, whose crash, hang or appetite for
// memory refuses the input; only a read that came back is done here and walked.
void StartReadServer()
{
    jovfuzz::ReadServer::Start([](const std::string& data) {
        const auto probe = [&data] {
            const aiScene* scene = Read(data);
            aiReleaseImport(scene);
            return scene != nullptr;
        };
        return Jov3DFileLoader::RefusedByGuardedRead(probe, kReadSeconds, kReadMemoryBytes);
    });
}
} // namespace

// Read by the sanitizer build's leak checker: Assimp's readers leave parts of a scene they gave up
// on unfreed, which is not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libassimp.so\n"; }

// Leaks are checked at exit only: Assimp leaks on most inputs it gives up on (suppressed above),
// and libFuzzer runs every input that leaked again under a full scan of the heap, which took more
// than half the time. A leak of ours still fails the run, at its end.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartReadServer();
    jovfuzz::LeadingFlags(argc, argv, {"-detect_leaks=0"});
    return jovfuzz::PlainSchedule(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestSupport::WrapperFactoryScope wrappers;
    StartReadServer();
    if (size < 1)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!Jov3DFileLoader::RefusedBeforeRead(input.data() + 1, size - 1).empty() ||
        !jovfuzz::ReadServer::Ask(input).empty())
        return 0;
    const aiScene* scene = Read(input);
    if (!scene)
        return 0;
    std::unique_ptr<const aiScene, void (*)(const aiScene*)> owner(scene, aiReleaseImport);
    JovEntities::JovFactory design;
    design.SetImageStore(new TestSupport::MemoryImageStore());
    // Texture names are looked up in an empty folder of the run's own: none is found, as for a
    // model copied without its pictures.
    std::vector<std::string> unread;
    const JovEntities::JovShapeAsset* asset =
        Jov3DFileLoader::ImportScene(scene, jovfuzz::PrivateFolder().string(), "Fuzzed", &design, unread);
    if (!asset)
        std::abort();
    CheckAsset(*asset);
    return 0;
}
