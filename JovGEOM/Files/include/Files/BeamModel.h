#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CEG;

// The beam model files of the structure-analysis program: three fixed-format text files of one
// base name, COO (node coordinates), INC (element incidences) and OBJ (element groups), each
// beginning with a title line. Written with CR LF line ends; read with either.

// The title line every written file begins with.
extern const char* const kBeamModelTitle;
// The node capacity when the settings hold none (written into them by the first import).
constexpr int32_t kDefaultBeamNodeCapacity = 30000;

// Reads the COO file at path and its INC companion (the path with its last three characters
// replaced by "INC", or "inc" when the COO extension is in lower case and only that file
// exists) into the current drawing: facets "Q4" and "Q8" for element types 104 and 108, members
// "POUTRE" for types 21 and 431. Node numbers from 0 to the capacity (profile "TALMERO",
// "NBNOEUDS") less one are valid; an element naming a node out of that range or one the COO
// file does not define is skipped. Sets FileExtents from the nodes and SharedEntityCount to the
// entities added. 1 when both files were read and the COO file gave a node, else 0 (nothing
// added).
int32_t ReadBeamModel(const std::string& path);
// The same over the two files' bytes, with the capacity given; no status or message (the fuzz
// target's door).
int32_t ReadBeamModelBytes(std::string_view coo, std::string_view inc, int32_t capacity);

// Writes the current drawing's segments, points and arcs as nodes and elements of the three
// files named by path with its last three characters replaced by COO, INC and OBJ (in the case
// of the extension given). 1, or 0 when a file cannot be written (the files that stood stay).
int32_t WriteBeamModel(const std::string& path);

// The dispatchers' routes for COO files (standing from the start), and their installation again
// after a test replaced them.
int32_t BeamModelImportRoute(const std::string& path, CEG* engine);
int32_t BeamModelExportRoute(CEG* engine, const std::string& path, uint16_t deviceCode);
void InstallBeamModelRoutes();
