/*
 * Turns a drawing into a work DXF, lists the layers or colours it uses, and reads it for the
 * preview. The conversion comes first: it gives the work path, which the listing and the reading
 * both take, and the kind, from which the reading derives its scale and layer mode. None of these
 * functions removes the work file itself, so that falls to the caller.
 */
#include <Files/FilePreview.h>

#include "DxfParse.h"
#include "TextImportCommon.h"
#include "WorkConversions.h"

#include <Files/DxfReader.h>
#include <Files/GestFic.h>
#include <Files/ImportUtilities.h>
#include <Files/TextImporters.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Compound/EntityWalk.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace
{
bool ByColourPreference() { return GetProgramProfile().GetProfileInt("Preferences", "ImportColorDXF", 0) != 0; }

bool CopyOver(const std::string& from, const std::string& to)
{
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}
} // namespace

// The result tells whether the extension has a preview road; on 0, workDxf and kind keep their
// former values.
int32_t GestFicConvertForPreview(const std::string& source, std::string& workDxf, int32_t& kind)
{
    std::string base;
    std::string extension;
    if (!SplitFileExtensionStr(source, base, extension))
        return 0;
    extension = strings::UpperAscii(extension);
    if (extension == "DWG")
    {
        std::filesystem::path copy;
        std::filesystem::path dxf;
        ConvertDwgToWorkDxf(source, copy, dxf);
        workDxf = dxf.string();
        kind = ByColourPreference() ? PreviewDxfByColour : PreviewDxfByLayer;
        return 1;
    }
    if (extension == "DXF")
    {
        std::string work = Pathes::GetTempFileName("$tm");
        if (work.empty())
            return 0;
        // An ending of at most three characters is cut before ".dxf" goes on: in "$tm1.tmp" the
        // dot is at 4 and 4 + 5 > 8, which gives "$tm1.dxf". A dot further back is part of the
        // name and stays.
        const std::size_t dot = work.rfind('.');
        if (dot != std::string::npos && dot + 5 > work.size())
            work.erase(dot);
        workDxf = work + ".dxf";
        CopyOver(source, workDxf);
        kind = ByColourPreference() ? PreviewDxfByColour : PreviewDxfByLayer;
        return 1;
    }
    const bool pdf = extension == "PDF";
    if (!pdf && extension != "EPS" && extension != "AI")
        return 0;
    PostScriptWork work;
    std::string error;
    ConvertPostScriptToWorkDxf(source, pdf, work, error);
    workDxf = work.dxf.string();
    kind = pdf ? PreviewPdf : extension == "EPS" ? PreviewEps : PreviewIllustrator;
    return 1;
}

int32_t GestFicListDxfLayers(const std::string& workDxf, int32_t mode, const DxfMapping& table, DxfMapping& listing)
{
    std::string bytes;
    if (!textimport::ReadWholeFile(workDxf, bytes))
        return 0;
    // In DXF, group 8 carries a layer name and group 62 a colour number.
    const int32_t code = mode == 1 ? 8 : 62;
    // Group by group, so that a coordinate or a text that reads "8" is never taken for a layer;
    // only what the drawing's entities use, not the objects after them.
    dxf::Tokens in(bytes);
    // "section" holds for one pair, the one after SECTION that names the section; "drawn" then
    // holds until the next SECTION or ENDSEC.
    bool section = false;
    bool drawn = false;
    while (!in.ReadPair())
    {
        const std::string_view value = dxf::Trimmed(in.Value());
        if (in.Code() == 0 && (value == "SECTION" || value == "ENDSEC"))
        {
            section = value == "SECTION";
            drawn = false;
            continue;
        }
        if (section)
        {
            section = false;
            drawn = in.Code() == 2 && (value == "BLOCKS" || value == "ENTITIES");
            continue;
        }
        if (!drawn)
            continue;
        if (in.Code() != code)
            continue;
        // Colours are keyed "C" and the number, so 7 becomes "C7"; layers go by their trimmed
        // name.
        const std::string key = mode == 1 ? std::string(value) : "C" + std::to_string(dxf::ParseInteger(value));
        if (listing.count(key))
            continue;
        const auto found = table.find(key);
        // A key the table does not know starts as (1, 0); the caller's table itself is not
        // changed.
        listing.emplace(key, found != table.end() ? found->second : std::pair<int32_t, int8_t>(1, 0));
    }
    return 1;
}

int32_t GestFicReadPreviewDxf(const std::string& workDxf, int32_t kind)
{
    ShowStatusMessage("");
    const bool inches = kind == PreviewPdf || kind == PreviewEps || kind == PreviewIllustrator;
    // PostScript-based work files are in inches: a length of 2 is read as 50.8 mm.
    const float scale = inches ? 25.4f : 1.0f;
    // The preference is asked again here, so a by-layer kind is dropped if colours have been
    // chosen since the conversion.
    const int32_t byLayer = kind == PreviewDxfByLayer && !ByColourPreference() ? 1 : 0;
    int32_t read = 0;
    if (GetProgramProfile().GetProfileInt("Preferences", "DXFConvType", 1) != 0)
        read = DxfReadDirect(workDxf, byLayer, scale);
    else if (DxfConvert(workDxf, byLayer, scale))
    {
        // The block buffers may be deleted only once this read is over.
        read = GestFicRead(ImportBufferPath(), nullptr);
        GestFicDeleteBlockBuffers();
    }
    if (read)
        GestBddRenumber();
    // Reading the import buffer may have set the mode from a native file; a preview starts without
    // it.
    FileWindowMode = 0;
    NormaliseTextFonts("Arial");
    // The converters move the progress bar without hiding it, so it is hidden here, after a failed
    // read too.
    ShowStatusProgress(-1, 0);
    return read ? 1 : 0;
}
