#pragma once

#include <Database/CPerfo.h>

#include <cstdint>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// Gives pattern's skip and cut lengths to every segment, arc, Bezier chain and ellipse of pSB
// whose line type is PERFO-CREASE or PERFO, erased ones included, then redraws the view. 1 when
// at least one entity took the pattern; 0 otherwise and for a null database (traced).
int32_t GChangerPerfos(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CPerfo pattern);

// What the view does for command 33458: the perforation dialog edits the default pattern (on OK
// kept in the profile, section "PERFO", keys "Saut" and "Coupe"); then, confirmed or not,
// question 61447 asks whether the drawing's perforated lines take it, and a change saves an
// undo state labelled 33458. The result of GChangerPerfos, or 0 when the question was declined.
int32_t RunChangePerforationsCommand(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);
