#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// The sub-drawings the user picks (prompt 45538), one after the other until a cancel, reloaded
// from their files and put in place. Tool sub-drawings are passed over; picking a technical sheet
// ends the command with 0, as does a reload that fails. 1 when the user ended the picks; 0 when
// the view, the engine or the base is missing.
int32_t GestBddRechargeSsDessins(CWnd* pCWnd, CEG* pEG, CSuperBase* base);
// The first technical sheet of the base (not erased) linked to a questionnaire (association kind
// 5), after question 178: reloaded, and its questionnaire's texts rebuilt from it. 1 when a
// sheet was regenerated; 0 without one, on No, or when the view, the engine or the base is
// missing.
int32_t GestBddRegenereFT(CWnd* pCWnd, CEG* pEG, CSuperBase* base);
// Every live sub-drawing of the base: technical sheets with a questionnaire regenerated after
// question 178 each, other sheets left alone, every other sub-drawing reloaded. Always 0.
int32_t GestBddRegenereTout(CWnd* pCWnd, CEG* pEG, CSuperBase* base);
