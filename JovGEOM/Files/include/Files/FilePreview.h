#pragma once

#include <Files/ImportSettings.h>

#include <cstdint>
#include <string>

// What the open dialog's preview needs of DXF-like files: a work DXF made from the selected file,
// the layers (or colours) it uses with their mapping, and its drawing read into the database the
// dialog has made current. Files of other kinds are previewed through GestFicRead.

// The preview kinds: how the work DXF is scaled (inches for the PostScript kinds) and mapped.
enum PreviewKind : int32_t
{
    PreviewDxfByLayer = 0,
    PreviewPdf = 1,
    PreviewEps = 2,
    PreviewIllustrator = 3,
    PreviewDxfByColour = 4,
};

// A DWG, DXF, PDF, EPS or AI file as a work DXF of the work folder, and its kind: 1 when the work
// DXF was asked for (a failed conversion shows as a work DXF that cannot be read), 0 for any other
// extension or a path without one. A DWG previews as a DXF (kind 0, or 4 under Preferences
// "ImportColorDXF").
int32_t GestFicConvertForPreview(const std::string& source, std::string& workDxf, int32_t& kind);

// The layer names (mode 1) or colour numbers (any other mode, as "C" and the number, the keys of
// the mapping files) that the entities of the work DXF's BLOCKS and ENTITIES sections use, each
// once with its mapping in table, or line type 1 and layer 0 when table has none. 1, or 0 when
// the file cannot be read.
int32_t GestFicListDxfLayers(const std::string& workDxf, int32_t mode, const DxfMapping& table, DxfMapping& listing);

// Reads the work DXF with the scale and mapping of kind into the current database, by the route
// Preferences "DXFConvType" chooses, and renumbers it: 1 when it was read.
int32_t GestFicReadPreviewDxf(const std::string& workDxf, int32_t kind);
