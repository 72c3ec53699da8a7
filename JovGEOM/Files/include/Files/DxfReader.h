#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The 2D program's own reader of ASCII DXF drawings. Only the BLOCKS and ENTITIES sections are
// read; what an entity becomes is chosen by its layer name (mapByLayer 1) or its colour through
// the settings files "dxfjov.jov", "dxfjovc.jov" and "pdfjov.jov" of the base directory. Lengths
// are multiplied by scale (0 or less counts as 1). Answers are 1 once the file could be opened,
// 0 otherwise (nothing changed then).

// The direct route: every recognised entity of the model space becomes an entity of the current
// database, and so does every entity an insertion places (nested, turned, scaled unevenly or
// mirrored; on layer 0 taking the insertion's layer, colour BYBLOCK its colour). Insertions
// expand within the budget below: past it the read stops and answers 0.
int32_t DxfReadDirect(const std::string& path, int32_t mapByLayer, float scale);
// The same over bytes in memory (the fuzz target's door); the settings file is chosen as for a
// file.
int32_t DxfReadDirectBytes(std::string_view bytes, int32_t mapByLayer, float scale);

// The conversion route: the drawing into the import buffer "$buffer", each block into a block
// file of its own (BlockBufferPath) that its insertions name as sub-drawings, by the file's name
// alone (the buffer's reader finds it in the work folder). An insertion a sub-drawing cannot
// hold (mirrored, scaled unevenly, in an array, or of a block with entities on layer 0 that take
// the insertion's layer) is written entity by entity as the direct route places it.
int32_t DxfConvert(const std::string& path, int32_t mapByLayer, float scale);

// Blocks are expanded wherever they are inserted, and blocks that each insert the one before
// several times multiply at every level. The conversion route (DxfConvert, and DxfOpen with the
// buffer read back) reads or copies in at most kDxfExpandedPerByte block entities per byte of the
// file, nested ones included: past that it stops and fails (0), and DxfLastImportOverBudget()
// says so until the next import.
constexpr int64_t kDxfExpandedPerByte = 64;
bool DxfLastImportOverBudget();
// The entity kinds the last import (either route) met and did not read, with their counts, and the
// insertions it left out ("3 HATCH, 1 XLINE"); empty when it read everything.
std::string DxfLastImportUnread();
// A ceiling on that budget whatever the file's size (a fuzz target's pace); 0 lifts it.
void SetDxfExpansionCeiling(int64_t entities);
// The conversion route reads each block file the import saved once, at its first insertion, and
// copies that read for the others (and a block that inserts itself reads its buffer drawing from
// memory); false makes every insertion read its file, the route the tests compare it with.
void SetDxfBlockReadsKept(bool kept);

// The dispatcher's DXF route: by layer (or colour under Preferences "ImportColorDXF"), scale 1
// (the PostScript work file "$tempo.dxf": by colour, points to millimetres); the conversion route
// when Preferences "DXFConvType" is 0, then the buffer read back and the block files deleted.
// What was not read is named in a warning box (the batch log's warning).
int32_t DxfOpen(const std::string& path);
// The DX3 route and the PostScript work DXF (inches): direct, by colour, scale 25.4, renumbered.
int32_t DxfReadInch(const std::string& path);

// Installs DxfOpen and DxfReadInch as the dispatcher's DXF and DXF-in-inches routes.
void InstallDxfRoutes();
