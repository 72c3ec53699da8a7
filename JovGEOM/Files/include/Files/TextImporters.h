#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CEG;

// The importers of plotter files (HPGL), LCD cutting files ("N"), cutting-table programs
// ("CNC") and die-making exchange files ("CF2", "DDE" and "DD2"). Each converts its file into the import buffer
// (Files/ImportBuffer.h) and, through its entry point, reads the buffer back with GestFicRead. Each starts from a reset
// buffer state; answers are 1 for success and 0 for failure, never exceptions.

// The path of the import buffer's drawing file, which the entry points hand to GestFicRead.
std::string ImportBufferPath();

// ----- HPGL -----

// The line type of each HPGL pen, indexed 0 to 13.
using HpglPenTable = std::array<int32_t, 14>;
// Entries 0 to 7 from the profile section "IMPORTHPGL", 8 to 13 fixed.
void GetHpglPenTable(HpglPenTable& table);
// The keys of entries 0 to 7 in "IMPORTHPGL", the pens' colours.
extern const char* const HpglPenKeys[8];
// The table without settings.
extern const HpglPenTable DefaultHpglPens;
// The conversion of the file at path (or of bytes) into the import buffer; with no table, the
// defaults. 1 when at least one entity was written and the buffer stands whole, else 0.
int32_t ConvertHpglFile(const std::string& path, const HpglPenTable* table);
int32_t ConvertHpglBytes(std::string_view bytes, const HpglPenTable* table);
// The dispatcher's route for HGL, PLT, TRA and HPG files.
int32_t ImportHpglFile(const std::string& path);

// ----- cutting-table programs -----

// The dialects; ConvertCncBytes (the fuzz target's door) converts bytes of one of them.
enum class CncDialect
{
    Gcode,
    Kongsberg,
    Wild,
};
int32_t GcodeConvert(const std::string& path);
int32_t KongsbergConvert(const std::string& path);
int32_t WildConvert(const std::string& path);
int32_t ConvertCncBytes(CncDialect dialect, std::string_view bytes);
// The reader of a post-processor code (1 to 10) on path; 0 for another code or a failed
// conversion. Does not read the buffer back.
int32_t ConvertCncFile(int32_t code, const std::string& path);
// The dispatcher's route for CNC files: asks which post-processor made the file, converts it and
// reads the buffer back.
int32_t CncImport(const std::string& path);
// The post-processors the choice offers, in order, with their codes; the last is preselected.
struct PostProcessor
{
    const char* name;
    int32_t code;
};
extern const std::array<PostProcessor, 10> kPostProcessors;

// ----- LCD -----

// The conversion of the file (or bytes) with its bridges; 1 once the input opened and the buffer
// stands whole.
int32_t ConvertLcdFile(const std::string& path);
int32_t ConvertLcdBytes(std::string_view bytes);
// The dispatcher's route for N files.
int32_t ImportNFile(const std::string& path);

// ----- CF2 -----

// Groups a CF2 file's models may take: one per model, numbered in order of first mention, as
// many as a drawing's group identifiers hold; the entities of later models stay in the main
// drawing and their calls are lost (one trace line each).
constexpr int kCf2ModelGroups = 255;
// The conversion of the file (or bytes) with its bridges: models as groups, a model's first call
// placing its entities, later calls as poses. 1 once the input opened and the buffer stands whole.
int32_t Cf2Convert(const std::string& path);
int32_t ConvertCf2Bytes(std::string_view bytes);
// The dispatcher's route for CF2 files.
int32_t Cf2Open(const std::string& path);

// ----- DDES2 -----

// The conversion of the file (or bytes) with its bridges, in two passes: models as groups (as
// many as for CF2), a model's first placement placing its entities, every other copy of the
// placement grids as a pose; files in inches converted to millimetres. 1 once the input opened
// and the buffer stands whole.
int32_t DdesConvert(const std::string& path);
int32_t ConvertDdesBytes(std::string_view bytes);
// The dispatcher's route for DDE and DD2 files.
int32_t DdesOpen(const std::string& path);

// Installs the five entry points as the dispatcher's HPGL, LCD, CNC, CF2 and DDES routes (they
// stand from the start; a test that replaced them puts them back so).
void InstallTextImportRoutes();
