// Fuzz harness: the native drawing reader takes arbitrary bytes as a drawing file and must
// return, never crash, hang or read out of bounds; a drawing it read (completely or in part)
// must write a body that reads back through its table with the same entities.
//
// Input: the whole file. Messages are off, so a damaged file is read tolerantly.

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Files/CFicDes99.h>
#include <Framework/CMemFile.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const std::string& InputPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/NativeDrawingFuzz.XXXXXX";
        const int fd = ::mkstemp(name);
        Check(fd >= 0);
        ::close(fd);
        return std::string(name);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = InputPath();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    Check(out != nullptr);
    Check(size == 0 || std::fwrite(data, 1, size, out) == size);
    std::fclose(out);

    CSuperBase db;
    CFicDes99 file(path, &db);
    file.SetShowErrors(0);
    const int32_t result = file.Read(0);
    Check(result == CFicDes99::ReadFailed || result == CFicDes99::ReadComplete || result == CFicDes99::ReadPartial);
    if (result == CFicDes99::ReadFailed)
        Check(db.GetCount() == 0);

    CFicDes99(path, &db).PrepareSave(1, 0, 0);
    CMemFile body;
    Check(db.ReadWriteDes(&body, 1, 0, 0) == 0);
    CSuperBase again;
    CMemFile back(body.GetBytes());
    Check(again.ReadWriteDes(&back, 0, 0, 0) == 0);
    int32_t kept = 0;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
        kept += db.GetEntityAt(key)->IsErased() ? 0 : 1;
    Check(again.GetCount() == kept);
    return 0;
}
