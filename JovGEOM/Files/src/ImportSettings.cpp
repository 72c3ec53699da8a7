#include <Files/ImportSettings.h>

#include "TextImportCommon.h"

#include <Framework/CDiskFile.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Services/Pathes.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// One line of the file without its line end ("\n" or "\r\n"); false at the end of the file.
bool ReadLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

int32_t IntegerOf(const std::string& line) { return textimport::TruncateToInt(ParseLeadingReal(line)); }

} // namespace

bool textimport::ReadWholeFile(const std::string& path, std::string& bytes)
{
    // A regular file only: a device named by a damaged drawing would never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return !in.bad();
}

std::string ImportSettingsPath(const std::string& name) { return Pathes::GetBaseDirectory() + name; }

std::string ImportMappingPath(const std::string& name)
{
    const std::string found = Pathes::FindUserOrDataFile(name);
    return found.empty() ? ImportSettingsPath(name) : found;
}

void ImportSettingsRead(float& scale, int32_t* values, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::string line;
    if (!ReadLine(in, line) || !ReadLine(in, line))
        return;
    scale = textimport::ToFloat(ParseLeadingReal(line));
    for (int32_t i = 1; ReadLine(in, line) && ReadLine(in, line); ++i)
        if (i < 9)
            values[i] = IntegerOf(line);
}

void DxfLayerMapLoad(int32_t& count, DxfLayerMap& table, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    count = 0;
    std::string key;
    std::string lineType;
    std::string layer;
    while (ReadLine(in, key) && ReadLine(in, lineType) && ReadLine(in, layer))
    {
        DxfLayerMapEntry& entry = table[static_cast<std::size_t>(std::min(count, kDxfLayerMapSize - 1))];
        entry = {key, IntegerOf(lineType), IntegerOf(layer)};
        count = std::min(count + 1, kDxfLayerMapSize);
    }
}

std::string DxfMappingFileName(int32_t mode)
{
    const char* name = mode == 0 ? "dxfjov.jov" : mode == 4 ? "dxfjovc.jov" : "pdfjov.jov";
    return Pathes::GetBaseDirectory() + name;
}

int32_t DxfMappingFileLoad(int32_t mode, DxfMapping& map)
{
    map.clear();
    std::ifstream in(DxfMappingFileName(mode), std::ios::binary);
    if (!in)
        return 0;
    std::string line;
    while (ReadLine(in, line))
    {
        std::string key(strings::Trim(line, strings::kSpacesTabsAndLineEnds));
        if (mode != 0 && !key.empty())
            key.erase(0, 1);
        std::string value;
        const int32_t lineType =
            ReadLine(in, value) ? IntegerOf(std::string(strings::Trim(value, strings::kSpacesTabsAndLineEnds))) : 0;
        const int32_t layer =
            ReadLine(in, value) ? IntegerOf(std::string(strings::Trim(value, strings::kSpacesTabsAndLineEnds))) : 0;
        map.emplace(key, std::make_pair(lineType, static_cast<int8_t>(layer)));
    }
    return in.bad() ? 0 : 1;
}

int32_t DxfMappingFileSave(int32_t mode, const DxfMapping& map)
{
    std::string text;
    for (const auto& [key, pair] : map)
        text += (mode != 0 ? "C" : "") + key + "\n" + std::to_string(pair.first) + "\n" +
                std::to_string(static_cast<int32_t>(pair.second)) + "\n";
    CDiskFile file;
    try
    {
        if (!file.Open(DxfMappingFileName(mode), CDiskFile::modeWrite))
            return 0;
        file.Write(text.data(), static_cast<uint32_t>(text.size()));
        file.Commit();
    }
    catch (const std::exception&)
    {
        file.Abort();
        return 0;
    }
    return 1;
}
