#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The path rules of the import and export commands.

// path without the extension of its file name when that extension has minLength to maxLength
// characters; a dot in a folder name, or leading the file name, starts no extension.
std::string WithoutExtension(std::string_view path, std::size_t minLength, std::size_t maxLength);
// The extension (".dxf") of the pattern of pair index (from 1) of a filter in the framework's
// form ("description|pattern|..."): the pattern from its first '.' up to its end or a ';'. Empty
// for an index outside the filter or a pattern without '.'.
std::string ExportExtensionFromFilter(std::string_view filter, int32_t index);
// The file the export writes: the chosen path without an extension of up to three characters,
// followed by extension ("box.ab" and the DXF pair give "box.dxf", "box.backup" gives
// "box.backup.dxf"); the chosen path as it is for an empty extension.
std::string ExportTargetPath(std::string_view chosen, std::string_view extension);
// Whether the extension of path's file name is "dxf", in any case.
bool IsDxfPath(const std::string& path);
