#pragma once

#include <Framework/CDC.h>

#include <cstdint>
#include <functional>
#include <string>

class CEG;

// The two file dispatchers of the 2D program: GestFicRead turns a file into entities of the
// current database, GestFicWrite writes the current database to a file, each choosing its route
// by the file's extension (1 to 4 characters after the last dot, compared in upper case; a
// longer extension counts as none). Both answer 1 for success and 0 for failure and never throw.
// GestFicRead is re-entrant: a foreign reader writes the import buffer and reads it back through
// it while the outer call is still inside the reader.

// The world window (xmin, ymin, xmax, ymax) of the last drawing file read or written, and 1 when
// that file carried the two 3D view matrices.
extern float FileExtents[4];
extern int32_t FileWindowMode;
// Perforated lines are drawn as their cut and gap dashes while this is set; the export routes
// set it for their drawing and give it back its former value.
extern int32_t PerforationDisplay;

int32_t GestFicRead(const std::string& path, CEG* engine);
// format 0: the extension decides; the export command's filter codes 10 (V8 drawing), 11
// ("WIZ"), 12 ("EV"), 13 ("PLI"), 15 ("IT") and 16 ("T") override it.
int32_t GestFicWrite(CEG* engine, const std::string& path, int32_t format);
// Saves the current database without an engine: "...DES" natively (or as V8 files when the
// settings force them), "...IAC" as a structure file; anything else 0.
int32_t GestFicSaveBase(const std::string& path);
namespace exports
{
// The message box of an output that could not be written: the file, and the system's reason
// when a safe save of it failed since SafeSave::ForgetLastFailure.
void ReportWriteFailure(const std::string& path);
} // namespace exports
// Deletes the DXF reader's block files ("$buff" and a block number) that this process made in
// the work folder; the import buffer "$buffer.*" stays.
void GestFicDeleteBlockBuffers();
// The block file of block number with extension (".des", ...), in the work folder and named
// for this process, so that GestFicDeleteBlockBuffers finds only its own.
std::string BlockBufferPath(int32_t number, const std::string& extension);
// The file name of a block file's path, as the buffer's sub-drawing records name it; and whether
// a name a record gives is one ("$buff<process>_<number>.DES", no folder), which lies in the work
// folder.
std::string BlockBufferName(const std::string& path);
bool IsBlockBufferName(const std::string& name);

// base and extension of path: 0 (outputs untouched) when there is no ".", when the extension has
// more than 4 characters, or when either part would be empty.
int32_t SplitFileExtension(const char* path, std::string& base, std::string& extension);
int32_t SplitFileExtensionStr(const std::string& path, std::string& base, std::string& extension);
// The path up to its last backslash or slash, that separator kept; the whole path without one.
std::string GetDirectoryPart(const std::string& path);

// The readers and writers of the routes whose formats live elsewhere install themselves here;
// a route without one traces that it is not available and answers 0.
enum class ImportRoute
{
    V8Drawing, // FicReadV8 (path, engine)
    Dxf,       // DxfOpen
    DxfInch,   // DxfReadInch
    BeamModel, // ReadBeamModel
    Iac,       // ReadIacFile
    Lcd,       // ImportNFile
    Iges,      // ImportIgesFile
    Hpgl,      // ImportHpglFile
    Cf2,       // Cf2Open
    Ddes,      // DdesOpen
    Cnc,       // CncImport
    Count
};
using ImportReader = std::function<int32_t(const std::string& path, CEG* engine)>;
// Installs (or, with an empty reader, removes) the reader of route; answers the one it replaces.
ImportReader SetImportReader(ImportRoute route, ImportReader reader);
// The reader of route on path, or 0 with a trace line when none is installed.
int32_t RunImportReader(ImportRoute route, const std::string& path, CEG* engine);

enum class ExportRoute
{
    V8Drawing,             // FicV8WriteDrawing on the base (no extension)
    Metafile,              // ExportMetafile
    Cf2,                   // one subroutine per group, device 3
    Ddes2,                 // one design per group, device 13
    ThreeLayerIllustrator, // device 14
    LayeredIllustrator,    // device 4 (EPS, PDF) or 10 (AI)
    GroupLayers,           // one DXF layer per group, device 9
    Iac,                   // WriteIacFile (on the base for GestFicSaveBase)
    BeamModel,             // WriteBeamModel
    Count
};
using ExportWriter = std::function<int32_t(CEG* engine, const std::string& path, uint16_t deviceCode)>;
// Installs (or, with an empty writer, removes) the writer of route; answers the one it replaces.
ExportWriter SetExportWriter(ExportRoute route, ExportWriter writer);
int32_t RunExportWriter(ExportRoute route, CEG* engine, const std::string& path, uint16_t deviceCode);

// The run-long state of the dispatchers and their readers and writers: the default window
// rectangle and the file-writer text, in their start-up state (nothing reads them yet).
struct FileWriterContext
{
    DeviceRect defaultWindow{10, 10, 600, 450};
    std::string text;
};
FileWriterContext& GetFileWriterContext();
