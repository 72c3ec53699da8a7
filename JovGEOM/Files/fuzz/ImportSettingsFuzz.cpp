// Fuzz harness: the importers' settings files take arbitrary bytes and must return, never crash,
// hang or write past their tables; a DXF mapping file read is saved and reads back the same map.
//
// Input: byte 0 modulo 4 picks the file (0 a parameter file, 1 the DXF layer table, 2 and 3 the
// DXF mapping file by layer name or by colour); the rest is the file.

#include <Files/ImportSettings.h>

#include "FuzzInput.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

namespace
{
void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzzinput::Check(static_cast<bool>(out));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzzinput::PrivateWorkFolders();
    const int kind = data[0] % 4;
    ++data;
    --size;
    if (kind == 0)
    {
        const std::string path = ImportSettingsPath("set.jov");
        WriteFile(path, data, size);
        float scale = 1.0f;
        std::array<int32_t, 10> values{};
        values[0] = values[9] = 12345;
        ImportSettingsRead(scale, values.data(), path);
        fuzzinput::Check(values[0] == 12345 && values[9] == 12345);
        return 0;
    }
    if (kind == 1)
    {
        const std::string path = ImportSettingsPath("layers.jov");
        WriteFile(path, data, size);
        int32_t count = -1;
        DxfLayerMap table;
        DxfLayerMapLoad(count, table, path);
        fuzzinput::Check(count >= 0 && count <= kDxfLayerMapSize);
        return 0;
    }
    const int32_t mode = kind == 2 ? 0 : 4;
    WriteFile(DxfMappingFileName(mode), data, size);
    DxfMapping map;
    fuzzinput::Check(DxfMappingFileLoad(mode, map) == 1);
    fuzzinput::Check(DxfMappingFileSave(mode, map) == 1);
    DxfMapping again;
    fuzzinput::Check(DxfMappingFileLoad(mode, again) == 1);
    fuzzinput::Check(again == map);
    return 0;
}
