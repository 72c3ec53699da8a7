#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CEG;

// The importer of the flat geometry of IGES files (fixed 80-column format): lines (110), circular
// arcs (100) and copious data (106), through their transformation matrices (124) and the views
// of the last drawing entity (404, 410), converted into the import buffer (Files/ImportBuffer.h).
// Every other entity is skipped.

// The conversion of the file (or of its bytes) into the import buffer. 1 once the buffer stands
// whole; 0, the buffer that stood left in place, when the file cannot be opened or is damaged (a
// terminate record without its four section counts, a directory entry past the end of the file).
// The file's converter shows why; the bytes' gives it in why.
int32_t ConvertIgesFile(const std::string& path);
int32_t ConvertIgesBytes(std::string_view bytes, std::string* why = nullptr);
// The dispatcher's route for IGS files: converts and reads the buffer back with GestFicRead.
int32_t ImportIgesFile(const std::string& path);

int32_t IgesImportRoute(const std::string& path, CEG* engine);
// Installs the route again after a test replaced it (it stands from the start).
void InstallIgesRoute();

// The line type for a line font pattern and a colour number, and the layer word for a level.
int32_t IgesLineType(int32_t fontPattern, int32_t colour);
int32_t IgesLayerWord(int32_t level);
