// AssetReader <memory bytes> <file>: reads one 3D file with Assimp as the 3D program's import does
// (Jov3DAsset::kPostProcessing) within that much memory, and exits 0 when Assimp gives a scene, 1
// when not, ProgramStart::kTooLargeStatus past its memory. The import starts it
// (Jov3DFileLoader::RefusedByReaderProgram) as a fresh process, which holds none of the locks of
// the program's other threads. The file is named, not piped: a format's reader opens the files
// beside it (an OBJ's materials).
#include <Jov3D/AssetReadFlags.h>

#include <ProgramStart/GuardedCall.h>

#include <assimp/cimport.h>
#include <assimp/scene.h>

#include <cstddef>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::size_t memoryBytes = 0;
    if (argc != 3 || !ProgramStart::ReadMemoryArgument(argv[1], memoryBytes))
        return 1;
    ProgramStart::GuardThisProcess(memoryBytes);
    bool ok = false;
    try
    {
        const aiScene* scene = aiImportFile(argv[2], Jov3DAsset::kPostProcessing);
        ok = scene != nullptr;
        aiReleaseImport(scene);
    }
    catch (...)
    {
    }
    // No exit handler: the answer is the status, and a leak check at exit (under the sanitizers)
    // of what Assimp keeps of a scene it gave up on would change it.
    _exit(ok ? 0 : 1);
}
