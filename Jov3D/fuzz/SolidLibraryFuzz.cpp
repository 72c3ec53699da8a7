// Fuzz harness: the solid library reader over arbitrary bytes must return, never crash, hang or
// read out of bounds. The reader takes a path, so each input is written to one private file.
#include <Jov3D/SolidLib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string g_folder;

void RemoveFolder()
{
    std::remove((g_folder + "/SolidLibrary.xml").c_str());
    rmdir(g_folder.c_str());
}

const std::string& InputPath()
{
    static const std::string path = [] {
        char folder[] = "/tmp/Jov3DSolidLibraryFuzz.XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        g_folder = folder;
        std::atexit(RemoveFolder);
        return g_folder + "/SolidLibrary.xml";
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    std::vector<SolidLib::SolidLibItem> items;
    SolidLib::SolidLibrary::Load(InputPath(), items);
    for (const SolidLib::SolidLibItem& item : items)
        if (item.GetForcedDimIndex() > 2 || item.GetForcedDimIndex() < -1)
            std::abort();
    return 0;
}
