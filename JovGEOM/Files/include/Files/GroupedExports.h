#pragma once

#include <Files/GestFic.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CEG;

// The export routes that walk the current base several times and write structure lines of their
// own between the entities: CF2 with one subroutine per group, DDES2 with one design per group
// and a layout, the Illustrator-style files with one layer per line type (EPS, AI, and PDF
// through Ghostscript), the three-layer "IT" file and the DXF file with one layer per group
// ("EV"). Each answers 1 once its file stands whole under its name, else 0 with a message box
// (the former file kept); each gives PerforationDisplay back as it found it.

// The name of a group of the current base's group table; "unknown" for a number it lacks.
std::string GetGroupName(uint8_t group);

int32_t ExportCf2Groups(CEG* engine, const std::string& path);
int32_t ExportDdes2Designs(CEG* engine, const std::string& path);
// deviceCode 4 (EPS, or PDF when path ends in ".pdf" in any case) or 10 (AI).
int32_t ExportLayeredIllustrator(CEG* engine, const std::string& path, uint16_t deviceCode);
int32_t ExportThreeLayerIllustrator(CEG* engine, const std::string& path);
int32_t ExportGroupLayers(CEG* engine, const std::string& path);

// The routes above as the dispatcher's writers; they stand from the start.
std::vector<std::pair<ExportRoute, ExportWriter>> GroupedExportWriters();
// Puts them back after a test replaced them.
void InstallGroupedExportRoutes();
