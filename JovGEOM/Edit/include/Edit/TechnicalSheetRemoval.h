#pragma once

#include <cstdint>

class CBdd;
class CEG;
class CSuperBase;
class CWnd;

// A sub-drawing that is a technical sheet and not erased.
bool IsTechnicalSheet(CBdd* e);

// Erased, hidden and drawn in erase mode.
void EraseShown(CWnd* view, CEG* engine, CBdd* e);

// Whether the drawing holds anything that removing the technical sheet would erase.
bool HasTechnicalSheet(CSuperBase* database);
// Removes the technical sheet: every questionnaire that is not erased (when ask, only after Yes to
// message 177) with the entities linked to it, then, unless a questionnaire was kept by No, every
// title-block text and technical sheet. What goes is erased, hidden and drawn in erase mode. 1
// when anything was erased.
int32_t RefreshQuestionnaires(CWnd* view, CEG* engine, CSuperBase* database, int32_t ask);
