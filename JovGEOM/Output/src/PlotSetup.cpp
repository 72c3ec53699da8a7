/*
 * Starts and ends an export: OutputBegin loads the shared settings from the profile and writes the
 * header for the requested code, and OutputEnd writes the matching trailer. OutputDeviceCode
 * carries the format between the two calls. It is renumbered after the Illustrator and PostScript
 * headers, so the caller has to give OutputEnd the code it first asked for.
 */
#include <Output/PlotSetup.h>

#include <Output/CuttingTableWriters.h>
#include <Output/DxfWriter.h>
#include <Output/HpglWriter.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PostScriptWriter.h>

#include <Output/OutputProfile.h>
#include <Services/ProgramContextReset.h>

#include <algorithm>
#include <cmath>

namespace
{
// The extents of an empty drawing stay (FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX); the headers
// then get a zero box instead of infinite values.
void MakeBoxDefined(float box[4])
{
    bool usable = box[0] <= box[2] && box[1] <= box[3];
    for (int i = 0; i < 4; ++i)
        usable = usable && std::isfinite(box[i]);
    // A NaN fails the tests above as well, so it also leads to the zero box.
    if (!usable)
        std::fill(box, box + 4, 0.0f);
}

void ReadEpsWidths(const float box[4])
{
    OutputSettings& s = GetOutputSettings();
    const float configured = static_cast<float>(OutputProfile::Number("Preferences", "EpsThicknessLine", "0.0"));
    if (configured < 0.005f)
    {
        const float size = std::max(box[2] - box[0], box[3] - box[1]);
        // A drawing 1000 mm across gets 2.5 and 1.25; one of 200 mm computes 0.5 and is raised to
        // 1 for both widths.
        s.epsThickWidth = std::clamp(size * 5.0f / 2000.0f, 1.0f, 10.0f);
        s.epsThinWidth = std::max(s.epsThickWidth / 2.0f, 1.0f);
    }
    else
    {
        s.epsThickWidth = configured;
        s.epsThinWidth = configured;
    }
}
} // namespace

OutputSettings& GetOutputSettings() { return ProgramContextPart<GetOutputSettings>(); }

// box is changed in place: an unusable one becomes zero, and the Illustrator header turns it into
// points with a margin.
void OutputBegin(float box[4], uint16_t code)
{
    MakeBoxDefined(box);
    OutputSettings& s = GetOutputSettings();
    s.plotScale = static_cast<float>(OutputProfile::Number("Traceur", "Echelle", "1.0"));
    s.textWidthRatio = static_cast<float>(OutputProfile::Number("Preferences", "RatioPolice", "1.0"));
    s.textExpansion = static_cast<float>(OutputProfile::Number("Preferences", "Expansion", "1.0"));
    OutputDeviceCode = code;
    // AiWriteHeader later overrides this with 1.
    s.textExport = OutputProfile::Int("Preferences", "ExportDXFWMF", 0);
    s.currentPen = 0;
    s.recordCounter = 0;
    s.recordCountPosition = -1;
    s.dxfLayerLetter = 0;
    // Has to come before the headers, while the box is still in millimetres.
    ReadEpsWidths(box);

    switch (code)
    {
    case 1:
        HpglWriteHeader();
        break;
    case 11:
        HpglWritePlainHeader();
        break;
    case 3:
        Cf2WriteHeader(box);
        break;
    case 13:
        Ddes2WriteHeader();
        break;
    case 6:
        NFormatWriteHeader(box);
        break;
    case 4:
    case 10:
    case 14:
        AiWriteHeader(box, code);
        OutputDeviceCode = 10;
        break;
    case 15:
        PsWriteHeader(box);
        OutputDeviceCode = 4;
        break;
    case 5:
    case 8:
    case 9:
    case 12:
        DxfWriteHeader(box, code);
        break;
    default:
        break;
    }
}

void OutputEnd(uint16_t requestedCode)
{
    switch (OutputDeviceCode)
    {
    case 1:
        HpglWriteTrailer();
        break;
    case 11:
        HpglWritePlainTrailer();
        break;
    case 3:
        Cf2WriteTrailer();
        break;
    case 13:
        Ddes2WriteTrailer();
        break;
    case 6:
        NFormatWriteTrailer();
        break;
    case 4:
    case 10:
    case 14:
        // Code 15 arrives here as 4, so only the requested code tells the PostScript trailer from
        // the Illustrator one.
        if (requestedCode == 15)
            PsWriteTrailer();
        else
            AiWriteTrailer();
        break;
    case 15:
        PsWriteTrailer();
        break;
    case 5:
    case 8:
    case 9:
    case 12:
        DxfWriteTrailer();
        break;
    default:
        break;
    }
    OutputDeviceCode = 0;
}
