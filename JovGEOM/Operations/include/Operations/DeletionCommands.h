#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// Deleting, retyping and toggling entities from the view. Deletion never removes an entity from
// its base: it is erased and hidden, so that undo, the file writer and the clean-up see it. An
// entity of a technical sheet is never deleted or retyped (the questionnaires are refreshed
// instead), nor is one that an imposition tool made (its tool flag). The caller saves the undo
// step and redraws; every operation answers 1 when done, 0 when refused or cancelled.

// Deletes the current selection (entities already erased stay so) and empties it; the links of
// kind 2 and 4 of each deleted entity to live partners are cut. 0 for a null view or engine.
int32_t BddSupprSel(CWnd* pCWnd, CEG* pEG);
// Deletes what the user picks; an erased entity found comes back instead.
int32_t BddSupprDesigne(CWnd* pCWnd, CEG* pEG);
// The same at the device point (x, y) of the view: 0 when nothing lies there.
int32_t BddSuppr(CWnd* pCWnd, CEG* pEG, int32_t x, int32_t y);
// Deletes the last entity of base that is not erased: 0 for an empty base or a missing argument.
int32_t GestBddSupprDerniere(CWnd* pCWnd, CEG* pEG, CSuperBase* base);
// Profiles (or hatches) picked one after the other until the user cancels are deleted, or
// brought back when erased: 1 when at least one was picked.
int32_t GestBddSupprProfils(CWnd* pCWnd, CEG* pEG);
int32_t GestBddSupprHachures(CWnd* pCWnd, CEG* pEG);
// The members of the profiles picked one after the other are toggled in the current selection.
int32_t GestBddSelectProfil(CWnd* pCWnd, CEG* pEG);
// Every visible, live dimension of the drawing and of its sub-drawings is erased and hidden: the
// walk's result (1 when it ran).
int32_t GestBddSupprCotes(CWnd* pCWnd, CEG* pEG);
// The texts picked become title-block texts (toTitleBlock set; " ?" appended to a content
// without "?") or the title-block texts picked become texts (every leading and trailing "?"
// dropped). The new entity takes the old one's number and the links that named it.
int32_t GestBddTexteCartouche(CWnd* pCWnd, CEG* pEG, const uint8_t* toTitleBlock);
// Gives the live entities at the device point (x, y) the line type: 1 when one was found.
int32_t GestBddSetLineTypeAt(CWnd* pCWnd, CEG* pEG, int32_t x, int32_t y, uint8_t lineType);
// The same for the current selection, which is then emptied: 1 when one changed.
int32_t GestBddSetLineTypeSel(CWnd* pCWnd, CEG* pEG, uint8_t lineType);
// The user picks a line (prompt 62401): 0 when the pick was cancelled, 1 when what was found
// changed, 2 when nothing was found there.
int32_t GestBddSetLineTypeDesigne(CWnd* pCWnd, CEG* pEG, uint8_t lineType);
// The user picks with the current selection's settings and the prompt pickOption; what is found
// is toggled in the current selection.
int32_t BddTest2(CWnd* pCWnd, CEG* pEG, int32_t pickOption);
