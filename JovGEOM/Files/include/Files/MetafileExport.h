#pragma once

#include <Output/MetafileDC.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CEG;

// Writes the whole current drawing, as engine shows it on its device, to a metafile file at path:
// device pixels in the anisotropic mapping with the device's size as window extent. 1 written,
// 0 failed (no engine, no drawing, or a write that failed: path then keeps what it held).
int32_t ExportMetafile(CEG* engine, int32_t drawMode, const std::string& path);
// The "WMF" route of GestFicWrite (ExportMetafile in draw mode 0), and its installation for the
// tests that replace the routes.
int32_t MetafileExportRoute(CEG* engine, const std::string& path, uint16_t deviceCode);
void InstallMetafileExportRoute();

class CCurrentSelect;
class QMimeData;

// The picture of a selection for other programs: the metafile in logical units of world
// millimetres (x as drawn, y mirrored), its window, and the picture's size in 0.01 mm as the
// clipboard's metafile-picture record gives it (window units taken as screen pixels).
struct MetafilePicture
{
    int32_t mapMode = MM_ANISOTROPIC;
    int32_t xExtent = 0; // 0.01 mm
    int32_t yExtent = 0; // 0.01 mm, positive
    int32_t windowOrgX = 0;
    int32_t windowOrgY = 0;
    int32_t windowExtX = 1;
    int32_t windowExtY = 1;
    int32_t dotsPerInch = 96;
    float flipHeight = 0.0f; // the device y factor it was drawn with
    std::vector<uint8_t> metafile;
};

// The selection's entities, in its order, drawn as a metafile picture; null without selection or
// engine, with a negative count, when no selected entity has extents, or when the picture's
// window or size would pass the metafile's integers (a selection far out). The drawing kernel's
// output code and device y factor are given back their former values.
std::unique_ptr<MetafilePicture> BuildSelectionMetafilePicture(CCurrentSelect* selection, CEG* engine, int32_t,
                                                               int32_t);
// The placeable metafile file of the picture (its box is the window, its units per inch the
// screen's).
std::vector<uint8_t> MetafilePictureFile(const MetafilePicture& picture);
// The clipboard's content for the selection: the metafile under MetafileMimeType and the
// selection drawn as an image; null as BuildSelectionMetafilePicture. The caller owns it until it
// hands it to the clipboard.
QMimeData* CopySelectionAsMetafile(CCurrentSelect* selection, CEG* engine, int32_t, int32_t);
constexpr const char* MetafileMimeType = "image/x-wmf";
