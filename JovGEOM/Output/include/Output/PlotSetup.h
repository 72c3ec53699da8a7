#pragma once

#include <array>
#include <cstdint>
#include <string>

// The plot set-up and the tables it reads for the writers. An export opens the output file
// (OutputOpenFile), calls OutputBegin with the drawing's extents and its format's device code,
// draws with no device context so that every primitive reaches the writer of the active code,
// then calls OutputEnd and OutputCloseFile. Main thread only.

struct OutputSettings
{
    // "Traceur"/"Echelle"; also the kernel's device y factor, which stays in force after the export.
    float plotScale = 1.0f;
    float hpglScale = 1.0f;      // code 1: the plot scale; code 11: 1
    float textWidthRatio = 1.0f; // "Preferences"/"RatioPolice"
    float textExpansion = 1.0f;  // "Preferences"/"Expansion"
    int32_t textExport = 0;      // "Preferences"/"ExportDXFWMF"; the Illustrator set-ups force 1
    float epsThickWidth = 1.0f;  // points
    float epsThinWidth = 1.0f;
    int32_t recordCounter = 0;        // records of the "]" format
    int64_t recordCountPosition = -1; // where the "]" header's count field starts
    int32_t dxfLayerLetter = 0;
    int32_t currentPen = 0; // the kernel's current pen
    // Per line type 1 to 13 (index 0 unused): plotter pen or CF2/DDES2 line code; pen width in
    // millimetres or rule thickness.
    std::array<int32_t, 14> lineCodes{};
    std::array<float, 14> lineWidths{};
    float patternLength = -1.0f; // HP-GL/2 relative dash pattern; below 0: the absolute form
    int32_t dashLength = 5;
    // Annotation, Cut, Crease, HalfCut, Area, Axis, Reverted-Crease, Anti-Cut, Stripping, Text.
    std::array<std::string, 10> aiNames;
    std::array<std::string, 10> aiColours;
    // Per line type 1 to 13 (index 0 unused), each with its newline.
    std::array<std::string, 14> dxfLayerNames;
};

// The program-wide output settings.
OutputSettings& GetOutputSettings();

// The plot set-up: reads the settings of the format, makes the active device code code (codes
// 4, 10 and 14 then draw with 10, code 15 with 4) and writes the format's header. box is the
// drawing's extents in millimetres (xmin, ymin, xmax, ymax); an empty box (the extents of an
// empty drawing) is made (0, 0, 0, 0) first. The Illustrator set-ups replace it with the
// enlarged box in points they write.
void OutputBegin(float box[4], uint16_t code);
// Writes the trailer of the active code (requested 15 tells a plain EPS from an Illustrator
// file) and makes the active code 0.
void OutputEnd(uint16_t requestedCode);

// The indices of the Illustrator names and colours.
namespace AiLayers
{
constexpr int32_t Annotation = 0, Cut = 1, Crease = 2, HalfCut = 3, Area = 4, Axis = 5, ReversedCrease = 6, AntiCut = 7,
                  Stripping = 8, Text = 9;
}
