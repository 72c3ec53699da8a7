#pragma once

#include <cstdint>

class CEG;
class CListe;
class CProgressDlg;
class CSuperBase;
class CWnd;

// How the cut finds the pairs of entities it tries. Passes (the command's): finite segments by the
// grid cells their reach passes through, the other entities by their boxes. Boxes: every pair whose
// boxes meet, through the box grid alone; the same pairs are cut, far slower on a sheet with long
// lines (the former search, kept as the tests' oracle).
enum class CutPairSearch
{
    Passes,
    Boxes
};

// Cuts every segment, arc and Bezier chain of input (construction lines excepted, erase-locked
// entities too) where it crosses another entity of input, construction lines included: the pieces
// are clones appended to output (owned by the caller until added to a drawing), each with the
// associations of its source, and a source that was cut is erased and hidden. Only pairs whose
// boxes meet are tried, found as search says. Draws and adds nothing. 1 when something was cut; 0
// also for a null or an empty list. With a progress dialog, its bar follows the entities, and a
// Cancel answers 0 with nothing changed: no piece in output, no source retired.
int32_t CutEntitiesAtIntersections(CListe* input, CListe* output, CProgressDlg* progress = nullptr,
                                   CutPairSearch search = CutPairSearch::Passes);

// The command: the current selection is cut when it is not empty, else pairs of entities picked
// one after the other (prompt 41455) until a pick is cancelled. The pieces are drawn and added to
// the database. Nonzero when something was cut. A selection of 20 000 entities or more shows a
// progress window whose Cancel leaves the drawing as it was; its pieces are not drawn one by one,
// the view is repainted once at the end.
int32_t GCouperIntersections(CWnd* view, CEG* engine, CSuperBase* database);
