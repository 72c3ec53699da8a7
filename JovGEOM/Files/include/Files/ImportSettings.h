#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>

// The small text files through which the importers turn pens, layers and colours of a foreign
// file into line types and layers. A missing file is never an error: the importer keeps its
// defaults.

// The parameter file name (a bare name such as "hpgljov.jov") in the base directory: settings
// are never taken from the folder a drawing was opened from.
std::string ImportSettingsPath(const std::string& name);
// The file a reader takes its map from: the base directory's own (ImportSettingsPath), else the
// default the program ships under that name (the suite's own DXF layer names), else the base
// directory's path, which then does not open.
std::string ImportMappingPath(const std::string& name);

// A parameter file: a label, the scale factor, then label and value lines; value i (1 to 8) goes
// into values[i], truncated to an integer; values needs 9 entries. Numbers read with '.' whatever
// the locale. A file that does not open changes nothing.
void ImportSettingsRead(float& scale, int32_t* values, const std::string& path);

// The DXF reader's table: key (layer name, or "C" and a colour number), line type, layer.
struct DxfLayerMapEntry
{
    std::string key;
    int32_t lineType = 0;
    int32_t layer = 0;
};
constexpr int32_t kDxfLayerMapSize = 256;
using DxfLayerMap = std::array<DxfLayerMapEntry, kDxfLayerMapSize>;
// Fills table from its start with the file's triples and sets count; a file that does not open
// leaves both untouched. Past 256 entries each further triple replaces the last.
void DxfLayerMapLoad(int32_t& count, DxfLayerMap& table, const std::string& path);
// The same from the file's bytes.
void DxfLayerMapParse(int32_t& count, DxfLayerMap& table, std::istream& in);

// The dialog's map: key → (line type, layer). Keys of mode 0 are layer names; of every other mode
// colour numbers, written with a leading "C".
using DxfMapping = std::map<std::string, std::pair<int32_t, int8_t>>;
// The base directory and "dxfjov.jov" (mode 0), "dxfjovc.jov" (4) or "pdfjov.jov" (any other).
std::string DxfMappingFileName(int32_t mode);
// 1 when the file was read to its end; 0 when it does not open or a read fails (the map keeps
// the entries inserted so far). A key already in the map keeps its first pair.
int32_t DxfMappingFileLoad(int32_t mode, DxfMapping& map);
// 1 when the whole file was written and took the place of the old one; 0 (the old one kept) on
// a file error.
int32_t DxfMappingFileSave(int32_t mode, const DxfMapping& map);
