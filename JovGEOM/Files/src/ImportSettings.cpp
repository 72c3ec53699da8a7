/*
 * Reads the line-based settings and mapping files that steer an import, and writes the DXF mapping
 * back. Values are found by line position alone: settings come in pairs of lines, of which the
 * second counts, and mappings in groups of three (key, line type, layer). A settings file or layer
 * table that cannot be opened leaves the caller's values as they were, while loading a DxfMapping
 * empties the map first. A separate helper reads a whole regular file into memory.
 */
#include <Files/ImportSettings.h>

#include "TextImportCommon.h"

#include <Framework/CDiskFile.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Services/Pathes.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// One line of the file without its line end ("\n" or "\r\n"); false at the end of the file.
bool ReadLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    // Files are opened in binary mode, so the carriage return of a "\r\n" ending is still there.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

int32_t IntegerOf(const std::string& line) { return textimport::TruncateToInt(ParseLeadingReal(line)); }

} // namespace

// Leaves bytes untouched on failure; an empty file succeeds with an empty string.
bool textimport::ReadWholeFile(const std::string& path, std::string& bytes)
{
    // A regular file only: a device named by a damaged drawing would never end, and opening a
    // pipe would wait for a writer (hence the open that does not wait, and the test on what
    // was opened).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st = {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string read;
    if (ok)
    {
        // Sized by the file, read to its end: a file that grows meanwhile is read whole.
        read.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t used = 0;
        for (;;)
        {
            // A read with no room left would return 0 and look like the end of the file. The spare
            // byte above avoids doubling in the usual case: 100 bytes fill 100 of 101, and the
            // next read returns 0.
            if (used == read.size())
                read.resize(read.size() * 2);
            const ssize_t got = ::read(fd, read.data() + used, read.size() - used);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
            {
                // Zero is the true end; a negative result is an error, and what was read so far is
                // dropped.
                ok = got == 0;
                break;
            }
            used += static_cast<std::size_t>(got);
        }
        read.resize(used);
    }
    ::close(fd);
    if (ok)
        bytes = std::move(read);
    return ok;
}

std::string ImportSettingsPath(const std::string& name) { return Pathes::GetBaseDirectory() + name; }

std::string ImportMappingPath(const std::string& name)
{
    const std::string found = Pathes::FindUserOrDataFile(name);
    // The fallback path is returned without checking that the file exists.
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
    if (in)
        DxfLayerMapParse(count, table, in);
}

void DxfLayerMapParse(int32_t& count, DxfLayerMap& table, std::istream& in)
{
    count = 0;
    std::string key;
    std::string lineType;
    std::string layer;
    // An incomplete group at the end is ignored.
    while (ReadLine(in, key) && ReadLine(in, lineType) && ReadLine(in, layer))
    {
        // Once the table is full, each further entry replaces the last slot and count stays at
        // kDxfLayerMapSize.
        DxfLayerMapEntry& entry = table[static_cast<std::size_t>(std::min(count, kDxfLayerMapSize - 1))];
        entry = {key, IntegerOf(lineType), IntegerOf(layer)};
        count = std::min(count + 1, kDxfLayerMapSize);
    }
}

std::string DxfMappingFileName(int32_t mode)
{
    // Every mode other than 0 and 4 shares the third file.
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
        // Removes the "C" that DxfMappingFileSave puts before each key in these modes; the first
        // character goes whatever it is.
        if (mode != 0 && !key.empty())
            key.erase(0, 1);
        std::string value;
        const int32_t lineType =
            ReadLine(in, value) ? IntegerOf(std::string(strings::Trim(value, strings::kSpacesTabsAndLineEnds))) : 0;
        const int32_t layer =
            ReadLine(in, value) ? IntegerOf(std::string(strings::Trim(value, strings::kSpacesTabsAndLineEnds))) : 0;
        // emplace keeps the first entry when a key is repeated. Values missing at the end of the
        // file count as 0.
        map.emplace(key, std::make_pair(lineType, static_cast<int8_t>(layer)));
    }
    // Reaching the end of the file sets only eof and fail, so 0 here means a real read error.
    return in.bad() ? 0 : 1;
}

int32_t DxfMappingFileSave(int32_t mode, const DxfMapping& map)
{
    std::string text;
    // Must mirror the loader: in mode 4, key "7" with the pair (1, 2) becomes the lines "C7", "1"
    // and "2".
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
        // A write or commit that throws abandons the file and is reported as 0, so no
        // std::exception from them reaches the caller.
        file.Abort();
        return 0;
    }
    return 1;
}
