#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CEG;

// The structure file (".IAC") exchanged with the structure-analysis program: a text file of
// objects (broken lines, members, facet elements and an envelope box) made of keyword sections,
// whose head lines give the byte offsets of their sections and whose closing object list gives
// the offset of every object. Lines end with CR LF; the offsets count them.

// Reads the file into the current drawing as structure entities (CBddIACBrise, CBddIACMember,
// CBddIACELFacet), setting FileExtents from its envelope and SharedEntityCount to the entities
// added. All or nothing: a file that cannot be opened, has no object list or is damaged (an
// offset past its end, a count or a number that cannot be read) shows why and adds nothing.
// 1 on success, else 0.
int32_t ReadIacFile(const std::string& path);
// The same over the bytes of a file; no message box (the fuzz target's door). why receives the
// reason of a 0.
int32_t ReadIacBytes(std::string_view bytes, std::string* why = nullptr);

// Writes every visible segment and structure entity of the current drawing, with the engine's
// world window as envelope, to base + ".IAC"; 0 for an empty drawing or a failed write (the
// file that stood stays).
int32_t WriteIacFile(CEG* engine, const std::string& base);
// The same over the first SharedEntityCount entities, with FileExtents as envelope.
int32_t WriteIacFileFromImport(const std::string& base);
// The writer of both, to path as given (the export route keeps the name the user chose).
int32_t WriteIacPath(CEG* engine, bool fromImport, const std::string& path);

// The dispatchers' routes for ".IAC" (standing from the start), and their installation again
// after a test replaced them. Without an engine (the base-saving route) the envelope is the
// window of the last file read.
int32_t IacImportRoute(const std::string& path, CEG* engine);
int32_t IacExportRoute(CEG* engine, const std::string& path, uint16_t deviceCode);
void InstallIacRoutes();

// The stored position of the node a facet's file lists at position (from 0), for the element
// type (0 none, 1 PLAQ4, 2 MEMB4, 3 MEMB8, 4 COQ8, 5 SIP8).
int32_t IacFacetNodeIndex(int32_t position, int32_t elementType);
