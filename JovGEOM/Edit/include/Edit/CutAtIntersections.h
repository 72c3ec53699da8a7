#pragma once

#include <cstdint>

class CEG;
class CListe;
class CSuperBase;
class CWnd;

// Cuts every segment, arc and Bezier chain of input (construction lines excepted, erase-locked
// entities too) where it crosses another entity of input, construction lines included: the pieces
// are clones appended to output (owned by the caller until added to a drawing), each with the
// associations of its source, and a source that was cut is erased and hidden. Only pairs whose
// boxes meet are tried. Draws and adds nothing. 1 when something was cut; 0 also for a null or an
// empty list.
int32_t CutEntitiesAtIntersections(CListe* input, CListe* output);

// The command: the current selection is cut when it is not empty, else pairs of entities picked
// one after the other (prompt 41455) until a pick is cancelled. The pieces are drawn and added to
// the database. Nonzero when something was cut.
int32_t GCouperIntersections(CWnd* view, CEG* engine, CSuperBase* database);
