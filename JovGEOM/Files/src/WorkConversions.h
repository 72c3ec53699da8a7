#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The conversions of foreign drawings into a work DXF that the import routes and the file
// dialog's preview share.

// The DWG at path copied into the converter's folder ("stylekit" of the work folder) as copy and
// converted into dxf ("$tempdwg.dxf" of the work folder): 0 when the copy failed (with the status
// message), else the converter's answer. The caller removes the files.
int32_t ConvertDwgToWorkDxf(const std::string& path, std::filesystem::path& copy, std::filesystem::path& dxf);

// The work names of a PostScript or PDF conversion: the reserved "$tm" name and the DXF beside it.
struct PostScriptWork
{
    std::filesystem::path reserved;
    std::filesystem::path dxf;
};
// The file at path copied beside a reserved work name with ".pdf" or ".eps", converted by pstoedit
// into work.dxf (in inches), the copy removed: pstoedit's answer, with its reason in error; 0 with
// error empty when no work name or copy could be made (with the status message).
int32_t ConvertPostScriptToWorkDxf(const std::string& path, bool isPdf, PostScriptWork& work, std::string& error);
